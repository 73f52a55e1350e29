/*
 * Tests CScanLED and CScanPowerLED. The on and off sprite rectangles are picked by zoom, colour
 * and the undefined flag. Reset forgets the binding but keeps position, look and state.
 * UpdateFromCapture takes the previous and current cell values and sets the state, either plainly
 * or by latching on an edge.
 */
#include "objects/ScanLED.h"

#include <gtest/gtest.h>

#include "objects/ScanPowerLED.h"

namespace tavrin {
namespace scan_led_test {

TEST(ScanLED, SpritesPickColourColumnRowAndGreyColumn) {
  struct Case {
    const char* what;
    int zoom, color, undefined;
    CRect on, off;
  };
  // Sprite cells are 12, 24 or 48 pixels at zoom 1, 2 or 4, and the off sprite sits one cell below
  // the on sprite. An undefined LED uses a grey column whatever its colour. Colour 9 yields a
  // zero-width rectangle, and zoom 3 gives {0,0,24,24} for both sprites.
  const Case cases[] = {
      {"green, zoom 2", 2, 3, 0, {24, 96, 48, 120}, {24, 120, 48, 144}},
      {"cyan, zoom 1", 1, 7, 0, {60, 144, 72, 156}, {60, 156, 72, 168}},
      {"undefined, zoom 4", 4, 3, 1, {288, 0, 336, 48}, {288, 48, 336, 96}},
      {"undefined, zoom 1", 1, 2, 1, {72, 144, 84, 156}, {72, 156, 84, 168}},
      {"colour 9 copies nothing", 1, 9, 0, {0, 144, 0, 156}, {0, 156, 0, 168}},
      {"odd zoom", 3, 2, 0, {0, 0, 24, 24}, {0, 0, 24, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanLED led;
    led.m_nColor = c.color;
    led.m_bUndefined = c.undefined;
    EXPECT_EQ(led.GetOnSpriteRect(c.zoom), c.on);
    EXPECT_EQ(led.GetOffSpriteRect(c.zoom), c.off);
  }
}

TEST(ScanLED, PowerLedHasNoGreyPictureAndSmallerOddZoomSprite) {
  CScanPowerLED power;
  // The power LED has its own zoom-1 column, and at odd zoom 3 it gives a 20x20 rectangle instead
  // of the plain LED's 24x24.
  EXPECT_EQ(power.GetOnSpriteRect(1), (CRect{12, 144, 24, 156}));
  EXPECT_EQ(power.GetOffSpriteRect(1), (CRect{12, 156, 24, 168}));
  EXPECT_EQ(power.GetOnSpriteRect(3), (CRect{0, 0, 20, 20}));
}

TEST(ScanLED, ResetForgetsBindingButKeepsPlaceAndLook) {
  CScanLED led;
  led.m_strName = "LED_3";
  led.m_strLabel = "busy";
  led.m_strPinName = "PA0";
  led.m_strPinNumber = "12";
  led.m_strNetName = "NBUSY";
  led.m_strDevice = "DUT1";
  led.m_strDisplayName = "cpu";
  led.m_nCellKind = 1;
  led.m_nInputCell = 4;
  led.m_nOutputCell = 5;
  led.m_nControlCell = 6;
  led.m_nLatching = 1;
  led.m_bUndefined = 0;
  led.m_nX = 64;
  led.m_nColor = 5;
  led.m_bSelected = 1;
  led.m_nState = 1;
  led.m_bInvert = 1;

  // Reset empties the seven strings, sets every cell index and m_nLatching to -1 and sets
  // m_bUndefined. Position, colour, selection, state and invert are left as they were.
  led.Reset();

  EXPECT_TRUE(led.m_strName.empty() && led.m_strLabel.empty() && led.m_strPinName.empty() &&
              led.m_strPinNumber.empty() && led.m_strNetName.empty() && led.m_strDevice.empty() &&
              led.m_strDisplayName.empty());
  EXPECT_EQ(led.m_nCellKind, -1);
  EXPECT_EQ(led.m_nInputCell, -1);
  EXPECT_EQ(led.m_nOutputCell, -1);
  EXPECT_EQ(led.m_nControlCell, -1);
  EXPECT_EQ(led.m_nLatching, -1);
  EXPECT_EQ(led.m_bUndefined, 1);
  EXPECT_EQ(led.m_nX, 64);
  EXPECT_EQ(led.m_nColor, 5);
  EXPECT_EQ(led.m_bSelected, 1);
  EXPECT_EQ(led.m_nState, 1);
  EXPECT_EQ(led.m_bInvert, 1);
}

TEST(ScanLED, CaptureLightsPlainAndLatchesOnTheRightEdge) {
  struct Case {
    const char* what;
    int latching, invert, startState, prev, cur;
    int wantState, wantLit;
  };
  // Plain mode sets the state to 1 when cur is above 0 and to 0 otherwise, and IsLit is the state
  // XOR invert. Latching mode sets the state to 1 on a rise from prev to cur (or on a fall when
  // inverted) and otherwise keeps it, and then IsLit equals the state. A prev of -1 counts as low.
  const Case cases[] = {
      {"plain follows a high cell", 0, 0, 0, 0, 1, 1, 1},
      {"plain follows a low cell", 0, 0, 1, 1, 0, 0, 0},
      {"inverted plain is lit while low", 0, 1, 1, 1, 0, 0, 1},
      {"values above 1 read high", 0, 0, 0, 0, 2, 1, 1},
      {"latching rises", 1, 0, 0, 0, 1, 1, 1},
      {"latching ignores a fall", 1, 0, 0, 1, 0, 0, 0},
      {"latching stays on after a fall", 1, 0, 1, 1, 0, 1, 1},
      {"inverted latching falls", 1, 1, 0, 1, 0, 1, 1},
      {"inverted latching ignores a rise", 1, 1, 0, 0, 1, 0, 0},
      {"inverted latching stays lit when the cell returns", 1, 1, 1, 0, 1, 1, 1},
      {"first scan's -1 is low", 1, 0, 0, -1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanLED led;
    led.m_nLatching = c.latching;
    led.m_bInvert = c.invert;
    led.m_nState = c.startState;
    // The first argument is the previous capture's value and the second the current one; both are
    // passed in, because the LED keeps no history of its own.
    led.UpdateFromCapture(c.prev, c.cur);
    EXPECT_EQ(led.m_nState, c.wantState);
    EXPECT_EQ(led.IsLit(), c.wantLit);
  }
}

}  // namespace scan_led_test
}  // namespace tavrin
