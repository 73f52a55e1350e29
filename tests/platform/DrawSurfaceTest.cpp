/*
 * Tests for CDrawSurface, a grid of opaque pixels drawn through a clip rectangle. Picture turns a
 * surface into rows of letters, one per colour, so each expected result reads as what was drawn.
 * The tests cover the pixel format, filled and framed rectangles, stretched and plain copies
 * (including copies within one surface), wide and clipped lines, polylines, and text. Text goes
 * through an installed ITextService, or through CFixedTextService when none is installed.
 */
#include "platform/DrawSurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tavrin {
namespace draw_surface_test {

// A new surface reads as 0, the same value as RGB(0, 0, 0), so unpainted pixels show as '.'.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kA = RGB(10, 20, 30);
constexpr COLORREF kB = RGB(40, 50, 60);
constexpr COLORREF kC = RGB(70, 80, 90);
constexpr COLORREF kD = RGB(100, 110, 120);

// The surface as rows of letters, so a picture reads as what was drawn.
std::vector<std::string> Picture(const CDrawSurface& surface) {
  std::vector<std::string> rows;
  for (int y = 0; y < surface.Height(); ++y) {
    std::string row;
    for (int x = 0; x < surface.Width(); ++x) {
      switch (surface.GetPixel(x, y)) {
        case kBlack: row += '.'; break;
        case kRed: row += 'R'; break;
        case kA: row += 'A'; break;
        case kB: row += 'B'; break;
        case kC: row += 'C'; break;
        case kD: row += 'D'; break;
        default: row += '?'; break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::string>;

// A B
// C D
CDrawSurface Quad() {
  CDrawSurface src(2, 2);
  src.SetPixel(0, 0, kA);
  src.SetPixel(1, 0, kB);
  src.SetPixel(0, 1, kC);
  src.SetPixel(1, 1, kD);
  return src;
}

TEST(DrawSurface, PixelsAreOpaqueRgbOfTheColorRef) {
  // The pixel holds an alpha of 0xFF above red, green and blue.
  EXPECT_EQ(ToPixel(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
  EXPECT_EQ(ToColorRef(0xFF123456u), RGB(0x12, 0x34, 0x56));

  CDrawSurface surface(3, 2, RGB(0x12, 0x34, 0x56));
  // Index 5 of a 3 by 2 surface is x 2, y 1 (1 * 3 + 2), so the pixels are stored row by row.
  EXPECT_EQ(surface.Bits()[5], 0xFF123456u);
  // Reading outside the surface, on either side, gives 0.
  EXPECT_EQ(surface.GetPixel(3, 0), 0u);
  EXPECT_EQ(surface.GetPixel(-1, 0), 0u);
}

TEST(DrawSurface, FillStaysInsideClipAndSurface) {
  CDrawSurface surface(8, 6);
  surface.SetClip(CRect{2, 1, 100, 5});
  // The clip is cut to the surface: a right edge of 100 becomes 8.
  EXPECT_EQ(surface.Clip(), (CRect{2, 1, 8, 5}));
  // Inside the clip, this fill covers x 2 to 4 and y 1 to 2: the two rows of "RRR" below.
  surface.FillRect(CRect{-3, -3, 5, 3}, kRed);
  surface.FillRect(CRect{6, 0, 4, 6}, kRed);  // inverted: nothing
  // SetPixel honours the clip: x 1 is left of it, while (7, 4) lies inside it.
  surface.SetPixel(1, 4, kRed);               // outside the clip
  surface.SetPixel(7, 4, kRed);
  EXPECT_EQ(Picture(surface), (Rows{
                                  "........",
                                  "..RRR...",
                                  "..RRR...",
                                  "........",
                                  ".......R",
                                  "........",
                              }));

  surface.ResetClip();
  // The full int span is filled without overflow: the whole of row 0.
  surface.FillRect(CRect{INT_MIN, INT_MIN, INT_MAX, 1}, kA);
  EXPECT_EQ(Picture(surface)[0], "AAAAAAAA");

  // Resizing drops the content and the clip.
  surface.SetClip(CRect{0, 0, 1, 1});
  // Resize fills every pixel with the given colour and resets the clip to the whole surface.
  EXPECT_TRUE(surface.Resize(3, 2, kB));
  EXPECT_EQ(surface.Clip(), (CRect{0, 0, 3, 2}));
  EXPECT_EQ(Picture(surface), (Rows{"BBB", "BBB"}));

  // Pixels past the limit are refused before any is allocated; the surface is
  // left empty, and drawing on it does nothing.
  EXPECT_FALSE(surface.Resize(INT_MAX, INT_MAX, kB));
  // 16384 × 8193 = 134,234,112 pixels, one row more than 2^27, and this is refused.
  EXPECT_FALSE(surface.Resize(1 << 14, (1 << 13) + 1, kB));
  EXPECT_TRUE(surface.IsEmpty());
  EXPECT_EQ(surface.Clip(), (CRect{}));
  surface.FillRect(CRect{0, 0, 10, 10}, kRed);
  EXPECT_EQ(0u, surface.GetPixel(0, 0));
}

TEST(DrawSurface, FrameHasItsThicknessInsideTheRect) {
  struct Case {
    int thickness;
    Rows expected;
  };
  // The frame lies inside {0, 0, 6, 5}, so row 5 is never drawn. At thickness 2, the hole is 6 - 4
  // = 2 wide and 5 - 4 = 1 high.
  const Case cases[] = {
      {1, {"RRRRRR", "R....R", "R....R", "R....R", "RRRRRR", "......"}},
      {2, {"RRRRRR", "RRRRRR", "RR..RR", "RRRRRR", "RRRRRR", "......"}},
      // Wider than half the rect: the frame closes into a fill.
      {4, {"RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR", "......"}},
      {0, {"......", "......", "......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thickness);
    CDrawSurface surface(6, 6);
    surface.FrameRect(CRect{0, 0, 6, 5}, kRed, c.thickness);
    EXPECT_EQ(Picture(surface), c.expected);
  }
}

TEST(DrawSurface, BltCopiesStretchesAndClips) {
  struct Case {
    const char* what;
    CRect dst;
    CRect src;
    Rows expected;
  };
  // Copies sample at pixel centres. When 2 source pixels shrink to 1 destination pixel, the centre
  // 0.5 maps to source 1.0, which is D. When the source reaches outside the bitmap, the part
  // inside it lands where it would in the full copy.
  const Case cases[] = {
      {"same size", {1, 1, 3, 3}, {0, 0, 2, 2}, {"....", ".AB.", ".CD.", "...."}},
      {"stretched", {0, 0, 4, 4}, {0, 0, 2, 2}, {"AABB", "AABB", "CCDD", "CCDD"}},
      {"shrunk, sampled at pixel centres", {0, 0, 1, 1}, {0, 0, 2, 2},
       {"D...", "....", "....", "...."}},
      {"negative origin", {-1, -1, 1, 1}, {0, 0, 2, 2}, {"D...", "....", "....", "...."}},
      {"past right and bottom", {3, 3, 5, 5}, {0, 0, 2, 2}, {"....", "....", "....", "...A"}},
      // Clipping keeps the scale: only the bottom-right quarter of the stretch shows.
      {"stretched from off the surface", {-2, -2, 2, 2}, {0, 0, 2, 2},
       {"DD..", "DD..", "....", "...."}},
      {"source past the bitmap", {0, 0, 2, 2}, {1, 1, 3, 3}, {"D...", "....", "....", "...."}},
      {"source before the bitmap", {0, 0, 2, 2}, {-1, -1, 1, 1}, {"....", ".A..", "....", "...."}},
      {"stretched source half outside", {0, 0, 4, 4}, {1, 0, 3, 2},
       {"BB..", "BB..", "DD..", "DD.."}},
      {"source wholly outside", {0, 0, 2, 2}, {5, 5, 7, 7}, {"....", "....", "....", "...."}},
      {"empty destination", {2, 2, 2, 4}, {0, 0, 2, 2}, {"....", "....", "....", "...."}},
      {"inverted source", {0, 0, 2, 2}, {2, 2, 0, 0}, {"....", "....", "....", "...."}},
      {"far outside the int range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 2, 2},
       {"DDDD", "DDDD", "DDDD", "DDDD"}},
  };
  const CDrawSurface src = Quad();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawSurface surface(4, 4);
    surface.Blt(c.dst, src, c.src);
    EXPECT_EQ(Picture(surface), c.expected);
  }
}

TEST(DrawSurface, BltHonoursTheClip) {
  CDrawSurface surface(4, 4);
  surface.SetClip(CRect{1, 0, 3, 4});
  // The 4 by 4 stretch gives columns AABB, and the clip keeps only columns 1 and 2: "AB".
  surface.Blt(CRect{0, 0, 4, 4}, Quad(), CRect{0, 0, 2, 2});
  EXPECT_EQ(Picture(surface), (Rows{".AB.", ".AB.", ".CD.", ".CD."}));
}

TEST(DrawSurface, BltFastCopiesWithoutStretching) {
  CDrawSurface surface(4, 3);
  // From x = -1, only source column 1 (B over D) lands, at x 0. The next copy puts A at x 3 and
  // its B off the surface.
  surface.BltFast(-1, 1, Quad(), CRect{0, 0, 2, 2});
  surface.BltFast(3, 0, Quad(), CRect{0, 0, 2, 1});
  surface.BltFast(INT_MAX, INT_MAX, Quad(), CRect{0, 0, 2, 2});
  // Source pixel (0, 0) would land at x = -INT_MIN, far off the surface, so nothing shows.
  surface.BltFast(0, 0, Quad(), CRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(Picture(surface), (Rows{"...A", "B...", "D..."}));
}

TEST(DrawSurface, BltWithinOneSurfaceReadsTheOldPixels) {
  CDrawSurface surface(4, 4);
  surface.FillRect(CRect{0, 0, 4, 1}, kA);
  surface.FillRect(CRect{0, 1, 4, 2}, kB);
  surface.FillRect(CRect{0, 2, 4, 3}, kC);
  surface.SetPixel(1, 3, kD);
  // Scrolling down by a row: copying in place row by row would repeat A all the way.
  surface.Blt(CRect{0, 1, 4, 4}, surface, CRect{0, 0, 4, 3});
  EXPECT_EQ(Picture(surface), (Rows{"AAAA", "AAAA", "BBBB", "CCCC"}));

  // A stretch in place: columns 2 and 3 must still see the D that column 1 overwrites.
  surface.SetPixel(1, 3, kD);
  surface.Blt(CRect{0, 3, 4, 4}, surface, CRect{0, 3, 2, 4});
  EXPECT_EQ(Picture(surface)[3], "CCDD");
}

TEST(DrawSurface, LinesIncludeBothEndsAndClip) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1, width;
    Rows expected;
  };
  // Both end points are drawn. Reversing the ends picks different pixels at the half-way ties. An
  // odd pen is centred on the line; an even pen reaches one pixel further right and down.
  const Case cases[] = {
      {"shallow", 0, 0, 4, 2, 1, {"R....", ".RR..", "...RR", ".....", "....."}},
      {"shallow reversed", 4, 2, 0, 0, 1, {"RR...", "..RR.", "....R", ".....", "....."}},
      {"steep", 1, 0, 2, 4, 1, {".R...", ".R...", "..R..", "..R..", "..R.."}},
      {"single point", 2, 2, 2, 2, 1, {".....", ".....", "..R..", ".....", "....."}},
      {"wide pen", 1, 2, 3, 2, 3, {".....", "RRRRR", "RRRRR", "RRRRR", "....."}},
      {"even pen reaches right and down", 0, 0, 0, 2, 2,
       {"RR...", "RR...", "RR...", "RR...", "....."}},
      {"wide diagonal", 0, 0, 4, 4, 2, {"RR...", "RRR..", ".RRR.", "..RRR", "...RR"}},
      {"from far outside", -1000000000, 3, 1000000000, 3, 1,
       {".....", ".....", ".....", "RRRRR", "....."}},
      {"across the int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1,
       {"R....", ".R...", "..R..", "...R.", "....R"}},
      {"wide across the int range", INT_MAX, 4 - INT_MAX, 4 - INT_MAX, INT_MAX, 3,
       {"..RRR", ".RRRR", "RRRRR", "RRRR.", "RRR.."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawSurface surface(5, 5);
    surface.Line(c.x0, c.y0, c.x1, c.y1, kRed, c.width);
    EXPECT_EQ(Picture(surface), c.expected);
  }

  CDrawSurface clipped(5, 5);
  clipped.SetClip(CRect{1, 1, 4, 4});
  clipped.Line(0, 2, 4, 2, kRed, 1);
  // The 3-wide pen covers x 1 to 3, and the clip cuts it back to the same columns.
  clipped.Line(2, 0, 2, 4, kRed, 3);
  EXPECT_EQ(Picture(clipped), (Rows{".....", ".RRR.", ".RRR.", ".RRR.", "....."}));
}

TEST(DrawSurface, PolylineJoinsItsSegments) {
  CDrawSurface surface(4, 4);
  surface.Polyline({{0, 0}, {3, 0}, {3, 3}, {1, 3}}, kRed);
  // A lone point draws no segment, so no A appears at (1, 1).
  surface.Polyline({{1, 1}}, kA);  // one point draws no segment
  EXPECT_EQ(Picture(surface), (Rows{"RRRR", "...R", "...R", ".RRR"}));
}

// Measures 100 pixels per character at a height of 7, and records the last text and clip it was
// asked to draw.
class CRecordingTextService : public ITextService {
 public:
  CSize TextExtent(const LOGFONT&, std::string_view text) override {
    return CSize{static_cast<int>(text.size()) * 100, 7};
  }
  void DrawText(CDrawSurface&, int, int, const LOGFONT&, COLORREF, std::string_view text,
                const CRect& clip) override {
    m_strText = std::string(text);
    m_rcClip = clip;
  }
  std::string m_strText;
  CRect m_rcClip;
};

TEST(DrawSurface, TextGoesThroughTheInstalledService) {
  LOGFONT font;
  font.lfHeight = -13;
  CDrawSurface surface(20, 20);
  CRecordingTextService recorder;
  SetTextService(&recorder);
  surface.SetClip(CRect{1, 2, 3, 4});
  // The text service receives the surface's current clip.
  surface.DrawText(0, 0, font, kRed, "xy");
  EXPECT_EQ(surface.TextExtent(font, "xy"), (CSize{200, 7}));
  SetTextService(nullptr);

  EXPECT_EQ(recorder.m_strText, "xy");
  EXPECT_EQ(recorder.m_rcClip, (CRect{1, 2, 3, 4}));
  // With nullptr installed, the fixed service measures again: "xy" at height 13 is 2 cells of 13 /
  // 2 = 6 pixels each, so 12 wide and 13 high.
  EXPECT_EQ(surface.TextExtent(font, "xy"), (CSize{12, 13}));
}

TEST(FixedTextService, ExtentIsHalfHeightCellsTimesCharacters) {
  struct Case {
    int lfHeight;
    const char* text;
    CSize expected;
  };
  const Case cases[] = {
      {-13, "abc", {18, 13}},
      {-13, "", {0, 13}},
      {16, "ab", {12, 12}},  // a cell height: three quarters of it are the characters
      {0, "a", {6, 13}},     // no height given: the default size
      {-1, "abcd", {4, 1}},  // cells never narrower than a pixel
  };
  CFixedTextService service;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lfHeight);
    LOGFONT font;
    font.lfHeight = c.lfHeight;
    EXPECT_EQ(service.TextExtent(font, c.text), c.expected);
  }
}

TEST(FixedTextService, DrawsABoxInsideEachNonBlankCell) {
  LOGFONT font;
  // At a width of 0, the boxes draw nothing.
  font.lfHeight = -5;  // cells of 2 x 5, boxes of 0 x 3: nothing shows
  CDrawSurface tiny(6, 6);
  tiny.DrawText(0, 0, font, kRed, "ab");
  EXPECT_EQ(Picture(tiny)[2], "......");

  font.lfHeight = -6;  // cells of 3 x 6, boxes of 1 x 4
  CDrawSurface surface(10, 7);
  surface.SetClip(CRect{0, 0, 9, 4});
  // a cell starting off the surface, a blank left empty, c just past the clip.
  surface.DrawText(-1, 0, font, kRed, "ab cd");
  EXPECT_EQ(Picture(surface), (Rows{
                                  "..........",
                                  "R..R......",
                                  "R..R......",
                                  "R..R......",
                                  "..........",
                                  "..........",
                                  "..........",
                              }));
}

}  // namespace draw_surface_test
}  // namespace tavrin
