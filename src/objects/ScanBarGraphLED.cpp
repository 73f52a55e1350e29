/*
 * Keeps a bar-graph LED's eight bar bindings and maps each bar to its canvas, screen and sprite
 * rectangles at the three zoom levels. UpdateFromCapture sets each bar's state from its captured
 * cell through CBarGraphBar::SetStateFromCell. GetBarSpriteRect then reads that state to choose a
 * lit or dark picture, so a capture update must come before drawing. There is no enable pin: the
 * bars follow their cells whenever a lookup is given.
 */
#include "objects/ScanBarGraphLED.h"

namespace tavrin {

CScanBarGraphLED::CScanBarGraphLED() : m_nX(kDefaultObjectX), m_nY(kDefaultSwitchY), m_nGrid(kDefaultObjectGrid) {
  for (int n = 0; n < kBars; ++n) ResetBar(n);
}

void CScanBarGraphLED::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanBarGraphLED::HitTest(int x, int y, int nZoom) const {
  const CSize size = TallHousingSize(nZoom);
  return HitBox(x, y, m_nX, m_nY, size.cx, size.cy);
}

int CScanBarGraphLED::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const CSize size = TallHousingSize(nZoom);
  return BoxInsideBand(m_nX, m_nY, size.cx, size.cy, nLeft, nTop, nRight, nBottom);
}

void CScanBarGraphLED::ResetBar(int n) {
  if (n < 0 || n >= kBars) return;
  m_aBars[static_cast<std::size_t>(n)] = CBarGraphBar{};
}

int CScanBarGraphLED::IsBarReset(int n) const {
  if (n < 0 || n >= kBars) return 0;
  const CBarGraphBar& b = m_aBars[static_cast<std::size_t>(n)];
  const bool bTextsEmpty = b.m_strBindingText.empty() && b.m_strPinName.empty() && b.m_strPinNumber.empty() &&
                           b.m_strNetName.empty() && b.m_strDevice.empty() && b.m_strDisplayName.empty();
  // Unlike the 7-segment check, the invert flag must also be back at 0 for a bar to count as
  // reset.
  return bTextsEmpty && b.m_nColor == kColorRed && b.m_nCellKind == -1 && b.m_nInputCell == -1 &&
                 b.m_nOutputCell == -1 && b.m_nControlCell == -1 && b.m_nState == 0 && b.m_bInvert == 0
             ? 1
             : 0;
}

CRect CScanBarGraphLED::GetBarRect(int n, int nZoom) const {
  if (n < 0 || n >= kBars) return CRect{};
  switch (NormalizeZoom(nZoom)) {
    // Bars stack downward with a fixed pitch at each zoom; at zoom 1, bar 2 spans y+12 to y+15 and
    // bar 3 starts at y+16, so neighbouring bars share no row.
    case 1: return CRect{m_nX + 7, m_nY + 4 + 4 * n, m_nX + 16, m_nY + 7 + 4 * n};
    case 2: return CRect{m_nX + 8, m_nY + 6 + 7 * n, m_nX + 25, m_nY + 12 + 7 * n};
    default: return CRect{m_nX + 14, m_nY + 10 + 13 * n, m_nX + 47, m_nY + 22 + 13 * n};
  }
}

int CScanBarGraphLED::HitTestBar(int x, int y, int nZoom, int n) const {
  if (n < 0 || n >= kBars) return 0;
  return HitRect(GetBarRect(n, nZoom), x, y);
}

CRect CScanBarGraphLED::GetBarScreenRect(int nZoom, int dx, int dy, int n) const {
  if (n < 0 || n >= kBars) return CRect{};
  CRect rc = GetBarRect(n, nZoom);
  rc.OffsetRect(dx, dy);
  return rc;
}

CRect CScanBarGraphLED::GetBarSpriteRect(int nZoom, int nColor, int n) const {
  if (n < 0 || n >= kBars) return CRect{};
  // The starting size is the largest zoom's; only zoom 1 and 2 shrink it, so any other zoom value
  // keeps the large size.
  CSize size{33, 12};
  if (nZoom == 1) {
    size = CSize{9, 3};
  } else if (nZoom == 2) {
    size = CSize{17, 6};
  }
  // Lit columns by colour code 2..7; column 212 is the dark bar.
  static constexpr std::array<int, 6> kLitLeft{2, 36, 72, 106, 142, 176};
  int nLeft = 212;
  // A dark bar uses column 212 whatever nColor is.
  if (m_aBars[static_cast<std::size_t>(n)].m_nState != 0) {
    // Example: colour kMinObjectColor + 2 picks left 72; a colour outside the range falls back to
    // the first lit column.
    nLeft = nColor >= kMinObjectColor && nColor <= kMaxObjectColor
                ? kLitLeft[static_cast<std::size_t>(nColor - kMinObjectColor)]
                : kLitLeft[0];
  }
  return CRect{nLeft, 1, nLeft + size.cx, 1 + size.cy};
}

void CScanBarGraphLED::UpdateFromCapture(const CaptureLookup& fnFindCaptured) {
  if (!fnFindCaptured) return;
  for (CBarGraphBar& bar : m_aBars) {
    if (bar.m_strDevice.empty()) continue;
    int nValue = 0;
    // SetStateFromCell applies the bar's invert flag; a bar that is not inverted stores the
    // captured value as it is.
    if (ReadCell(fnFindCaptured(bar.m_strDevice), bar.GetBoundCell(), nValue)) bar.SetStateFromCell(nValue);
  }
}

}  // namespace tavrin
