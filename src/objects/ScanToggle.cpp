/*
 * A toggle or momentary switch writes its position into one cell of a drive-cell buffer that the
 * caller hands in for each call. SetState and DriveCell go through GetDriveValue, so m_bInvert is
 * applied on the way out, and ReadStateFromDriveCell undoes it on the way back. Flip toggles the
 * position and the cell separately.
 */
#include "objects/ScanToggle.h"

#include "objects/CanvasSupport.h"

namespace tavrin {

CScanToggle::CScanToggle()
    : m_nX(kDefaultObjectX), m_nY(kDefaultSwitchY), m_nGrid(kDefaultObjectGrid), m_nColor(kColorRed) {
  Reset();
}

void CScanToggle::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanToggle::HitTest(int x, int y, int nZoom) const {
  const int nSide = SquareSide(nZoom);
  return HitBox(x, y, m_nX, m_nY, nSide, nSide);
}

int CScanToggle::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const int nSide = SquareSide(nZoom);
  return BoxInsideBand(m_nX, m_nY, nSide, nSide, nLeft, nTop, nRight, nBottom);
}

CRect CScanToggle::GetOnSpriteRect(int nZoom) const {
  return SquareSpriteRect(nZoom, m_nColor, m_bUndefined != 0, true, 20);
}

CRect CScanToggle::GetOffSpriteRect(int nZoom) const {
  return SquareSpriteRect(nZoom, m_nColor, m_bUndefined != 0, false, 20);
}

int CScanToggle::HitTestActuator(int x, int y, int nZoom) const {
  return HitTestSwitchActuator(x, y, m_nX, m_nY, nZoom);
}

void CScanToggle::Reset() {
  m_strPinName.clear();
  m_strPinNumber.clear();
  m_strNetName.clear();
  m_strDevice.clear();
  m_strDisplayName.clear();
  m_strName.clear();
  m_strLabel.clear();
  m_nCellKind = -1;
  m_nInputCell = -1;
  m_nOutputCell = -1;
  m_nControlCell = -1;
  m_bMomentary = -1;
  m_bUndefined = 1;
  // Unlike the LED's reset, this one also switches the switch off.
  m_nState = 0;
}

int CScanToggle::GetBoundCell() const {
  return CellOfKind(m_nCellKind, m_nInputCell, m_nOutputCell, m_nControlCell);
}

int CScanToggle::GetDriveValue() const { return (m_nState != 0) != (m_bInvert != 0) ? 1 : 0; }

int CScanToggle::DriveCell(std::span<int> anDriveCells) const {
  if (m_bUndefined) return 0;
  return WriteCell(anDriveCells, GetBoundCell(), GetDriveValue());
}

int CScanToggle::SetState(int nState, std::span<int> anDriveCells) {
  // Any non-zero request is stored as 1, so a state of 5 means on.
  m_nState = nState != 0 ? 1 : 0;
  return DriveCell(anDriveCells);
}

int CScanToggle::Flip(std::span<int> anDriveCells) {
  m_nState = m_nState == 0 ? 1 : 0;
  const int nCell = GetBoundCell();
  if (nCell < 0 || static_cast<std::size_t>(nCell) >= anDriveCells.size()) return 0;
  int& nValue = anDriveCells[static_cast<std::size_t>(nCell)];
  // The cell is inverted from what it holds rather than written from the position, so invert plays
  // no part: a cell at 1 becomes 0 whatever the state is.
  nValue = nValue != 0 ? 0 : 1;
  return 1;
}

int CScanToggle::ReadStateFromDriveCell(std::span<const int> anDriveCells) {
  int nValue = 0;
  if (m_bUndefined || !ReadCell(anDriveCells, GetBoundCell(), nValue)) return 0;
  // Invert is undone here, so cell value 0 on an inverted switch reads back as state 1.
  m_nState = (nValue != 0) != (m_bInvert != 0) ? 1 : 0;
  return 1;
}

}  // namespace tavrin
