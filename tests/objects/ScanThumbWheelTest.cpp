/*
 * Tests the thumb wheel's digit value, its bit records and its binding to scan cells.
 * IncrementDigit and DecrementDigit step m_nValue with wrap-around and refresh the bits.
 * SetBitsFromDigit and SetDigitFromBits convert between the value and the first four records
 * (decimal, hex) or seven records (seven-segment). HitTest and the sprite methods map value and
 * zoom to screen and picture rectangles. DriveBits and ReadBitsFromCells move bit states into and
 * out of a device's drive cells, found through a lookup callback.
 */
#include "objects/ScanThumbWheel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace scan_thumb_wheel_test {

// Copies the first nCount bit states so a test can compare them as one vector.
std::vector<int> States(const CScanThumbWheel& wheel, int nCount) {
  std::vector<int> an;
  for (int n = 0; n < nCount; ++n) an.push_back(wheel.m_aBits[static_cast<std::size_t>(n)].m_nState);
  return an;
}

TEST(ScanThumbWheel, StepsWrapAtTheEndsOfItsType) {
  struct Case {
    const char* what;
    int type, start, afterUp, afterDown;
  };
  // Decimal wraps between 9 and 0, and hex and seven-segment between 15 and 0. Values out of range
  // still step: decimal 12 goes up to 0 and down to 11, hex 99 goes to 0 or 15, and decimal -3
  // goes to 0 or 9.
  const Case cases[] = {
      {"decimal top", CScanThumbWheel::kTypeDecimal, 9, 0, 8},
      {"decimal bottom", CScanThumbWheel::kTypeDecimal, 0, 1, 9},
      {"decimal read as 12", CScanThumbWheel::kTypeDecimal, 12, 0, 11},
      {"hex top", CScanThumbWheel::kTypeHex, 15, 0, 14},
      {"hex bottom", CScanThumbWheel::kTypeHex, 0, 1, 15},
      {"seven-segment top", CScanThumbWheel::kTypeSevenSeg, 15, 0, 14},
      {"damaged value wraps into range", CScanThumbWheel::kTypeHex, 99, 0, 15},
      {"negative value wraps into range", CScanThumbWheel::kTypeDecimal, -3, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanThumbWheel wheel;
    wheel.m_nType = c.type;
    wheel.m_nValue = c.start;
    wheel.IncrementDigit();
    EXPECT_EQ(wheel.m_nValue, c.afterUp);
    wheel.m_nValue = c.start;
    wheel.DecrementDigit();
    EXPECT_EQ(wheel.m_nValue, c.afterDown);
  }
}

TEST(ScanThumbWheel, SteppingSetsTheBits) {
  CScanThumbWheel wheel;
  wheel.m_nType = CScanThumbWheel::kTypeHex;
  wheel.m_nValue = 5;
  wheel.IncrementDigit();
  // 5 stepped up is 6, binary 0110, stored most significant bit first in records 0 to 3.
  EXPECT_EQ(States(wheel, 4), (std::vector<int>{0, 1, 1, 0}));
}

TEST(ScanThumbWheel, DigitsBecomeBinaryBitsMostSignificantFirst) {
  for (int v = 0; v < 16; ++v) {
    SCOPED_TRACE(v);
    CScanThumbWheel wheel;
    wheel.m_nType = CScanThumbWheel::kTypeHex;
    wheel.m_aBits[4].m_nState = 7;  // records 4..6 are not the binary types' business
    wheel.m_nValue = v;
    wheel.SetBitsFromDigit();
    // Record 0 holds bit 3, so v = 10 (1010) gives states 1, 0, 1, 0.
    EXPECT_EQ(States(wheel, 4), (std::vector<int>{v >> 3 & 1, v >> 2 & 1, v >> 1 & 1, v & 1}));
    EXPECT_EQ(wheel.m_aBits[4].m_nState, 7);
    // Presetting -1 proves that SetDigitFromBits really rewrote the value.
    wheel.m_nValue = -1;
    wheel.SetDigitFromBits();
    EXPECT_EQ(wheel.m_nValue, v);
  }
  CScanThumbWheel wheel;
  // 16 has no four-bit form, so every bit is cleared, including record 0 set just before, under
  // the wheel's default type.
  wheel.m_nValue = 16;
  wheel.m_aBits[0].m_nState = 1;
  wheel.SetBitsFromDigit();
  EXPECT_EQ(States(wheel, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST(ScanThumbWheel, SevenSegmentDigitsUseTheDisplayPatterns) {
  const char* const kDigits[16] = {"abcdef", "bc",     "abdeg",   "abcdg",  "bcfg",  "acdfg", "acdefg", "abc",
                                   "abcdefg", "abcdfg", "abcefg", "cdefg", "adef", "bcdeg", "adefg", "aefg"};
  for (int v = 0; v < 16; ++v) {
    SCOPED_TRACE(v);
    CScanThumbWheel wheel;
    wheel.m_nType = CScanThumbWheel::kTypeSevenSeg;
    wheel.m_nValue = v;
    wheel.SetBitsFromDigit();
    std::vector<int> anWant(7, 0);
    // Letter 'a' maps to record 0 and 'g' to record 6, so each pattern string becomes the seven
    // expected states.
    for (const char* p = kDigits[v]; *p; ++p) anWant[static_cast<std::size_t>(*p - 'a')] = 1;
    EXPECT_EQ(States(wheel, 7), anWant);
    wheel.m_nValue = -1;
    wheel.SetDigitFromBits();
    EXPECT_EQ(wheel.m_nValue, v);
  }
  CScanThumbWheel wheel;
  wheel.m_nType = CScanThumbWheel::kTypeSevenSeg;
  // An out-of-range value such as 20 lights all seven records.
  wheel.m_nValue = 20;
  wheel.SetBitsFromDigit();
  EXPECT_EQ(States(wheel, 7), std::vector<int>(7, 1));
}

TEST(ScanThumbWheel, BitsThatAreNoDigitLeaveTheValue) {
  struct Case {
    const char* what;
    int type;
    std::vector<int> states;
    int want;
  };
  // Bits that decode to no digit of the type leave the preset 6 alone. Examples: 1100 is not a
  // decimal digit, a state of 2 or -1 is not a bit, and a lone g matches no pattern. A real
  // pattern still decodes, here to 1.
  const Case cases[] = {
      {"decimal reads 12", CScanThumbWheel::kTypeDecimal, {1, 1, 0, 0}, 12},
      {"a bit of 2", CScanThumbWheel::kTypeHex, {0, 2, 0, 0}, 6},
      {"a bit of -1", CScanThumbWheel::kTypeHex, {0, 0, 0, -1}, 6},
      {"only g lit", CScanThumbWheel::kTypeSevenSeg, {0, 0, 0, 0, 0, 0, 1}, 6},
      {"pattern of 1", CScanThumbWheel::kTypeSevenSeg, {0, 1, 1, 0, 0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanThumbWheel wheel;
    wheel.m_nType = c.type;
    wheel.m_nValue = 6;
    for (std::size_t n = 0; n < c.states.size(); ++n) wheel.m_aBits[n].m_nState = c.states[n];
    wheel.SetDigitFromBits();
    EXPECT_EQ(wheel.m_nValue, c.want);
  }
}

TEST(ScanThumbWheel, ButtonsAreStripsInsideTheBody) {
  struct Case {
    int zoom, x, y, body, up, down;
  };
  // Every listed point hits the body, and the up and down strips are narrower bands inside it. At
  // zoom 1, row 7 is up but row 8 is neither. At zoom 2, (18,43) is down but (19,43) is not.
  const Case cases[] = {
      {2, 18, 43, 1, 0, 1}, {2, 19, 43, 1, 0, 0}, {2, 10, 20, 1, 0, 0}, {2, 1, 1, 1, 1, 0},  {2, 18, 9, 1, 1, 0},
      {1, 10, 7, 1, 1, 0},  {1, 10, 8, 1, 0, 0},  {1, 1, 20, 1, 0, 1},  {4, 37, 88, 1, 0, 1}, {4, 1, 2, 1, 0, 0},
  };
  CScanThumbWheel wheel;
  wheel.m_nX = 0;
  wheel.m_nY = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " at " << c.x << "," << c.y);
    EXPECT_EQ(wheel.HitTest(c.x, c.y, c.zoom), c.body);
    EXPECT_EQ(wheel.HitTestUpButton(c.x, c.y, c.zoom), c.up);
    EXPECT_EQ(wheel.HitTestDownButton(c.x, c.y, c.zoom), c.down);
  }
}

TEST(ScanThumbWheel, SpritesByZoomButtonAndDigit) {
  CScanThumbWheel wheel;
  wheel.m_nValue = 11;
  // The same value 11 picks a different sprite at each zoom. Value 16, outside 0 to 15, yields an
  // empty rectangle.
  EXPECT_EQ(wheel.GetDigitSpriteRect(4), (CRect{111, 252, 146, 306}));
  EXPECT_EQ(wheel.GetDigitSpriteRect(1), (CRect{32, 439, 41, 452}));
  EXPECT_EQ(wheel.GetDigitSpriteRect(2), (CRect{57, 394, 74, 420}));
  wheel.m_nValue = 2;
  EXPECT_EQ(wheel.GetDigitSpriteRect(2), (CRect{39, 366, 56, 392}));
  wheel.m_nValue = 16;
  EXPECT_EQ(wheel.GetDigitSpriteRect(1), CRect{});

  EXPECT_EQ(wheel.GetBodySpriteRect(1), (CRect{68, 93, 79, 121}));
  EXPECT_EQ(wheel.GetBodySpriteRect1(4), (CRect{41, 0, 80, 90}));
  EXPECT_EQ(wheel.GetBodySpriteRect2(2), (CRect{44, 93, 63, 138}));
  EXPECT_EQ(wheel.GetBodySpriteRect(3), (CRect{0, 93, 19, 138})) << "odd zooms use zoom 2's pictures";
  wheel.m_nX = 10;
  wheel.m_nY = 20;
  // The digit window is placed relative to m_nX and m_nY: at (10,20) and zoom 1 it spans (11,27)
  // to (20,40).
  EXPECT_EQ(wheel.GetDigitWindowRect(1), (CRect{11, 27, 20, 40}));
}

TEST(ScanThumbWheel, DrivesAndReadsBackTheUsedBoundBitsInverted) {
  std::vector<int> anDrive(8, 5);
  // Only the name DUT1 finds the eight-cell drive buffer; any other name gets an empty span.
  const DriveCellLookup fnFind = [&anDrive](const std::string& strDevice) -> std::span<int> {
    return strDevice == "DUT1" ? std::span<int>(anDrive) : std::span<int>{};
  };
  CScanThumbWheel wheel;
  wheel.m_nType = CScanThumbWheel::kTypeHex;
  wheel.m_bInvert = 1;
  // Every bit is bound to DUT1 with cell kind 2 and output cell n, so bit n writes anDrive[n].
  for (int n = 0; n < CScanThumbWheel::kBits; ++n) {
    CThumbWheelBit& bit = wheel.m_aBits[static_cast<std::size_t>(n)];
    bit.m_strDeviceName = "DUT1";
    bit.m_nCellKind = 2;
    bit.m_nOutputCell = n;
  }
  wheel.m_aBits[3].m_strDeviceName.clear();  // unbound: not driven
  wheel.m_nValue = 10;
  wheel.SetBitsFromDigit();
  // 10 is 1010, and inverted it drives 0, 1, 0 into cells 0 to 2. Bit 3 is unbound, so cell 3
  // keeps its 5, and the count of driven bits is 3.
  EXPECT_EQ(wheel.DriveBits(fnFind), 3);
  EXPECT_EQ(anDrive, (std::vector<int>{0, 1, 0, 5, 5, 5, 5, 5}));

  anDrive[0] = 1;  // inverted, bit 0 now reads 0
  wheel.m_aBits[3].m_nState = 1;
  // Reading inverts again: cells 1, 1, 0 give states 0, 0, 1. Unbound bit 3 keeps the 1 set above,
  // so the value becomes 0011 = 3 from three read bits.
  EXPECT_EQ(wheel.ReadBitsFromCells(fnFind), 3);
  EXPECT_EQ(States(wheel, 4), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(wheel.m_nValue, 3);
}

}  // namespace scan_thumb_wheel_test
}  // namespace tavrin
