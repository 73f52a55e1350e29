/*
 * Keeps free text whose hit area is measured from the text rather than taken from a fixed sprite.
 * MeasureText sizes each line through the text service, SetExtentFromText anchors that size at
 * m_nX, m_nY as m_rectExtent, and HitTest and IsInsideRect read only that rectangle. The file
 * helpers convert line breaks to and from the one-line form a scan file holds.
 */
#include "objects/ScanTextBox.h"

#include <algorithm>
#include <cstdlib>

#include "objects/CanvasSupport.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "platform/DrawSurface.h"

namespace tavrin {

CScanTextBox::CScanTextBox() : m_nX(kDefaultObjectX), m_nY(kDefaultIndicatorY), m_nGrid(kDefaultObjectGrid) {
  m_lf.SetFaceName("Arial");
}

// m_rectExtent stays where it was and follows the new place only when the extent is set again.
void CScanTextBox::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanTextBox::HitTest(int x, int y) const { return HitRect(m_rectExtent, x, y); }

int CScanTextBox::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom) const {
  const CRect& rc = m_rectExtent;
  // The comparisons are strict, so a band that touches the extent's edge does not enclose it.
  return nTop < rc.top && rc.bottom < nBottom && nLeft < rc.left && rc.right < nRight ? 1 : 0;
}

void CScanTextBox::SetExtentFromText(int nTextWidth, int nTextHeight) {
  // An italic font at lfHeight -24 gives a 12-pixel right margin and any other font gets 5; 3
  // pixels are added below.
  const int nRightMargin = m_lf.lfItalic == 1 ? std::abs(m_lf.lfHeight / 2) : 5;
  m_rectExtent = CRect{m_nX, m_nY, m_nX + nTextWidth + nRightMargin, m_nY + nTextHeight + 3};
}

void CScanTextBox::SetExtentFromText() {
  const CSize text = MeasureText();
  SetExtentFromText(text.cx, text.cy);
}

CSize CScanTextBox::MeasureText(int* pnLineHeight) const {
  CSize text{0, 0};
  int nLineHeight = 0;
  for (std::string_view line : TextLines(m_strText)) {
    const CSize size = TextService().TextExtent(m_lf, line);
    text.cx = std::max(text.cx, size.cx);
    text.cy += size.cy;
    nLineHeight = size.cy;
  }
  if (pnLineHeight) *pnLineHeight = nLineHeight;
  return text;
}

int CScanTextBox::EditProperties() {
  CDlgAddTextBox dlg;
  dlg.m_bModify = 1;
  dlg.m_crColor = m_crText;
  dlg.m_strText = m_strText;
  dlg.m_lfFont = m_lf;
  dlg.m_bShowBorder = m_bBorder;
  if (dlg.DoModal() != IDOK) return 0;
  m_bBorder = dlg.m_bShowBorder;
  m_strText = dlg.m_strText;
  m_lf = dlg.m_lfFont;
  m_crText = dlg.m_crColor;
  SetExtentFromText();
  return 1;
}

std::string CScanTextBox::FileLineOfText(std::string_view strText) {
  std::string strLine;
  strLine.reserve(strText.size());
  for (size_t i = 0; i < strText.size(); ++i) {
    // A CR LF collapses to its LF, which then becomes CR, so "a\r\nb" and "a\nb" both give "a\rb",
    // and a lone CR is kept.
    if (strText[i] == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n') ++i;
    strLine += strText[i] == '\n' ? '\r' : strText[i];
  }
  return strLine;
}

std::string CScanTextBox::TextOfFileLine(std::string_view strLine) {
  std::string strText;
  strText.reserve(strLine.size());
  for (char c : strLine) {
    strText += c;
    if (c == '\r') strText += '\n';
  }
  return strText;
}

std::vector<std::string_view> CScanTextBox::TextLines(std::string_view strText) {
  std::vector<std::string_view> lines;
  size_t nStart = 0;
  for (size_t i = 0; i < strText.size(); ++i) {
    if (strText[i] != '\r' && strText[i] != '\n') continue;
    lines.push_back(strText.substr(nStart, i - nStart));
    // A CR LF counts as one break, so "a\r\nb" yields two lines, not three; a trailing break
    // leaves an empty last line.
    if (strText[i] == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n') ++i;
    nStart = i + 1;
  }
  lines.push_back(strText.substr(nStart));
  return lines;
}

}  // namespace tavrin
