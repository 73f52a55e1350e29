#pragma once
// Free text on the canvas. The document's text-box list owns it. Its extent is
// what the text measured when it was last drawn or given a new text or font, so
// hit tests follow the drawn text.

#include <string>
#include <string_view>
#include <vector>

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
  // The same for the text as the text service measures it in the box's font:
  // for a new text or font, so that the canvas and the hit test reach it before
  // it is drawn.
  void SetExtentFromText();
  // The text's lines one under another in the box's font: the widest line's
  // width and the lines' heights added. pnLineHeight, when given, gets the
  // height of a line.
  CSize MeasureText(int* pnLineHeight = nullptr) const;
  // Text, font, colour and border in the text box dialog; 1 when OK changed
  // them. An empty text is kept: the box stays on the canvas.
  int EditProperties();

  // A scan file holds the text on one line: each line break (CR LF, or a lone
  // LF) becomes a lone CR. No text an earlier file holds has one, as the text
  // edit turns a CR into a line break and the other texts hold none, and a
  // backslash stays an ordinary character.
  static std::string FileLineOfText(std::string_view strText);
  // The text a scan file line stands for: every CR is a line break (CR LF).
  static std::string TextOfFileLine(std::string_view strLine);
  // The lines drawn one under another: the text split at CR LF, LF or CR.
  static std::vector<std::string_view> TextLines(std::string_view strText);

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
