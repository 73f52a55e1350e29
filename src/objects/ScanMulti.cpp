/*
 * Keeps a canvas switch whose single on/off state is written to one cell for each of its rows.
 * Placement and hit tests work like the other square objects. SetRows replaces the rows and keeps
 * m_nRowCount equal to their number. DriveRows pushes m_nState through every row, using the
 * caller's lookup from a device name to its drive cells.
 */
#include "objects/ScanMulti.h"

#include <utility>

namespace tavrin {

CScanMulti::CScanMulti() : m_nX(kDefaultObjectX), m_nY(kDefaultSwitchY), m_nGrid(kDefaultObjectGrid), m_nColor(kColorYellow) {
  Reset();
}

void CScanMulti::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanMulti::HitTest(int x, int y, int nZoom) const {
  const int nSide = SquareSide(nZoom);
  return HitBox(x, y, m_nX, m_nY, nSide, nSide);
}

int CScanMulti::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const int nSide = SquareSide(nZoom);
  return BoxInsideBand(m_nX, m_nY, nSide, nSide, nLeft, nTop, nRight, nBottom);
}

CRect CScanMulti::GetOnSpriteRect(int nZoom) const {
  return SquareSpriteRect(nZoom, m_nColor, m_bUndefined != 0, true, 20);
}

CRect CScanMulti::GetOffSpriteRect(int nZoom) const {
  return SquareSpriteRect(nZoom, m_nColor, m_bUndefined != 0, false, 20);
}

int CScanMulti::HitTestActuator(int x, int y, int nZoom) const {
  return HitTestSwitchActuator(x, y, m_nX, m_nY, nZoom);
}

void CScanMulti::Reset() {
  m_strName.clear();
  m_strLabel.clear();
  m_bUndefined = 1;
  m_nState = 0;
}

void CScanMulti::SetRows(std::vector<CMultiSwitchRow> aRows) {
  m_pRows = std::move(aRows);
  m_nRowCount = static_cast<int>(m_pRows.size());
}

int CScanMulti::DriveRows(const DriveCellLookup& fnFindCells) const {
  // Without a lookup, no row is driven and the count is 0.
  if (!fnFindCells) return 0;
  int nDriven = 0;
  // Sums what each row's Drive returns, and every row gets the same m_nState.
  for (const CMultiSwitchRow& row : m_pRows) nDriven += row.Drive(fnFindCells(row.m_strDeviceName), m_nState);
  return nDriven;
}

}  // namespace tavrin
