#pragma once
// Free text on the canvas. The document's text-box list owns it. Its extent is
// what the drawing last measured, so hit tests follow the drawn text.

#include <string>

#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Ui.h"

namespace tavrin {

class CScanTextBox {
public:
  // At the default place, black, no border, empty text in Arial.
  CScanTextBox();
  virtual ~CScanTextBox() = default;
  CScanTextBox(const CScanTextBox&) = default;
  CScanTextBox& operator=(const CScanTextBox&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  // On the last drawn extent, edges included; a box never drawn has an empty
  // extent at (0, 0).
  int HitTest(int x, int y) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom) const;
  // Stores the extent of text measured at nTextWidth x nTextHeight pixels. An
  // italic font's overhang is allowed for by half its height instead of the
  // usual right margin.
  void SetExtentFromText(int nTextWidth, int nTextHeight);
  // Text, font, colour and border in the text box dialog; 1 when OK changed
  // them. An empty text is kept: the box stays on the canvas.
  int EditProperties();

  int m_nX;
  int m_nY;
  COLORREF m_crText = RGB(0, 0, 0);
  int m_bSelected = 0;
  int m_bBorder = 0;
  std::string m_strText;
  LOGFONT m_lf;
  CRect m_rectExtent;
  int m_nGrid;
};

}  // namespace tavrin
