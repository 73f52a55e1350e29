/*
 * Places a DIP switch on the canvas and moves its eight levers' states between the switch and the
 * devices' drive cells. TogglePosition and DrivePositions write each bound lever's GetDriveValue,
 * which folds in its invert flag, into the cells the lookup returns for its device key.
 * ReadPositionsFromCells goes the other way and undoes the invert. A lever whose binding text is
 * still the undefined text is skipped by all three, and the sprite rectangles read only the lever
 * states.
 */
#include "objects/ScanDIPswitch.h"

namespace tavrin {

// No reset loop is needed: CDipSwitchPosition's member defaults already leave each lever unbound
// and off.
CScanDIPswitch::CScanDIPswitch() : m_nX(kDefaultObjectX), m_nY(kDefaultSwitchY), m_nGrid(kDefaultObjectGrid) {}

void CScanDIPswitch::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanDIPswitch::HitTest(int x, int y, int nZoom) const {
  const CSize size = TallHousingSize(nZoom);
  return HitBox(x, y, m_nX, m_nY, size.cx, size.cy);
}

int CScanDIPswitch::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const CSize size = TallHousingSize(nZoom);
  return BoxInsideBand(m_nX, m_nY, size.cx, size.cy, nLeft, nTop, nRight, nBottom);
}

int CScanDIPswitch::HitTestPosition(int x, int y, int nZoom, int n) const {
  if (n < 0 || n >= kPositions) return 0;
  return HitRect(GetPositionRect(n, nZoom), x, y);
}

CRect CScanDIPswitch::GetPositionRect(int n, int nZoom) const {
  if (n < 0 || n >= kPositions) return CRect{};
  switch (NormalizeZoom(nZoom)) {
    // At zoom 1 the pitch is 4 and the height 5: lever 0 ends at y+8 while lever 1 begins at y+7.
    case 1: return CRect{m_nX + 6, m_nY + 3 + 4 * n, m_nX + 17, m_nY + 8 + 4 * n};
    case 2: return CRect{m_nX + 7, m_nY + 5 + 7 * n, m_nX + 26, m_nY + 13 + 7 * n};
    default: return CRect{m_nX + 13, m_nY + 9 + 13 * n, m_nX + 48, m_nY + 23 + 13 * n};
  }
}

std::array<CRect, CScanDIPswitch::kPositions> CScanDIPswitch::GetPositionScreenRects(int nZoom, int dx,
                                                                                   int dy) const {
  std::array<CRect, kPositions> arc;
  for (int n = 0; n < kPositions; ++n) {
    arc[static_cast<std::size_t>(n)] = GetPositionRect(n, nZoom);
    arc[static_cast<std::size_t>(n)].OffsetRect(dx, dy);
  }
  return arc;
}

std::array<CRect, CScanDIPswitch::kPositions> CScanDIPswitch::GetPositionSpriteRects(int nZoom) const {
  std::array<CRect, kPositions> arc;
  for (std::size_t n = 0; n < arc.size(); ++n) {
    // The picture depends on the state alone, not on the invert flag, so it shows where the lever
    // sits rather than the level it drives.
    const bool bOn = m_aPositions[n].m_nState != 0;
    switch (NormalizeZoom(nZoom)) {
      case 1: arc[n] = bOn ? CRect{38, 28, 49, 33} : CRect{38, 21, 49, 26}; break;
      case 2: arc[n] = bOn ? CRect{38, 11, 57, 19} : CRect{38, 1, 57, 9}; break;
      default: arc[n] = bOn ? CRect{1, 17, 36, 31} : CRect{1, 1, 36, 15}; break;
    }
  }
  return arc;
}

int CScanDIPswitch::TogglePosition(int n, const DriveCellLookup& fnFindCells) {
  if (n < 0 || n >= kPositions) return 0;
  CDipSwitchPosition& position = m_aPositions[static_cast<std::size_t>(n)];
  // The state flips before the binding check, so an unbound lever, or a call without a lookup,
  // still changes the lever while returning 0.
  position.m_nState = position.m_nState != 0 ? 0 : 1;
  if (!position.IsBound() || !fnFindCells) return 0;
  return WriteCell(fnFindCells(position.m_strDevice), position.GetBoundCell(), position.GetDriveValue());
}

int CScanDIPswitch::DrivePositions(const DriveCellLookup& fnFindCells) const {
  if (!fnFindCells) return 0;
  int nDriven = 0;
  for (const CDipSwitchPosition& position : m_aPositions) {
    if (!position.IsBound()) continue;
    // Each write adds its result, so a lever whose cell could not be written is not counted.
    nDriven += WriteCell(fnFindCells(position.m_strDevice), position.GetBoundCell(), position.GetDriveValue());
  }
  return nDriven;
}

int CScanDIPswitch::ReadPositionsFromCells(const DriveCellLookup& fnFindCells) {
  if (!fnFindCells) return 0;
  int nRead = 0;
  for (CDipSwitchPosition& position : m_aPositions) {
    if (!position.IsBound()) continue;
    int nValue = 0;
    if (!ReadCell(fnFindCells(position.m_strDevice), position.GetBoundCell(), nValue)) continue;
    // Example: a cell reading 1 on an inverted lever gives state 0, since an inverted lever drives
    // the opposite of its state.
    position.m_nState = (nValue != 0) != (position.m_bInvert != 0) ? 1 : 0;
    // Only levers whose cell was read are counted; the rest keep their state.
    ++nRead;
  }
  return nRead;
}

}  // namespace tavrin
