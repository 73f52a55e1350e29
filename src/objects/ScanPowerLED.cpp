/*
 * The power indicator is placed and hit-tested like the other square objects, but its sprites
 * never use the undefined picture and it binds no cell. EditProperties copies the label and colour
 * into the dialog and takes them back only when the dialog returns IDOK.
 */
#include "objects/ScanPowerLED.h"

#include "objects/CanvasSupport.h"
#include "objects/dialogs/DlgAddPowerLED.h"

namespace tavrin {

CScanPowerLED::CScanPowerLED()
    : m_nX(kDefaultObjectX), m_nY(kDefaultIndicatorY), m_nColor(kColorGreen), m_nGrid(kDefaultObjectGrid) {}

void CScanPowerLED::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanPowerLED::HitTest(int x, int y, int nZoom) const {
  const int nSide = SquareSide(nZoom);
  return HitBox(x, y, m_nX, m_nY, nSide, nSide);
}

int CScanPowerLED::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const int nSide = SquareSide(nZoom);
  return BoxInsideBand(m_nX, m_nY, nSide, nSide, nLeft, nTop, nRight, nBottom);
}

CRect CScanPowerLED::GetOnSpriteRect(int nZoom) const { return SquareSpriteRect(nZoom, m_nColor, false, false, 20); }

CRect CScanPowerLED::GetOffSpriteRect(int nZoom) const { return SquareSpriteRect(nZoom, m_nColor, false, true, 20); }

int CScanPowerLED::EditProperties() {
  CDlgAddPowerLED dlg;
  dlg.m_bModify = 1;
  dlg.m_strLabel = m_strLabel;
  dlg.m_nColor = m_nColor;
  // Cancel leaves the label and colour untouched and returns 0.
  if (dlg.DoModal() != IDOK) return 0;
  m_nColor = dlg.m_nColor;
  m_strLabel = dlg.m_strLabel;
  return 1;
}

}  // namespace tavrin
