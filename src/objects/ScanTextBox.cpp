#include "objects/ScanTextBox.h"

#include <cstdlib>

#include "objects/CanvasSupport.h"
#include "objects/dialogs/DlgAddTextBox.h"

namespace tavrin {

CScanTextBox::CScanTextBox() : m_nX(kDefaultObjectX), m_nY(kDefaultIndicatorY), m_nGrid(kDefaultObjectGrid) {
  m_lf.SetFaceName("Arial");
}

void CScanTextBox::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanTextBox::HitTest(int x, int y) const { return HitRect(m_rectExtent, x, y); }

int CScanTextBox::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom) const {
  const CRect& rc = m_rectExtent;
  return nTop < rc.top && rc.bottom < nBottom && nLeft < rc.left && rc.right < nRight ? 1 : 0;
}

void CScanTextBox::SetExtentFromText(int nTextWidth, int nTextHeight) {
  const int nRightMargin = m_lf.lfItalic == 1 ? std::abs(m_lf.lfHeight / 2) : 5;
  m_rectExtent = CRect{m_nX, m_nY, m_nX + nTextWidth + nRightMargin, m_nY + nTextHeight + 3};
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
  return 1;
}

}  // namespace tavrin
