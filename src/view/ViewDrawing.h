#pragma once
// Colours and boxes that every drawing file of the view uses.
#include "platform/Geometry.h"
#include "platform/Ui.h"

namespace tavrin {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

inline CRect BoxAt(int x, int y, int nWidth, int nHeight) { return CRect{x, y, x + nWidth, y + nHeight}; }

inline CRect Inflated(const CRect& rc, int n) { return CRect{rc.left - n, rc.top - n, rc.right + n, rc.bottom + n}; }

}  // namespace tavrin
