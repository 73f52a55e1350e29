/*
 * Keeps a 7-segment display's position and its seven segment bindings, and refreshes the segments
 * from captured cell values. Canvas rectangles come from shared segment offsets moved by the
 * display's position. Sprite rectangles pick the lit or dark picture through IsSegmentLit, so
 * UpdateFromCapture must run before the sprites are asked for if they are to show the latest
 * capture. The enable rule is a free function so the hexadecimal display can share it.
 */
#include "objects/Scan7SegLED.h"

namespace tavrin {

CScan7SegLED::CScan7SegLED() : m_nX(kDefaultObjectX), m_nY(kDefaultSwitchY), m_nGrid(kDefaultObjectGrid) {
  // Every segment starts from its member defaults, so IsSegmentReset holds for all seven right
  // after construction.
  for (int n = 0; n < kSegments; ++n) ResetSegment(n);
}

void CScan7SegLED::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScan7SegLED::HitTest(int x, int y, int nZoom) const {
  const CSize size = SevenSegBodySize(nZoom);
  return HitBox(x, y, m_nX, m_nY, size.cx, size.cy);
}

int CScan7SegLED::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const CSize size = SevenSegBodySize(nZoom);
  return BoxInsideBand(m_nX, m_nY, size.cx, size.cy, nLeft, nTop, nRight, nBottom);
}

void CScan7SegLED::ResetSegment(int n) {
  if (n < 0 || n >= kSegments) return;
  m_aSegments[static_cast<std::size_t>(n)] = C7SegLedSegment{};
}

int CScan7SegLED::IsSegmentReset(int n) const {
  if (n < 0 || n >= kSegments) return 0;
  const C7SegLedSegment& s = m_aSegments[static_cast<std::size_t>(n)];
  // Every field of C7SegLedSegment is compared with its default, so a segment cleared by
  // ResetSegment tests as reset and any single change makes it not.
  const bool bTextsEmpty = s.m_strBindingText.empty() && s.m_strPinName.empty() && s.m_strPinNumber.empty() &&
                           s.m_strNetName.empty() && s.m_strDevice.empty() && s.m_strDisplayName.empty();
  return bTextsEmpty && s.m_nColor == kColorRed && s.m_nCellKind == -1 && s.m_nInputCell == -1 &&
                 s.m_nOutputCell == -1 && s.m_nControlCell == -1 && s.m_nState == 0
             ? 1
             : 0;
}

CRect CScan7SegLED::GetSegmentRect(int n, int nZoom) const {
  if (n < 0 || n >= kSegments) return CRect{};
  CRect rc = SevenSegSegmentOffset(n, nZoom);
  rc.OffsetRect(m_nX, m_nY);
  return rc;
}

int CScan7SegLED::HitTestSegment(int x, int y, int nZoom, int n) const {
  if (n < 0 || n >= kSegments) return 0;
  return HitRect(GetSegmentRect(n, nZoom), x, y);
}

std::array<CRect, CScan7SegLED::kSegments> CScan7SegLED::GetSegmentScreenRects(int nZoom, int dx, int dy) const {
  std::array<CRect, kSegments> arc;
  for (int n = 0; n < kSegments; ++n) {
    arc[static_cast<std::size_t>(n)] = GetSegmentRect(n, nZoom);
    // The offset is added after the canvas position, so each screen rectangle is the canvas one
    // shifted by (dx, dy).
    arc[static_cast<std::size_t>(n)].OffsetRect(dx, dy);
  }
  return arc;
}

std::array<CRect, CScan7SegLED::kSegments> CScan7SegLED::GetSegmentSpriteRects(int nZoom) const {
  std::array<CRect, kSegments> arc;
  for (int n = 0; n < kSegments; ++n) arc[static_cast<std::size_t>(n)] = SevenSegSegmentSprite(n, nZoom, IsSegmentLit(n));
  return arc;
}

int CScan7SegLED::IsSegmentLit(int n) const {
  if (n < 0 || n >= kSegments) return 0;
  // Comparing two booleans acts as an exclusive or: state 1 with invert 0, or state 0 with invert
  // 1, lights the segment.
  return (m_aSegments[static_cast<std::size_t>(n)].m_nState != 0) != (m_bInvert != 0) ? 1 : 0;
}

int DisplayEnabledByCapture(int bEnablePin, int nActiveLevel, const std::string& strEnableDevice, int nEnableCell,
                            const CaptureLookup& fnFindCaptured) {
  // Without an enable pin the display counts as enabled even when no lookup is given; the lookup
  // is needed only to read the enable cell.
  if (!bEnablePin) return 1;
  if (!fnFindCaptured) return 0;
  int nValue = 0;
  // A device with no capture, or an enable cell the capture does not hold, reads as disabled
  // rather than enabled.
  if (!ReadCell(fnFindCaptured(strEnableDevice), nEnableCell, nValue)) return 0;
  // Example: with active level 0, an enable cell reading 0 gives 1 and a reading of 1 gives 0.
  return nValue == nActiveLevel ? 1 : 0;
}

int CScan7SegLED::UpdateFromCapture(const CaptureLookup& fnFindCaptured) {
  if (!fnFindCaptured) return 0;
  if (!DisplayEnabledByCapture(m_bEnablePin, m_nActiveLevel, m_strEnableDevice, m_nEnableCell, fnFindCaptured)) {
    return 0;
  }
  for (C7SegLedSegment& segment : m_aSegments) {
    // A segment with no device key is unbound and keeps its state.
    if (segment.m_strDevice.empty()) continue;
    int nValue = 0;
    if (ReadCell(fnFindCaptured(segment.m_strDevice), segment.GetBoundCell(), nValue)) {
      // Only a captured 1 lights the segment; 0 and any other value turn it off.
      segment.m_nState = nValue == 1 ? 1 : 0;
    }
  }
  return 1;
}

}  // namespace tavrin
