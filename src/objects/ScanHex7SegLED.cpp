/*
 * Holds a hexadecimal display's four bit bindings and turns the captured bits into seven segment
 * flags. UpdateFromCapture checks the enable pin through the shared DisplayEnabledByCapture and
 * reads each bound bit. UpdateSegmentsFromBits then decodes the 4-bit value through
 * kSevenSegPatterns into m_anSegments. The sprite rectangles read only m_anSegments, so after bits
 * or the invert flag are changed directly, UpdateSegmentsFromBits must be called before drawing.
 */
#include "objects/ScanHex7SegLED.h"

#include "objects/Scan7SegLED.h"

namespace tavrin {

CScanHex7SegLED::CScanHex7SegLED() : m_nX(kDefaultObjectX), m_nY(kDefaultSwitchY), m_nGrid(kDefaultObjectGrid) {
  // m_anSegments is zero-initialized by its member default, so the display starts dark without a
  // decode.
  for (int n = 0; n < kBits; ++n) ResetBit(n);
}

void CScanHex7SegLED::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

int CScanHex7SegLED::HitTest(int x, int y, int nZoom) const {
  const CSize size = SevenSegBodySize(nZoom);
  return HitBox(x, y, m_nX, m_nY, size.cx, size.cy);
}

int CScanHex7SegLED::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const CSize size = SevenSegBodySize(nZoom);
  return BoxInsideBand(m_nX, m_nY, size.cx, size.cy, nLeft, nTop, nRight, nBottom);
}

void CScanHex7SegLED::ResetBit(int n) {
  if (n < 0 || n >= kBits) return;
  // Only the texts and the state are cleared, which are exactly the fields IsBitReset checks.
  CHex7SegBit& bit = m_aBits[static_cast<std::size_t>(n)];
  bit.m_strPinName.clear();
  bit.m_strPinNumber.clear();
  bit.m_strDevice.clear();
  bit.m_strDisplayName.clear();
  bit.m_nState = 0;
}

int CScanHex7SegLED::IsBitReset(int n) const {
  if (n < 0 || n >= kBits) return 0;
  const CHex7SegBit& bit = m_aBits[static_cast<std::size_t>(n)];
  return bit.m_strPinName.empty() && bit.m_strPinNumber.empty() && bit.m_strDevice.empty() &&
                 bit.m_strDisplayName.empty() && bit.m_nState == 0
             ? 1
             : 0;
}

CRect CScanHex7SegLED::GetSegmentRect(int n, int nZoom) const {
  if (n < 0 || n >= kSegments) return CRect{};
  CRect rc = SevenSegSegmentOffset(n, nZoom);
  rc.OffsetRect(m_nX, m_nY);
  return rc;
}

std::array<CRect, CScanHex7SegLED::kSegments> CScanHex7SegLED::GetSegmentScreenRects(int nZoom, int dx,
                                                                                    int dy) const {
  std::array<CRect, kSegments> arc;
  for (int n = 0; n < kSegments; ++n) {
    arc[static_cast<std::size_t>(n)] = GetSegmentRect(n, nZoom);
    arc[static_cast<std::size_t>(n)].OffsetRect(dx, dy);
  }
  return arc;
}

std::array<CRect, CScanHex7SegLED::kSegments> CScanHex7SegLED::GetSegmentSpriteRects(int nZoom) const {
  std::array<CRect, kSegments> arc;
  for (int n = 0; n < kSegments; ++n) {
    arc[static_cast<std::size_t>(n)] = SevenSegSegmentSprite(n, nZoom, m_anSegments[static_cast<std::size_t>(n)] != 0);
  }
  return arc;
}

int CScanHex7SegLED::GetDisplayedValue() const {
  int nValue = 0;
  for (int n = 0; n < kBits; ++n) {
    const int nState = m_aBits[static_cast<std::size_t>(n)].m_nState;
    // A bit value other than 0 or 1 makes the whole value invalid instead of being masked to one
    // bit.
    if (nState != 0 && nState != 1) return -1;
    // Example: states 1, 0, 1, 1 for bits 0 to 3 give 1 + 4 + 8 = 13; inverted, that is 15 - 13 =
    // 2.
    nValue += nState << n;
  }
  return m_bInvert ? 15 - nValue : nValue;
}

void CScanHex7SegLED::UpdateSegmentsFromBits() {
  const int nValue = GetDisplayedValue();
  // The size check keeps the table lookup in bounds; -1 and any value past the table's end blank
  // every segment.
  if (nValue < 0 || nValue >= static_cast<int>(kSevenSegPatterns.size())) {
    m_anSegments.fill(0);
    return;
  }
  m_anSegments = kSevenSegPatterns[static_cast<std::size_t>(nValue)];
}

int CScanHex7SegLED::UpdateFromCapture(const CaptureLookup& fnFindCaptured) {
  if (!fnFindCaptured) return 0;
  if (!DisplayEnabledByCapture(m_bEnablePin, m_nActiveLevel, m_strEnableDevice, m_nEnableCell, fnFindCaptured)) {
    return 0;
  }
  for (CHex7SegBit& bit : m_aBits) {
    if (bit.m_strDevice.empty()) continue;
    int nValue = 0;
    // The raw captured value is stored; anything but 0 or 1 later makes GetDisplayedValue return
    // -1 and blanks the digit.
    if (ReadCell(fnFindCaptured(bit.m_strDevice), bit.GetBoundCell(), nValue)) bit.m_nState = nValue;
  }
  // The decode runs even when no bit could be read, so the segments always match the bits as kept.
  UpdateSegmentsFromBits();
  return 1;
}

}  // namespace tavrin
