/*
 * Models a thumbwheel digit with per-zoom tables for its body, buttons and digit pictures, and
 * keeps m_nValue and the bit records in step. Stepping the digit always rewrites the bits. Reading
 * from drive cells rewrites the digit only when at least one bound bit was read. DriveBits and
 * ReadBitsFromCells cover only the records the type uses, skip unbound ones and apply m_bInvert in
 * both directions.
 */
#include "objects/ScanThumbWheel.h"

namespace tavrin {

namespace {

// The per-zoom layout holds the body size, the two button strips and the digit window, all
// relative to the top-left position.
struct WheelGeometry {
  CSize body;
  CRect up;    // inclusive strip, relative to the position
  CRect down;  // inclusive strip, relative to the position
  CRect digit;
};

const WheelGeometry& GeometryOf(int nZoom) {
  static const WheelGeometry kZoom1{{11, 28}, {1, 1, 10, 7}, {1, 20, 10, 26}, {1, 7, 10, 20}};
  static const WheelGeometry kZoom2{{19, 45}, {1, 1, 18, 9}, {1, 35, 18, 43}, {1, 9, 18, 35}};
  static const WheelGeometry kZoom4{{39, 90}, {2, 2, 37, 18}, {2, 72, 37, 88}, {2, 18, 37, 72}};
  // Any zoom that normalizes to neither 1 nor 2 uses the zoom-4 layout.
  switch (NormalizeZoom(nZoom)) {
    case 1: return kZoom1;
    case 2: return kZoom2;
    default: return kZoom4;
  }
}

// The three body pictures side by side; zoom 2's stand in for odd zooms.
CRect BodySprite(int nZoom, int nButton) {
  static constexpr std::array<CRect, 3> kZoom1{{{68, 93, 79, 121}, {82, 93, 93, 121}, {96, 93, 107, 121}}};
  static constexpr std::array<CRect, 3> kZoom2{{{0, 93, 19, 138}, {22, 93, 41, 138}, {44, 93, 63, 138}}};
  static constexpr std::array<CRect, 3> kZoom4{{{0, 0, 39, 90}, {41, 0, 80, 90}, {82, 0, 121, 90}}};
  // nButton comes only from the three getters below, so it is 0, 1 or 2.
  const auto n = static_cast<std::size_t>(nButton);
  // The zoom is compared raw here, whereas GeometryOf normalizes it first.
  if (nZoom == 1) return kZoom1[n];
  if (nZoom == 4) return kZoom4[n];
  return kZoom2[n];
}

}  // namespace

CScanThumbWheel::CScanThumbWheel() : m_nX(kDefaultObjectX), m_nY(kDefaultSwitchY), m_nGrid(kDefaultObjectGrid) {}

void CScanThumbWheel::MoveTo(int x, int y, int dx, int dy) {
  const CPoint pt = SnapMove(x, y, dx, dy, m_nGrid);
  m_nX = pt.x;
  m_nY = pt.y;
}

// The body box comes from the same zoom table as the buttons, so body and button hits line up at
// every zoom.
int CScanThumbWheel::HitTest(int x, int y, int nZoom) const {
  const CSize size = GeometryOf(nZoom).body;
  return HitBox(x, y, m_nX, m_nY, size.cx, size.cy);
}

int CScanThumbWheel::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const {
  const CSize size = GeometryOf(nZoom).body;
  return BoxInsideBand(m_nX, m_nY, size.cx, size.cy, nLeft, nTop, nRight, nBottom);
}

int CScanThumbWheel::HitTestUpButton(int x, int y, int nZoom) const {
  CRect rc = GeometryOf(nZoom).up;
  rc.OffsetRect(m_nX, m_nY);
  return HitRect(rc, x, y);
}

int CScanThumbWheel::HitTestDownButton(int x, int y, int nZoom) const {
  CRect rc = GeometryOf(nZoom).down;
  rc.OffsetRect(m_nX, m_nY);
  return HitRect(rc, x, y);
}

void CScanThumbWheel::IncrementDigit() {
  // A hex wheel wraps from 15 to 0 and a decimal one from 9 to 0; a value above the top or below 0
  // also goes to 0.
  m_nValue = m_nValue >= 0 && m_nValue < GetTopValue() ? m_nValue + 1 : 0;
  SetBitsFromDigit();
}

void CScanThumbWheel::DecrementDigit() {
  // A value beyond 15 (from a damaged file) wraps to the top like 0 does, so
  // that the digit never leaves the range its pictures cover.
  m_nValue = m_nValue > 0 && m_nValue <= kMaxValue ? m_nValue - 1 : GetTopValue();
  SetBitsFromDigit();
}

void CScanThumbWheel::SetBitsFromDigit() {
  const bool bDigit = m_nValue >= 0 && m_nValue <= kMaxValue;
  if (m_nType == kTypeSevenSeg) {
    for (std::size_t n = 0; n < kBits; ++n) {
      m_aBits[n].m_nState = bDigit ? kSevenSegPatterns[static_cast<std::size_t>(m_nValue)][n] : 1;
    }
    return;
  }
  // Record 0 gets the most significant bit, so value 6 (0110) gives states 0, 1, 1, 0.
  for (int n = 0; n < 4; ++n) m_aBits[static_cast<std::size_t>(n)].m_nState = bDigit ? (m_nValue >> (3 - n)) & 1 : 0;
}

void CScanThumbWheel::SetDigitFromBits() {
  if (m_nType == kTypeSevenSeg) {
    std::array<int, kBits> anStates{};
    for (std::size_t n = 0; n < kBits; ++n) anStates[n] = m_aBits[n].m_nState;
    const int nDigit = SevenSegDigit(anStates);
    if (nDigit >= 0) m_nValue = nDigit;
    return;
  }
  int nValue = 0;
  for (int n = 0; n < 4; ++n) {
    const int nState = m_aBits[static_cast<std::size_t>(n)].m_nState;
    if (nState != 0 && nState != 1) return;
    // Records 1, 0, 1, 1 build ((1*2+0)*2+1)*2+1, which is 11.
    nValue = nValue * 2 + nState;
  }
  m_nValue = nValue;
}

CRect CScanThumbWheel::GetBodySpriteRect(int nZoom) const { return BodySprite(nZoom, 0); }
CRect CScanThumbWheel::GetBodySpriteRect1(int nZoom) const { return BodySprite(nZoom, 1); }
CRect CScanThumbWheel::GetBodySpriteRect2(int nZoom) const { return BodySprite(nZoom, 2); }

CRect CScanThumbWheel::GetDigitSpriteRect(int nZoom) const {
  const int v = m_nValue;
  if (v < 0 || v > kMaxValue) return CRect{};
  switch (NormalizeZoom(nZoom)) {
    case 1: {
      // Zoom 1 lays the 16 digits out as two rows of eight: digit 10 sits at left 2+10*2=22 in the
      // second row, at top 439.
      const int nLeft = 2 + 10 * (v % 8);
      const int nTop = v < 8 ? 424 : 439;
      return CRect{nLeft, nTop, nLeft + 9, nTop + 13};
    }
    case 2: {
      const int nLeft = 3 + 18 * (v % 8);
      const int nTop = v < 8 ? 366 : 394;
      return CRect{nLeft, nTop, nLeft + 17, nTop + 26};
    }
    default: {
      // The zoom-4 sheet holds four digits per row: digit 10 sits at column 2 and row 2, which
      // gives left 74 and top 140+112=252.
      const int nLeft = 37 * (v % 4);
      const int nTop = 140 + 56 * (v / 4);
      return CRect{nLeft, nTop, nLeft + 35, nTop + 54};
    }
  }
}

CRect CScanThumbWheel::GetDigitWindowRect(int nZoom) const {
  CRect rc = GeometryOf(nZoom).digit;
  rc.OffsetRect(m_nX, m_nY);
  return rc;
}

int CScanThumbWheel::GetDriveValue(int n) const {
  if (n < 0 || n >= kBits) return 0;
  // An index outside 0..6 drives 0. Otherwise the state is XORed with invert, so state 1 on an
  // inverted wheel drives 0.
  return (m_aBits[static_cast<std::size_t>(n)].m_nState != 0) != (m_bInvert != 0) ? 1 : 0;
}

int CScanThumbWheel::DriveBits(const DriveCellLookup& fnFindCells) const {
  if (!fnFindCells) return 0;
  int nDriven = 0;
  // For the binary types only the first four records are driven, whatever the other three hold.
  for (int n = 0; n < GetUsedBitCount(); ++n) {
    const CThumbWheelBit& bit = m_aBits[static_cast<std::size_t>(n)];
    if (!bit.IsBound()) continue;
    nDriven += WriteCell(fnFindCells(bit.m_strDeviceName), bit.GetBoundCell(), GetDriveValue(n));
  }
  return nDriven;
}

int CScanThumbWheel::ReadBitsFromCells(const DriveCellLookup& fnFindCells) {
  if (!fnFindCells) return 0;
  int nRead = 0;
  for (int n = 0; n < GetUsedBitCount(); ++n) {
    CThumbWheelBit& bit = m_aBits[static_cast<std::size_t>(n)];
    if (!bit.IsBound()) continue;
    int nValue = 0;
    const std::span<int> anCells = fnFindCells(bit.m_strDeviceName);
    // When the lookup's buffer cannot supply the cell, the bit is skipped: its state is kept and
    // it is not counted.
    if (!ReadCell(anCells, bit.GetBoundCell(), nValue)) continue;
    bit.m_nState = (nValue != 0) != (m_bInvert != 0) ? 1 : 0;
    ++nRead;
  }
  if (nRead > 0) SetDigitFromBits();
  return nRead;
}

}  // namespace tavrin
