/*
 * Places an LED on the canvas and works out from successive captures of its bound cell whether it
 * shows lit. The geometry calls share one zoom-dependent square side, and UpdateFromCapture takes
 * each new capture with the one before it and leaves the state that IsLit reports.
 */
#include "objects/ScanLED.h"

#include "objects/CanvasSupport.h"

namespace tavrin {

CScanLED::CScanLED()
    : m_nX(kDefaultObjectX), m_nY(kDefaultIndicatorY), m_nGrid(kDefaultObjectGrid), m_nColor(kColorRed) {
  Reset();
}

void CScanLED::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanLED::HitTest(int x, int y, int nZoom) const {
  const int nSide = SquareSide(nZoom);
  return HitBox(x, y, m_nX, m_nY, nSide, nSide);
}

int CScanLED::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const int nSide = SquareSide(nZoom);
  return BoxInsideBand(m_nX, m_nY, nSide, nSide, nLeft, nTop, nRight, nBottom);
}

CRect CScanLED::GetOnSpriteRect(int nZoom) const {
  return SquareSpriteRect(nZoom, m_nColor, m_bUndefined != 0, false, 24);
}

CRect CScanLED::GetOffSpriteRect(int nZoom) const {
  return SquareSpriteRect(nZoom, m_nColor, m_bUndefined != 0, true, 24);
}

void CScanLED::Reset() {
  m_strName.clear();
  m_strLabel.clear();
  m_strPinName.clear();
  m_strPinNumber.clear();
  m_strNetName.clear();
  m_strDevice.clear();
  m_strDisplayName.clear();
  m_nCellKind = -1;
  m_nInputCell = -1;
  m_nOutputCell = -1;
  m_nControlCell = -1;
  m_nLatching = -1;
  m_bUndefined = 1;
}

int CScanLED::GetBoundCell() const { return CellOfKind(m_nCellKind, m_nInputCell, m_nOutputCell, m_nControlCell); }

void CScanLED::UpdateFromCapture(int nPrevCaptured, int nCaptured) {
  const bool bPrev = nPrevCaptured >= 1;
  const bool bCur = nCaptured >= 1;
  // Any latching value but 1, including -1 after a reset, makes the LED plain: it just copies the
  // current capture.
  if (m_nLatching != 1) {
    m_nState = bCur ? 1 : 0;
    return;
  }
  // Latching, not inverted: captures 0 then 1 light it, captures 1 then 1 do not, and nothing here
  // turns it off again.
  const bool bEdge = m_bInvert ? (bPrev && !bCur) : (!bPrev && bCur);
  if (bEdge) m_nState = 1;
}

int CScanLED::IsLit() const {
  if (m_nLatching == 1) return m_nState != 0 ? 1 : 0;
  // A plain LED applies invert only here, so state 1 with invert 1 shows dark.
  return (m_nState != 0) != (m_bInvert != 0) ? 1 : 0;
}

}  // namespace tavrin
