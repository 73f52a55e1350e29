// The shipped canvas bitmaps against the rectangles the view blits from them:
// every sprite an object can ask for, at every zoom and in every state, must lie
// inside its bitmap and show something, and states that mean different things
// must look different.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "BitmapArt.h"
#include "app/ToolbarResource.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/Bitmap.h"
#include "platform/TextFile.h"
#include "port/PodUsbPort.h"

namespace tavrin {
namespace canvas_bitmaps_test {

// Sheet areas no sprite uses are left white, as is the canvas behind the pictures.
constexpr COLORREF kUnused = RGB(255, 255, 255);
// Zoom factors every sprite test walks; each sprite rectangle is asked for once at each of these
// zooms.
constexpr int kZooms[] = {1, 2, 4};

// Loads each sheet from TEST_DATA_DIR/Bitmaps/<name>.bmp on first use and caches it by name in a
// function-local map, so a sheet is read once for all tests; the returned reference stays valid
// because std::map never moves its nodes on insert. Whether the load worked is not checked here:
// callers look at IsEmpty.
const CDrawSurface& Sheet(const std::string& strName) {
  static std::map<std::string, CDrawSurface> sheets;
  auto it = sheets.find(strName);
  if (it == sheets.end()) {
    CDrawSurface s;
    LoadBitmapFile(std::string(TEST_DATA_DIR) + "/Bitmaps/" + strName + ".bmp", s);
    it = sheets.emplace(strName, std::move(s)).first;
  }
  return it->second;
}

// Prints a rectangle in failure messages as (left,top,right,bottom), e.g. CRect{2,4,18,20} gives
// "(2,4,18,20)".
std::string Describe(const CRect& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + ")";
}

// The rectangle lies inside the sheet and holds at least one drawn pixel.
void ExpectSprite(const std::string& strSheet, const CRect& rc) {
  // The ASSERTs below leave only this helper on failure; the calling test goes on with its next
  // sprite.
  const CDrawSurface& s = Sheet(strSheet);
  ASSERT_FALSE(s.IsEmpty()) << strSheet << " did not load";
  // An empty rectangle would pass the bounds check and the blank scan trivially, so it is rejected
  // first.
  ASSERT_FALSE(rc.IsRectEmpty()) << strSheet << " " << Describe(rc);
  // Right and bottom are exclusive, so a rectangle may end exactly at the sheet's edge: on a
  // 64-pixel-wide sheet right = 64 is accepted, 65 is not.
  ASSERT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right <= s.Width() && rc.bottom <= s.Height())
      << strSheet << " " << Describe(rc) << " outside " << s.Width() << "x" << s.Height();
  // Scans row by row and stops at the first pixel that is not white.
  bool bDrawn = false;
  for (int y = rc.top; y < rc.bottom && !bDrawn; ++y)
    for (int x = rc.left; x < rc.right && !bDrawn; ++x) bDrawn = s.GetPixel(x, y) != kUnused;
  EXPECT_TRUE(bDrawn) << strSheet << " " << Describe(rc) << " is blank";
}

// Both rectangles must lie inside their sheets; the tests call this only on rectangles
// ExpectSprite has already checked or that are built from the sheet's own asserted size.
bool SamePicture(const std::string& strSheetA, const CRect& a, const std::string& strSheetB, const CRect& b) {
  const CDrawSurface& sa = Sheet(strSheetA);
  const CDrawSurface& sb = Sheet(strSheetB);
  // Rectangles of different sizes never count as the same picture.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (sa.GetPixel(a.left + x, a.top + y) != sb.GetPixel(b.left + x, b.top + y)) return false;
  return true;
}

// Both rectangles are taken from one sheet, so only the two states' pixels are compared.
void ExpectStatesDiffer(const std::string& strSheet, const CRect& a, const CRect& b) {
  EXPECT_FALSE(SamePicture(strSheet, a, strSheet, b)) << strSheet << " " << Describe(a) << " and " << Describe(b)
                                                      << " look the same";
}

// The 29 names here must match the 29 sheets the generator test expects; the static_assert keeps
// the list's length at that count.
TEST(CanvasBitmaps, EveryCanvasBitmapLoads) {
  static const char* const kNames[] = {
      "PORT_LPT1",      "PORT_USB",         "PORT_USB_ALTERA",   "PORT_USB_XILINX", "PORT_USB_AMONTEC",
      "PORT_USB_ANALOG_DEV", "PORT_USB_SPECDIG", "OMVYRE_PORT_USB", "OMVYRE_PORT_USB2", "LED",
      "SelLED",         "LatchLED",         "SelLatchLED",       "7SegLEDBox",      "7SegLEDSegs",
      "BarGraphLEDbox", "SelBarGraphLEDbox", "BarGraphLEDsegs",  "DIPswitchBox",    "SelDIPswitchBox",
      "DIPswitches",    "Toggle",           "SelToggle",         "Momentary",       "SelMomentary",
      "Multi",          "SelMulti",         "ThumbWheel",        "SelThumbWheel"};
  static_assert(std::size(kNames) == 29);
  for (const char* pName : kNames) {
    SCOPED_TRACE(pName);
    EXPECT_FALSE(Sheet(pName).IsEmpty());
  }
}

// Every combination of zoom, undefined flag and colour is checked on the plain, selected and
// latched LED sheets.
TEST(CanvasBitmaps, LedSpritesAreDrawnInEveryColourAndState) {
  for (int nZoom : kZooms)
    for (int bUndefined : {0, 1})
      for (int nColor = kMinObjectColor; nColor <= kMaxObjectColor; ++nColor) {
        SCOPED_TRACE("zoom " + std::to_string(nZoom) + " colour " + std::to_string(nColor) +
                     (bUndefined ? " undefined" : ""));
        // A fresh LED each round, with only colour and undefined set, so no state carries over
        // between combinations.
        CScanLED led;
        led.m_nColor = nColor;
        led.m_bUndefined = bUndefined;
        for (const char* pSheet : {"LED", "SelLED", "LatchLED", "SelLatchLED"}) {
          // On and off sprites must both be drawn, and on each sheet they must differ.
          ExpectSprite(pSheet, led.GetOnSpriteRect(nZoom));
          ExpectSprite(pSheet, led.GetOffSpriteRect(nZoom));
          ExpectStatesDiffer(pSheet, led.GetOnSpriteRect(nZoom), led.GetOffSpriteRect(nZoom));
        }
        // The same rectangle must look different on the selected sheet, so a selected LED is
        // visible as such.
        EXPECT_FALSE(SamePicture("LED", led.GetOnSpriteRect(nZoom), "SelLED", led.GetOnSpriteRect(nZoom)));
        // Likewise a latched LED must not look like a plain one.
        EXPECT_FALSE(SamePicture("LED", led.GetOnSpriteRect(nZoom), "LatchLED", led.GetOnSpriteRect(nZoom)));

        // The power LED gets only a colour; its on and off sprites need to be drawn but are not
        // required to differ.
        CScanPowerLED power;
        power.m_nColor = nColor;
        for (const char* pSheet : {"LED", "SelLED"}) {
          ExpectSprite(pSheet, power.GetOnSpriteRect(nZoom));
          ExpectSprite(pSheet, power.GetOffSpriteRect(nZoom));
        }
      }
}

// Toggle sprites are checked on the toggle and momentary sheets, plain and selected, for every
// zoom, undefined flag and colour.
TEST(CanvasBitmaps, SwitchSpritesAreDrawnInEveryColourAndState) {
  for (int nZoom : kZooms)
    for (int bUndefined : {0, 1})
      for (int nColor = kMinObjectColor; nColor <= kMaxObjectColor; ++nColor) {
        SCOPED_TRACE("zoom " + std::to_string(nZoom) + " colour " + std::to_string(nColor) +
                     (bUndefined ? " undefined" : ""));
        CScanToggle toggle;
        toggle.m_nColor = nColor;
        toggle.m_bUndefined = bUndefined;
        for (const char* pSheet : {"Toggle", "SelToggle", "Momentary", "SelMomentary"}) {
          ExpectSprite(pSheet, toggle.GetOnSpriteRect(nZoom));
          ExpectSprite(pSheet, toggle.GetOffSpriteRect(nZoom));
          ExpectStatesDiffer(pSheet, toggle.GetOnSpriteRect(nZoom), toggle.GetOffSpriteRect(nZoom));
        }
        // Multi objects get the same checks on their own two sheets.
        CScanMulti multi;
        multi.m_nColor = nColor;
        multi.m_bUndefined = bUndefined;
        for (const char* pSheet : {"Multi", "SelMulti"}) {
          ExpectSprite(pSheet, multi.GetOnSpriteRect(nZoom));
          ExpectSprite(pSheet, multi.GetOffSpriteRect(nZoom));
          ExpectStatesDiffer(pSheet, multi.GetOnSpriteRect(nZoom), multi.GetOffSpriteRect(nZoom));
        }
      }
}

// Seven-segment and hexadecimal display sprites, per zoom.
TEST(CanvasBitmaps, SevenSegmentAndHexSpritesAreDrawn) {
  for (int nZoom : kZooms) {
    SCOPED_TRACE("zoom " + std::to_string(nZoom));
    CScan7SegLED display;
    // The body rectangle depends on the selected flag but both come from the one box sheet; the
    // two must differ.
    for (bool bSelected : {false, true}) ExpectSprite("7SegLEDBox", display.GetBodySpriteRect(nZoom, bSelected));
    EXPECT_FALSE(SamePicture("7SegLEDBox", display.GetBodySpriteRect(nZoom, false), "7SegLEDBox",
                             display.GetBodySpriteRect(nZoom, true)));
    // All segments dark, then all lit through the invert flag.
    for (int bInvert : {0, 1}) {
      // With invert clear the segments draw dark, with it set they draw lit, so both segment
      // pictures are checked.
      display.m_bInvert = bInvert;
      for (const CRect& rc : display.GetSegmentSpriteRects(nZoom)) ExpectSprite("7SegLEDSegs", rc);
    }
    // Invert is cleared again so that dark holds the segments' default states and lit is reached
    // only through the segment states.
    display.m_bInvert = 0;
    const auto dark = display.GetSegmentSpriteRects(nZoom);
    for (auto& segment : display.m_aSegments) segment.m_nState = 1;
    const auto lit = display.GetSegmentSpriteRects(nZoom);
    // Segment n lit is compared with segment n dark, pairing by position in the two lists.
    for (std::size_t n = 0; n < lit.size(); ++n) ExpectStatesDiffer("7SegLEDSegs", lit[n], dark[n]);

    CScanHex7SegLED hex;
    ExpectSprite("7SegLEDBox", hex.GetBodySpriteRect(nZoom, true));
    for (int nValue = 0; nValue < 16; ++nValue) {
      // Bit n takes bit n of the value: for 10 (binary 1010) bits 1 and 3 are 1, bits 0 and 2 are
      // 0.
      for (int n = 0; n < CScanHex7SegLED::kBits; ++n) hex.m_aBits[static_cast<std::size_t>(n)].m_nState = (nValue >> n) & 1;
      // The segment rectangles follow the bits only after this call turns them into segment
      // states.
      hex.UpdateSegmentsFromBits();
      for (const CRect& rc : hex.GetSegmentSpriteRects(nZoom)) ExpectSprite("7SegLEDSegs", rc);
    }
  }
}

// Bar graph body and bars, per zoom, every bar in every colour.
TEST(CanvasBitmaps, BarGraphSpritesAreDrawnForEveryBarColourAndState) {
  for (int nZoom : kZooms) {
    SCOPED_TRACE("zoom " + std::to_string(nZoom));
    CScanBarGraphLED bar;
    ExpectSprite("BarGraphLEDbox", bar.GetBodySpriteRect(nZoom));
    ExpectSprite("SelBarGraphLEDbox", bar.GetBodySpriteRect(nZoom));
    // One body rectangle serves both box sheets; selected must look different.
    EXPECT_FALSE(SamePicture("BarGraphLEDbox", bar.GetBodySpriteRect(nZoom), "SelBarGraphLEDbox",
                             bar.GetBodySpriteRect(nZoom)));
    for (int nColor = kMinObjectColor; nColor <= kMaxObjectColor; ++nColor)
      for (int n = 0; n < CScanBarGraphLED::kBars; ++n) {
        // A reference to the bar's state, so one bar is turned dark then lit; it stays lit
        // afterwards and is reset to 0 at the start of its next colour.
        auto& state = bar.m_aBars[static_cast<std::size_t>(n)].m_nState;
        state = 0;
        const CRect dark = bar.GetBarSpriteRect(nZoom, nColor, n);
        state = 1;
        const CRect lit = bar.GetBarSpriteRect(nZoom, nColor, n);
        ExpectSprite("BarGraphLEDsegs", dark);
        ExpectSprite("BarGraphLEDsegs", lit);
        ExpectStatesDiffer("BarGraphLEDsegs", lit, dark);
      }
  }
}

// DIP switch body on both box sheets, and every position in both settings.
TEST(CanvasBitmaps, DipSwitchSpritesAreDrawnInBothPositions) {
  for (int nZoom : kZooms) {
    SCOPED_TRACE("zoom " + std::to_string(nZoom));
    CScanDIPswitch dip;
    ExpectSprite("DIPswitchBox", dip.GetBodySpriteRect(nZoom));
    ExpectSprite("SelDIPswitchBox", dip.GetBodySpriteRect(nZoom));
    // Positions as constructed give the off rectangles; setting every state to 1 then gives on,
    // paired by index.
    const auto off = dip.GetPositionSpriteRects(nZoom);
    for (auto& position : dip.m_aPositions) position.m_nState = 1;
    const auto on = dip.GetPositionSpriteRects(nZoom);
    for (std::size_t n = 0; n < on.size(); ++n) {
      ExpectSprite("DIPswitches", off[n]);
      ExpectSprite("DIPswitches", on[n]);
      ExpectStatesDiffer("DIPswitches", on[n], off[n]);
    }
  }
}

// The three thumbwheel bodies must differ pairwise, and every digit from 0 to kMaxValue must be
// drawn on both sheets and differ between them.
TEST(CanvasBitmaps, ThumbWheelBodiesAndEveryDigitAreDrawn) {
  for (int nZoom : kZooms) {
    SCOPED_TRACE("zoom " + std::to_string(nZoom));
    CScanThumbWheel wheel;
    const CRect bodies[] = {wheel.GetBodySpriteRect(nZoom), wheel.GetBodySpriteRect1(nZoom),
                            wheel.GetBodySpriteRect2(nZoom)};
    for (const CRect& rc : bodies) ExpectSprite("ThumbWheel", rc);
    ExpectStatesDiffer("ThumbWheel", bodies[0], bodies[1]);
    ExpectStatesDiffer("ThumbWheel", bodies[0], bodies[2]);
    ExpectStatesDiffer("ThumbWheel", bodies[1], bodies[2]);
    std::vector<CRect> digits;
    for (int v = 0; v <= CScanThumbWheel::kMaxValue; ++v) {
      wheel.m_nValue = v;
      // Each digit's rectangle is kept so that all digits can then be compared with each other.
      digits.push_back(wheel.GetDigitSpriteRect(nZoom));
      ExpectSprite("ThumbWheel", digits.back());
      ExpectSprite("SelThumbWheel", digits.back());
      EXPECT_FALSE(SamePicture("ThumbWheel", digits.back(), "SelThumbWheel", digits.back())) << "digit " << v;
    }
    // Every digit must read as itself.
    for (std::size_t a = 0; a < digits.size(); ++a)
      for (std::size_t b = a + 1; b < digits.size(); ++b)
        EXPECT_FALSE(SamePicture("ThumbWheel", digits[a], "ThumbWheel", digits[b])) << "digits " << a << " and " << b;
  }
}

// Port icon rectangles come from the location file in TEST_DATA_DIR, read at each zoom.
TEST(CanvasBitmaps, PortIconsMatchTheShippedLocationFiles) {
  for (int nZoom : kZooms) {
    SCOPED_TRACE("zoom " + std::to_string(nZoom));
    CPodUsbPort port;
    port.m_nZoom = nZoom;
    // The trailing slash is included because the program folder is used as a prefix.
    port.m_strProgramDir = std::string(TEST_DATA_DIR) + "/";
    port.ReadPortLocationFile();
    // An empty icon rectangle means the location file gave nothing for this zoom.
    ASSERT_FALSE(port.m_rcIcon.IsRectEmpty());
    for (const char* pSheet : {"OMVYRE_PORT_USB", "OMVYRE_PORT_USB2"}) {
      ExpectSprite(pSheet, port.m_rcIcon);
      ExpectSprite(pSheet, port.m_rcIconSelected);
      // Plain and selected icons share a sheet and must differ.
      ExpectStatesDiffer(pSheet, port.m_rcIcon, port.m_rcIconSelected);
    }
    // The two pod kinds must be told apart on the canvas.
    EXPECT_FALSE(SamePicture("OMVYRE_PORT_USB", port.m_rcIcon, "OMVYRE_PORT_USB2", port.m_rcIcon));
  }
}

// Drawn alone, each zoom's pictures leave everything outside their own sprite
// rectangles white: nothing of one zoom shows in another zoom's sprite.
TEST(CanvasBitmaps, EachZoomsPicturesStayInsideTheirOwnSprites) {
  // Sheets are drawn with only this zoom's pictures, so any colour outside their rectangles came
  // from a picture reaching past its sprite.
  for (int nZoom : kZooms)
    for (const CanvasSheet& sheet : DrawCanvasSheets(nZoom)) {
      SCOPED_TRACE(sheet.strName + " zoom " + std::to_string(nZoom));
      // Each picture drawn must belong to the requested zoom.
      for (const CanvasPicture& picture : sheet.pictures) ASSERT_EQ(nZoom, picture.nZoom);
      int nStray = 0;
      std::string strFirst;
      for (int y = 0; y < sheet.surface.Height(); ++y)
        for (int x = 0; x < sheet.surface.Width(); ++x) {
          if (sheet.surface.GetPixel(x, y) == kUnused) continue;
          bool bInside = false;
          // A pixel is inside if any picture's rectangle contains it.
          for (const CanvasPicture& picture : sheet.pictures) bInside |= picture.rc.PtInRect(CPoint{x, y});
          if (bInside) continue;
          // Every stray pixel is counted, but only the first one's position is kept for the
          // message.
          if (nStray++ == 0) strFirst = std::to_string(x) + "," + std::to_string(y);
        }
      EXPECT_EQ(0, nStray) << "stray pixels, the first at " << strFirst;
    }
}

// The shipped sheets are the generator's, byte for byte.
TEST(CanvasBitmaps, ShippedSheetsAreWhatTheGeneratorDraws) {
  // Drawn with no zoom given, the sheets are the full shipped set, 29 of them as in the loading
  // test.
  const std::vector<CanvasSheet> sheets = DrawCanvasSheets();
  ASSERT_EQ(29u, sheets.size());
  for (const CanvasSheet& sheet : sheets) {
    SCOPED_TRACE(sheet.strName);
    std::string strShipped;
    // The shipped file is read whole, bounded by kMaxBitmapFileBytes, and compared byte for byte
    // with the encoded drawing.
    ASSERT_TRUE(ReadWholeFile(std::string(TEST_DATA_DIR) + "/Bitmaps/" + sheet.strName + ".bmp", strShipped,
                              kMaxBitmapFileBytes));
    const std::vector<std::uint8_t> drawn = EncodeBitmap(sheet.surface);
    EXPECT_TRUE(strShipped == std::string(drawn.begin(), drawn.end())) << "rerun tools/GenerateBitmaps";
  }
}

// The main toolbar strip is 26 glyphs of 16 by 15 pixels laid side by side.
TEST(CanvasBitmaps, ToolbarStripHoldsOneGlyphPerButton) {
  // New ... Zoom Smaller on the main toolbar, separators not counted.
  constexpr int kButtons = 26;
  const CDrawSurface& strip = Sheet("Toolbar");
  ASSERT_EQ(16 * kButtons, strip.Width());
  ASSERT_EQ(15, strip.Height());
  // The top-left pixel gives the face colour; a glyph counts as drawn if any pixel in its 16-pixel
  // column differs, e.g. button 3 spans x 48 to 63.
  const COLORREF face = strip.GetPixel(0, 0);
  for (int n = 0; n < kButtons; ++n) {
    bool bDrawn = false;
    for (int y = 0; y < 15 && !bDrawn; ++y)
      for (int x = 16 * n; x < 16 * n + 16 && !bDrawn; ++x) bDrawn = strip.GetPixel(x, y) != face;
    EXPECT_TRUE(bDrawn) << "button " << n;
  }
}

// Each toolbar resource's strip must hold one glyph per real button, each drawn and unlike every
// other.
TEST(CanvasBitmaps, EveryToolbarHasADistinctGlyphForEachButton) {
  for (const ToolbarResource& toolbar : AllToolbars()) {
    SCOPED_TRACE(toolbar.resourceId);
    std::string strFile = ToolbarBitmapFile(toolbar.resourceId);
    ASSERT_EQ(0u, strFile.find("Bitmaps/"));
    // Drops the eight characters of "Bitmaps/" and the last four, the extension:
    // "Bitmaps/Toolbar.bmp" (19 characters) gives substr(8, 7), "Toolbar".
    strFile = strFile.substr(8, strFile.size() - 8 - 4);
    const CDrawSurface& strip = Sheet(strFile);
    ASSERT_FALSE(strip.IsEmpty()) << strFile << " did not load";
    int nButtons = 0;
    // Entries with id 0 are separators and have no glyph; the bool adds 0 or 1.
    for (const ToolbarButton& button : toolbar.buttons) nButtons += button.id != 0;
    const int w = toolbar.buttonWidth, h = toolbar.buttonHeight;
    // The strip's width must be exactly one button width per real button.
    ASSERT_EQ(w * nButtons, strip.Width());
    ASSERT_EQ(h, strip.Height());
    const COLORREF face = strip.GetPixel(0, 0);
    for (int n = 0; n < nButtons; ++n) {
      // Glyph n covers x from n*w up to (n+1)*w, the full strip height.
      const CRect glyph{n * w, 0, (n + 1) * w, h};
      // The window sees through the colour of each glyph's top-left pixel.
      EXPECT_EQ(face, strip.GetPixel(glyph.left, 0)) << "button " << n;
      bool bDrawn = false;
      for (int y = 0; y < h && !bDrawn; ++y)
        for (int x = glyph.left; x < glyph.right && !bDrawn; ++x) bDrawn = strip.GetPixel(x, y) != face;
      EXPECT_TRUE(bDrawn) << "button " << n;
      // Each glyph is compared with every earlier one, so n glyphs take n(n-1)/2 comparisons in
      // all.
      for (int m = 0; m < n; ++m)
        EXPECT_FALSE(SamePicture(strFile, glyph, strFile, CRect{m * w, 0, (m + 1) * w, h}))
            << "buttons " << m << " and " << n << " look the same";
    }
  }
}

}  // namespace canvas_bitmaps_test
}  // namespace tavrin
