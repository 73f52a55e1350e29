#pragma once
// The flat lamps the pod and port testers show where their buttons carry
// pictures: a filled square in a dark frame.
#include "platform/DrawSurface.h"

namespace tavrin {

constexpr int kTesterLampSize = 16;
constexpr COLORREF kTesterLampHigh = RGB(255, 0, 0);
constexpr COLORREF kTesterLampLow = RGB(96, 0, 0);
constexpr COLORREF kTesterLampBlank = RGB(192, 192, 192);

CDrawSurface MakeTesterLamp(COLORREF fill, int nSize = kTesterLampSize);

}  // namespace tavrin
