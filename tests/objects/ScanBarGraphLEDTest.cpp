/*
 * Tests CScanBarGraphLED. Bar rectangles come from position, bar index and zoom, and bar sprites
 * are picked by zoom, colour and the bar's state. UpdateFromCapture sets bound bars from their
 * cells, with per-bar inversion. ResetBar restores a bar, invert flag included.
 */
#include "objects/ScanBarGraphLED.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace scan_bar_graph_led_test {

TEST(ScanBarGraphLED, BarRectanglesCountDownFromTheTop) {
  CScanBarGraphLED bars;
  bars.m_nX = 0;
  bars.m_nY = 0;
  // At origin (0,0), bar 0 at zoom 2 starts near y 6 while bar 7 at zoom 1 sits at y 32.
  EXPECT_EQ(bars.GetBarRect(7, 1), (CRect{7, 32, 16, 35}));
  EXPECT_EQ(bars.GetBarRect(0, 2), (CRect{8, 6, 25, 12}));
  EXPECT_EQ(bars.GetBarRect(1, 4), (CRect{14, 23, 47, 35}));
  // Index 8 is past the last bar and gives an empty rectangle.
  EXPECT_EQ(bars.GetBarRect(8, 1), CRect{});
  // Bar 7's right/bottom corner (16,35) hits, and x 17 misses.
  EXPECT_EQ(bars.HitTestBar(16, 35, 1, 7), 1);
  EXPECT_EQ(bars.HitTestBar(17, 35, 1, 7), 0);
  // The screen rectangle is bar 7's zoom-1 rectangle moved by (10,20): {7+10, 32+20, 16+10,
  // 35+20}.
  EXPECT_EQ(bars.GetBarScreenRect(1, 10, 20, 7), (CRect{17, 52, 26, 55}));
  EXPECT_EQ(bars.GetBodySpriteRect(2), (CRect{63, 1, 96, 68}));
}

TEST(ScanBarGraphLED, BarSpriteIsLitInItsColourOrDark) {
  struct Case {
    const char* what;
    int zoom, color, state;
    CRect want;
  };
  // Colour 9 is not a known code, so it falls back to the sprite of colour 2 ({2,1,19,7} at zoom
  // 2).
  const Case cases[] = {
      {"blue, zoom 4", 4, 5, 1, {106, 1, 139, 13}},
      {"dark, zoom 4", 4, 5, 0, {212, 1, 245, 13}},
      {"cyan, zoom 1", 1, 7, 1, {176, 1, 185, 4}},
      {"yellow, zoom 2", 2, 4, 1, {72, 1, 89, 7}},
      {"unknown colour shows red", 2, 9, 1, {2, 1, 19, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanBarGraphLED bars;
    bars.m_aBars[3].m_nState = c.state;
    EXPECT_EQ(bars.GetBarSpriteRect(c.zoom, c.color, 3), c.want);
  }
}

TEST(ScanBarGraphLED, BarsFollowTheirCellsInvertedWhenAsked) {
  std::vector<int> anCaptured{0, 1};
  const CaptureLookup fnFind = [&anCaptured](const std::string& strDevice) -> std::span<const int> {
    return strDevice == "DUT1" ? std::span<const int>(anCaptured) : std::span<const int>{};
  };
  CScanBarGraphLED bars;
  for (int n = 0; n < 4; ++n) {
    CBarGraphBar& bar = bars.m_aBars[static_cast<std::size_t>(n)];
    bar.m_strDevice = "DUT1";
    bar.m_nCellKind = 1;
    // Bars 0 and 1 read cells 0 and 1 (values 0 and 1). Bars 2 and 3 read the same cells inverted,
    // which gives states 0, 1, 1, 0.
    bar.m_nInputCell = n % 2;
    bar.m_bInvert = n / 2;
  }
  // Bar 5 has no device or cell kind, so the update skips it and it keeps state 1.
  bars.m_aBars[5].m_nState = 1;  // unbound: untouched
  bars.UpdateFromCapture(fnFind);
  EXPECT_EQ(bars.m_aBars[0].m_nState, 0);
  EXPECT_EQ(bars.m_aBars[1].m_nState, 1);
  EXPECT_EQ(bars.m_aBars[2].m_nState, 1);
  EXPECT_EQ(bars.m_aBars[3].m_nState, 0);
  EXPECT_EQ(bars.m_aBars[5].m_nState, 1);
}

TEST(ScanBarGraphLED, ResetBarClearsInvertToo) {
  CScanBarGraphLED bars;
  // Index 7 is the last bar, and 8 is out of range and returns 0.
  EXPECT_EQ(bars.IsBarReset(7), 1);
  EXPECT_EQ(bars.IsBarReset(8), 0);
  bars.m_aBars[1].m_bInvert = 1;
  EXPECT_EQ(bars.IsBarReset(1), 0);
  bars.m_aBars[1].m_nColor = 6;
  bars.m_aBars[1].m_strBindingText = "Device: cpu";
  bars.ResetBar(1);
  EXPECT_EQ(bars.IsBarReset(1), 1);
  // Reset puts the colour back to 2 as well as clearing invert and the binding text.
  EXPECT_EQ(bars.m_aBars[1].m_nColor, 2);
}

}  // namespace scan_bar_graph_led_test
}  // namespace tavrin
