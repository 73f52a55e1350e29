/*
 * Tests CScan7SegLED geometry, sprites, capture updates and segment reset. Segment rectangles come
 * from the object's m_nX and m_nY, the segment index and the zoom, and hit tests count the right
 * and bottom edges as inside. Sprite rectangles depend on each segment's state and on m_bInvert.
 * UpdateFromCapture reads each segment's cell through a CaptureLookup, gated by an optional enable
 * pin. IsSegmentReset and ResetSegment check and restore each segment's binding fields.
 */
#include "objects/Scan7SegLED.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavrin {
namespace scan7_seg_led_test {

// The returned lookup holds the map by reference, so the map must outlive every call to it. An
// unknown device yields an empty span.
CaptureLookup LookupIn(const std::map<std::string, std::vector<int>>& cells) {
  return [&cells](const std::string& strDevice) -> std::span<const int> {
    auto it = cells.find(strDevice);
    return it == cells.end() ? std::span<const int>{} : std::span<const int>(it->second);
  };
}

TEST(Scan7SegLED, SegmentRectanglesFollowThePositionWithEdgesIncluded) {
  CScan7SegLED display;
  display.m_nX = 100;
  display.m_nY = 200;
  // At zoom 2, segment 6 of an object at (100,200) sits at offsets (7,17)-(17,21) from the origin.
  EXPECT_EQ(display.GetSegmentRect(6, 2), (CRect{107, 217, 117, 221}));
  // (117,221) is the rectangle's right/bottom corner and still hits, while x 118 is one past it
  // and misses.
  EXPECT_EQ(display.HitTestSegment(117, 221, 2, 6), 1);
  EXPECT_EQ(display.HitTestSegment(118, 221, 2, 6), 0);
  EXPECT_EQ(display.GetSegmentRect(0, 1), (CRect{104, 202, 109, 204}));
  EXPECT_EQ(display.GetSegmentRect(2, 4), (CRect{131, 237, 137, 257}));
  // Zoom 3 produces the same rectangle as zoom 4.
  EXPECT_EQ(display.GetSegmentRect(2, 3), display.GetSegmentRect(2, 4));
  // Indices outside 0..6 give an empty CRect, and hit-testing such an index returns 0.
  EXPECT_EQ(display.GetSegmentRect(7, 2), CRect{});
  EXPECT_EQ(display.GetSegmentRect(-1, 2), CRect{});
  EXPECT_EQ(display.HitTestSegment(0, 0, 2, 7), 0);
  // Offsets of (-100,-200) cancel the position and leave only segment 6's zoom-2 offsets.
  EXPECT_EQ(display.GetSegmentScreenRects(2, -100, -200)[6], (CRect{7, 17, 17, 21}));
}

TEST(Scan7SegLED, InvertSwapsLitAndDarkSprites) {
  CScan7SegLED display;
  display.m_aSegments[0].m_nState = 1;  // a, horizontal
  display.m_aSegments[1].m_nState = 0;  // b, vertical
  // At zoom 1, lit segment a uses {22,7,27,9} and dark segment b uses {27,12,29,17}. Setting
  // m_bInvert swaps each segment to the other sprite of its orientation.
  auto arc = display.GetSegmentSpriteRects(1);
  EXPECT_EQ(arc[0], (CRect{22, 7, 27, 9}));
  EXPECT_EQ(arc[1], (CRect{27, 12, 29, 17}));
  display.m_bInvert = 1;
  arc = display.GetSegmentSpriteRects(1);
  EXPECT_EQ(arc[0], (CRect{28, 7, 33, 9}));
  EXPECT_EQ(arc[1], (CRect{24, 12, 26, 17}));
  EXPECT_EQ(display.GetBodySpriteRect(1, true), (CRect{64, 69, 77, 89}));
  EXPECT_EQ(display.GetBodySpriteRect(2, false), (CRect{0, 69, 24, 107}));
}

TEST(Scan7SegLED, EnablePinHoldsSegmentsUnlessItReadsTheActiveLevel) {
  struct Case {
    const char* what;
    int enablePin, activeLevel, enableValue;
    std::string enableDevice;
    int wantUpdated;
  };
  // With no enable pin the capture always applies. With an enable pin it applies only when the
  // enable cell equals m_nActiveLevel, and an enable device the lookup cannot find holds the
  // segments.
  const Case cases[] = {
      {"no enable pin", 0, 0, 1, "DUT2", 1},
      {"active low, low", 1, 0, 0, "DUT2", 1},
      {"active low, high", 1, 0, 1, "DUT2", 0},
      {"active high, high", 1, 1, 1, "DUT2", 1},
      {"enable device gone", 1, 1, 1, "DUT7", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::map<std::string, std::vector<int>> cells{{"DUT1", {1, 0, 1}}, {"DUT2", {c.enableValue}}};
    CScan7SegLED display;
    display.m_bEnablePin = c.enablePin;
    display.m_nActiveLevel = c.activeLevel;
    display.m_strEnableDevice = c.enableDevice;
    display.m_nEnableCell = 0;
    for (int n = 0; n < 3; ++n) {
      C7SegLedSegment& segment = display.m_aSegments[static_cast<std::size_t>(n)];
      segment.m_strDevice = "DUT1";
      segment.m_nCellKind = 2;
      segment.m_nOutputCell = n;
      // Each state starts as the inverse of its cell, so applying the capture visibly flips
      // segments 0 and 1 (0 to 1 and 1 to 0).
      segment.m_nState = 1 - cells.at("DUT1")[static_cast<std::size_t>(n)];
    }
    display.m_aSegments[3].m_strDevice = "DUT1";
    display.m_aSegments[3].m_nCellKind = 2;
    display.m_aSegments[3].m_nOutputCell = 40;  // past the buffer: keeps its state
    display.m_aSegments[3].m_nState = 1;

    // The return value is 1 when the capture was applied and 0 when the enable pin held the
    // segments.
    EXPECT_EQ(display.UpdateFromCapture(LookupIn(cells)), c.wantUpdated);
    EXPECT_EQ(display.m_aSegments[0].m_nState, c.wantUpdated ? 1 : 0);
    EXPECT_EQ(display.m_aSegments[1].m_nState, c.wantUpdated ? 0 : 1);
    // Output cell 40 lies past DUT1's 3-cell buffer, so segment 3 keeps state 1 whether or not the
    // update ran.
    EXPECT_EQ(display.m_aSegments[3].m_nState, 1);
  }
}

TEST(Scan7SegLED, ResetSegmentRestoresExactlyTheResetState) {
  CScan7SegLED display;
  // A newly built display has every segment reset, and index 7 is out of range, which reports 0.
  for (int n = 0; n < CScan7SegLED::kSegments; ++n) EXPECT_EQ(display.IsSegmentReset(n), 1);
  EXPECT_EQ(display.IsSegmentReset(7), 0);

  C7SegLedSegment& segment = display.m_aSegments[4];
  segment.m_strBindingText = "Device: cpu";
  segment.m_nColor = 5;
  segment.m_nCellKind = 1;
  segment.m_nInputCell = 8;
  segment.m_nState = 1;
  EXPECT_EQ(display.IsSegmentReset(4), 0);
  // ResetSegment restores binding text, colour, cell kind, input cell and state together.
  display.ResetSegment(4);
  EXPECT_EQ(display.IsSegmentReset(4), 1);

  // Any one field off its reset value makes the segment bound.
  display.m_aSegments[2].m_nControlCell = 0;
  EXPECT_EQ(display.IsSegmentReset(2), 0);
  display.m_aSegments[5].m_strNetName = "N1";
  EXPECT_EQ(display.IsSegmentReset(5), 0);
  // An out-of-range index is passed only to show that the call returns; nothing is checked after
  // it.
  display.ResetSegment(99);
}

}  // namespace scan7_seg_led_test
}  // namespace tavrin
