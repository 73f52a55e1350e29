/*
 * Tests CScanHex7SegLED. Four m_aBits states form a value, with bit 0 as the least significant.
 * UpdateSegmentsFromBits decodes that value into the seven m_anSegments flags, and m_bInvert makes
 * it decode 15 minus the value. UpdateFromCapture fills the bits from their cells and decodes them
 * only while the enable pin reads its active level. ResetBit clears a bit's pin, device and state,
 * but keeps its cell binding.
 */
#include "objects/ScanHex7SegLED.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavrin {
namespace scan_hex7_seg_led_test {

// The lit segments as letters a..g.
std::string LitSegments(const CScanHex7SegLED& display) {
  std::string str;
  for (int n = 0; n < CScanHex7SegLED::kSegments; ++n) {
    // Segment n adds the letter 'a'+n, so the string lists the lit segments in order a..g.
    if (display.m_anSegments[static_cast<std::size_t>(n)]) str += static_cast<char>('a' + n);
  }
  return str;
}

void SetBits(CScanHex7SegLED& display, int b0, int b1, int b2, int b3) {
  display.m_aBits[0].m_nState = b0;
  display.m_aBits[1].m_nState = b1;
  display.m_aBits[2].m_nState = b2;
  display.m_aBits[3].m_nState = b3;
}

TEST(ScanHex7SegLED, DecodesEveryDigit) {
  // kDigits[v] lists the segments lit for the hex value v, from 0 to F.
  const char* const kDigits[16] = {"abcdef", "bc",     "abdeg",   "abcdg",  "bcfg",  "acdfg", "acdefg", "abc",
                                   "abcdefg", "abcdfg", "abcefg", "cdefg", "adef", "bcdeg", "adefg", "aefg"};
  for (int v = 0; v < 16; ++v) {
    SCOPED_TRACE(v);
    CScanHex7SegLED display;
    SetBits(display, v & 1, (v >> 1) & 1, (v >> 2) & 1, (v >> 3) & 1);
    display.UpdateSegmentsFromBits();
    EXPECT_EQ(LitSegments(display), kDigits[v]);
    display.m_bInvert = 1;
    display.UpdateSegmentsFromBits();
    // Inverting flips every bit, so value v shows the digit 15 - v.
    EXPECT_EQ(LitSegments(display), kDigits[15 - v]);
  }
}

TEST(ScanHex7SegLED, DecodingEdges) {
  struct Case {
    const char* what;
    int b0, b1, b2, b3, invert;
    const char* lit;
  };
  // For "13", bits 1,0,1,1 give 1+4+8 = 13, which shows kDigits[13] "bcdeg". Inverted, it gives
  // 15-13 = 2.
  const Case cases[] = {
      {"13", 1, 0, 1, 1, 0, "bcdeg"},
      {"13 inverted is 2", 1, 0, 1, 1, 1, "abdeg"},
      {"0 inverted is F", 0, 0, 0, 0, 1, "aefg"},
      {"a bit of -1 is no digit", 1, -1, 0, 0, 0, ""},
      {"a bit of 2 is no digit, inverted too", 2, 0, 0, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanHex7SegLED display;
    // All segments start lit, so an empty result proves that a bit outside 0..1 clears every
    // segment rather than leaving them as they were.
    display.m_anSegments.fill(1);
    SetBits(display, c.b0, c.b1, c.b2, c.b3);
    display.m_bInvert = c.invert;
    display.UpdateSegmentsFromBits();
    EXPECT_EQ(LitSegments(display), c.lit);
  }
}

TEST(ScanHex7SegLED, CaptureFillsBitsAndDecodesWhileEnabled) {
  const std::map<std::string, std::vector<int>> cells{{"DUT1", {1, 1, 0, 0}}, {"DUT2", {0}}};
  const CaptureLookup fnFind = [&cells](const std::string& strDevice) -> std::span<const int> {
    auto it = cells.find(strDevice);
    return it == cells.end() ? std::span<const int>{} : std::span<const int>(it->second);
  };
  CScanHex7SegLED display;
  for (int n = 0; n < CScanHex7SegLED::kBits; ++n) {
    display.m_aBits[static_cast<std::size_t>(n)].m_strDevice = "DUT1";
    display.m_aBits[static_cast<std::size_t>(n)].m_nCellKind = 1;
    display.m_aBits[static_cast<std::size_t>(n)].m_nInputCell = n;
  }
  display.m_bEnablePin = 1;
  display.m_nActiveLevel = 1;
  display.m_strEnableDevice = "DUT2";
  display.m_nEnableCell = 0;
  // The enable cell reads 0 while the active level is 1, so the call returns 0 and no segment is
  // lit.
  EXPECT_EQ(display.UpdateFromCapture(fnFind), 0);
  EXPECT_EQ(LitSegments(display), "");

  // Active level 0 now matches the enable cell's 0, so the capture is decoded.
  display.m_nActiveLevel = 0;
  EXPECT_EQ(display.UpdateFromCapture(fnFind), 1);
  EXPECT_EQ(LitSegments(display), "abcdg");  // bits 1, 1, 0, 0 give 3
}

TEST(ScanHex7SegLED, ResetBitKeepsCellsAndStillTestsAsReset) {
  CScanHex7SegLED display;
  CHex7SegBit& bit = display.m_aBits[2];
  bit.m_strPinName = "PB3";
  bit.m_strPinNumber = "14";
  bit.m_strDevice = "DUT1";
  bit.m_strDisplayName = "cpu";
  bit.m_nCellKind = 2;
  bit.m_nOutputCell = 30;
  bit.m_nState = 1;
  EXPECT_EQ(display.IsBitReset(2), 0);
  display.ResetBit(2);
  EXPECT_EQ(display.IsBitReset(2), 1);
  // The cell kind and output cell survive ResetBit, and IsBitReset still reports 1, so it does not
  // test those fields.
  EXPECT_EQ(bit.m_nCellKind, 2);
  EXPECT_EQ(bit.m_nOutputCell, 30);
  // Index 4 is past the four bits and reports 0. ResetBit(-1) is called only to show it returns.
  EXPECT_EQ(display.IsBitReset(4), 0);
  display.ResetBit(-1);
}

}  // namespace scan_hex7_seg_led_test
}  // namespace tavrin
