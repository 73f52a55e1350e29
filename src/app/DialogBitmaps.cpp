/*
 * Draws the dialog pictures in code on surfaces that start in the dialog face colour. Paint blends
 * one colour over each pixel by the share of 16 sample points that a shape's inside test accepts;
 * successive Paint calls stack, so later layers sit on top. Words come from a stroke font whose
 * polylines are thickened by distance to their segments, which gives round ends. Icons come from
 * triangles, discs, rectangles and thick lines. The table pairs each file name with a resource id:
 * FindDialogBitmap looks a picture up by file, and DrawDialogBitmap switches on the id to pick its
 * drawer.
 */
#include "app/DialogBitmaps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace tavrin {

namespace {

// The dialogs' face, so that a picture reads as drawn on the dialog.
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kPassGreen = RGB(0, 150, 40);
constexpr COLORREF kFailRed = RGB(210, 20, 20);
constexpr COLORREF kPromptBlue = RGB(20, 60, 210);
constexpr COLORREF kWarningYellow = RGB(252, 204, 20);
constexpr COLORREF kWarningEdge = RGB(110, 80, 0);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kErrorRim = RGB(120, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kChipBody = RGB(45, 48, 58);
constexpr COLORREF kChipPin = RGB(190, 192, 200);
constexpr COLORREF kScanPath = RGB(60, 220, 90);

constexpr double kPi = 3.14159265358979323846;

// Glyph units while a glyph is defined; pixels once DrawWord has scaled and shifted it.
struct Pt {
  double x, y;
};
using Stroke = std::vector<Pt>;

// Appends the points of an elliptic arc from angle a0 to a1 (degrees, y down, so
// 90 is the bottom) in steps of at most 10 degrees.
void Arc(Stroke& s, double cx, double cy, double rx, double ry, double a0, double a1) {
  // One step per started 10 degrees: -90 to 90 gives n = 18 and 19 points, both ends included.
  // Equal angles still give n = 1 (two identical points), and a1 below a0 walks the arc backwards.
  const int n = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / 10.0)));
  for (int i = 0; i <= n; ++i) {
    const double a = (a0 + (a1 - a0) * i / n) * kPi / 180.0;
    s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
}

// The same arc as a stroke of its own, for glyphs that are a single closed curve.
Stroke ArcStroke(double cx, double cy, double rx, double ry, double a0, double a1) {
  Stroke s;
  Arc(s, cx, cy, rx, ry, a0, a1);
  return s;
}

// A bold sans letter drawn with round-ended strokes, in units where the capitals
// stand 10 high on the baseline y = 10, small letters reach up to y = 3 and
// descenders down to y = 13.
struct Glyph {
  // The ink's own width; the pen advances by this plus the stroke thickness and the spacing, so
  // 'I' and ':' (width 0) still move it 3.4 units.
  double width;
  std::vector<Stroke> strokes;
};

// Stroke thickness in glyph units; its half is the distance a pixel may lie from a segment and
// still take ink.
constexpr double kStrokeUnits = 1.9;
constexpr double kSpacingUnits = 1.5;

const std::map<char, Glyph>& Glyphs() {
  // Filled once by the lambda on first use; later calls return the same map.
  static const std::map<char, Glyph> glyphs = [] {
    std::map<char, Glyph> g;
    {
      // The bowl starts at the top of the stem and runs right to x 3.4. It then takes a half
      // ellipse from -90 (top) round to 90 (bottom, y 5.2) and goes back to the stem.
      Stroke bowl{{0, 0}, {3.4, 0}};
      Arc(bowl, 3.4, 2.6, 2.6, 2.6, -90, 90);
      bowl.push_back({0, 5.2});
      g['P'] = {6.0, {{{0, 10}, {0, 0}}, bowl}};
    }
    g['A'] = {7.4, {{{0, 10}, {3.7, 0}, {7.4, 10}}, {{1.4, 6.6}, {6.0, 6.6}}}};
    {
      Stroke s;
      // -270 is the same point as 90, the upper bowl's bottom at (3.1, 5.1). The lower arc starts
      // at its top, (3.1, 4.9), so the spine joins both arcs in one stroke.
      Arc(s, 3.1, 2.55, 3.1, 2.55, -25, -270);
      Arc(s, 3.1, 7.45, 3.1, 2.55, -90, 155);
      g['S'] = {6.2, {s}};
    }
    g['F'] = {5.4, {{{5.4, 0}, {0, 0}, {0, 10}}, {{0, 4.9}, {4.4, 4.9}}}};
    g['I'] = {0, {{{0, 0}, {0, 10}}}};
    g['L'] = {5.2, {{{0, 0}, {0, 10}, {5.2, 10}}}};
    // The tail runs out to 10.8, below the baseline, so the ellipse plus tail sets the word's
    // bottom edge.
    g['Q'] = {8.0, {ArcStroke(4, 5, 4, 5, 0, 360), {{4.8, 7.4}, {8.0, 10.8}}}};
    {
      Stroke arm{{0, 6.4}};
      Arc(arm, 3.6, 6.4, 3.6, 3.4, 180, 270);
      g['r'] = {3.8, {{{0, 3}, {0, 10}}, arm}};
    }
    g['o'] = {6.4, {ArcStroke(3.2, 6.5, 3.2, 3.5, 0, 360)}};
    {
      Stroke first, second;
      Arc(first, 1.9, 5.2, 1.9, 2.2, 180, 360);
      first.push_back({3.8, 10});
      Arc(second, 5.7, 5.2, 1.9, 2.2, 180, 360);
      second.push_back({7.6, 10});
      g['m'] = {7.6, {{{0, 3}, {0, 10}}, first, second}};
    }
    g['p'] = {6.2, {{{0, 3}, {0, 13}}, ArcStroke(3.1, 6.5, 3.1, 3.5, 0, 360)}};
    {
      Stroke stem{{1.4, 0.6}, {1.4, 8.4}};
      Arc(stem, 3.2, 8.4, 1.8, 1.6, 180, 90);
      stem.push_back({3.9, 10});
      g['t'] = {3.9, {stem, {{0, 3}, {3.7, 3}}}};
    }
    // Single-point strokes; Segments turns each into a zero-length segment, which draws as a round
    // dot of the stroke's radius.
    g[':'] = {0, {{{0, 4.3}}, {{0, 9.6}}}};
    {
      Stroke bowl{{0, 3}, {0, 7.4}};
      Arc(bowl, 2.7, 7.4, 2.7, 2.6, 180, 90);
      Arc(bowl, 2.7, 7.4, 2.7, 2.6, 90, 0);
      g['u'] = {5.4, {bowl, {{5.4, 3}, {5.4, 10}}}};
    }
    {
      Stroke e{{0.1, 6.3}, {6.3, 6.3}};
      // The arc starts just above the bar's right end and runs backwards over the top and the left
      // to 42 degrees, leaving the opening at the lower right.
      Arc(e, 3.2, 6.5, 3.1, 3.5, -3, -318);
      g['e'] = {6.3, {e}};
    }
    g['y'] = {6.2, {{{0, 3}, {3.1, 10}}, {{6.2, 3}, {2.6, 11.6}, {1.9, 12.6}, {0.6, 13}}}};
    return g;
  }();
  return glyphs;
}

struct Segment {
  Pt a, b;
};

// Projects the point onto the segment, clamps the projection to the segment's ends, and measures
// to the point found. For (0,0)-(10,0) and the point (15,3): t = 1.5 clamps to 1, giving 5² + 3² =
// 34. A zero-length segment gives t = 0, which is the distance to its single point.
double DistanceSquared(const Segment& seg, double x, double y) {
  const double dx = seg.b.x - seg.a.x, dy = seg.b.y - seg.a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - seg.a.x) * dx + (y - seg.a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = x - (seg.a.x + t * dx), ey = y - (seg.a.y + t * dy);
  return ex * ex + ey * ey;
}

std::vector<Segment> Segments(const std::vector<Stroke>& strokes) {
  std::vector<Segment> segments;
  for (const Stroke& s : strokes) {
    // Keeps one-point strokes drawable as dots; an empty stroke adds nothing.
    if (s.size() == 1) segments.push_back({s[0], s[0]});
    for (std::size_t i = 1; i < s.size(); ++i) segments.push_back({s[i - 1], s[i]});
  }
  return segments;
}

bool NearAny(const std::vector<Segment>& segments, double x, double y, double r) {
  for (const Segment& seg : segments)
    if (DistanceSquared(seg, x, y) <= r * r) return true;
  return false;
}

// Blends color over every pixel by the share of its 4 by 4 sample points that
// inside(x, y) takes, so edges come out smooth.
template <class Inside>
void Paint(CDrawSurface& s, COLORREF color, Inside inside) {
  constexpr int kSamples = 4;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      int n = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          n += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
      // Pixels the shape misses keep their colour and are not read.
      if (n == 0) continue;
      const COLORREF old = s.GetPixel(x, y);
      constexpr int kAll = kSamples * kSamples;
      // A rounded weighted average. With 8 of 16 samples inside, old 240 and new 0: (240·8 + 0·8 +
      // 8) / 16 = 120.
      auto mix = [n](int a, int b) { return (a * (kAll - n) + b * n + kAll / 2) / kAll; };
      s.SetPixel(x, y, RGB(mix(GetRValue(old), GetRValue(color)), mix(GetGValue(old), GetGValue(color)),
                           mix(GetBValue(old), GetBValue(color))));
    }
}

// The word in bold letters capPx high, with a margin of two pixels round the ink.
CDrawSurface DrawWord(std::string_view word, double capPx, COLORREF ink) {
  // Capitals are 10 units high, so 44 px capitals give 4.4 px per unit.
  const double unit = capPx / 10.0;
  std::vector<Stroke> strokes;
  double pen = 0;
  for (char ch : word) {
    auto it = Glyphs().find(ch);
    // A character without a glyph is dropped without advancing the pen, so it leaves no gap.
    if (it == Glyphs().end()) continue;
    // The stroke is taken by value, so the shared glyph table stays unscaled.
    for (Stroke s : it->second.strokes) {
      for (Pt& p : s) p = {(pen + p.x) * unit, p.y * unit};
      strokes.push_back(s);
    }
    pen += it->second.width + kStrokeUnits + kSpacingUnits;
  }
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const Stroke& s : strokes)
    for (const Pt& p : s) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  const double r = kStrokeUnits * unit / 2;
  // The half thickness lets round ends and dots fit inside the surface, and 2 px more keep ink off
  // the border. At 44 px: r = 1.9 · 4.4 / 2 = 4.18, so the margin is 6.18.
  const double margin = r + 2;
  for (Stroke& s : strokes)
    for (Pt& p : s) p = {p.x - left + margin, p.y - top + margin};
  const std::vector<Segment> segments = Segments(strokes);
  CDrawSurface surface(static_cast<int>(std::ceil(right - left + 2 * margin)),
                       static_cast<int>(std::ceil(bottom - top + 2 * margin)), kFace);
  Paint(surface, ink, [&](double x, double y) { return NearAny(segments, x, y, r); });
  return surface;
}

bool InsideTriangle(const Pt& a, const Pt& b, const Pt& c, double x, double y) {
  // Sign of the cross product tells which side of p→q the point lies on. The point counts as
  // inside when all three signs agree, for either winding, and a point on an edge counts as
  // inside.
  auto side = [x, y](const Pt& p, const Pt& q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
  const double d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// A yellow triangle with a dark rim and a black exclamation mark.
CDrawSurface DrawWarningIcon() {
  CDrawSurface s(32, 32, kFace);
  const Pt a{16, 3.5}, b{29.5, 27.5}, c{2.5, 27.5};
  const std::vector<Segment> rim = Segments({{a, b, c, a}});
  // The dark layer covers the triangle plus 1.6 px beyond its edges. The yellow layer then covers
  // the inside except within 1.3 px of the edge, leaving a rim that straddles the outline.
  Paint(s, kWarningEdge, [&](double x, double y) { return InsideTriangle(a, b, c, x, y) || NearAny(rim, x, y, 1.6); });
  Paint(s, kWarningYellow,
        [&](double x, double y) { return InsideTriangle(a, b, c, x, y) && !NearAny(rim, x, y, 1.3); });
  // A bar from y 11 to 18.5 and a dot at 23.2, both thickened to radius 1.8.
  const std::vector<Segment> mark = Segments({{{16, 11}, {16, 18.5}}, {{16, 23.2}}});
  Paint(s, kInk, [&](double x, double y) { return NearAny(mark, x, y, 1.8); });
  return s;
}

// A red disc with a dark rim and a white cross.
CDrawSurface DrawErrorIcon() {
  CDrawSurface s(32, 32, kFace);
  constexpr double kCentre = 16, kRadius = 13.5;
  auto within = [](double x, double y, double r) {
    return (x - kCentre) * (x - kCentre) + (y - kCentre) * (y - kCentre) <= r * r;
  };
  Paint(s, kErrorRim, [&](double x, double y) { return within(x, y, kRadius); });
  // The red disc is 1.4 smaller than the full dark disc below it, so a 1.4 px ring of rim stays
  // visible.
  Paint(s, kFailRed, [&](double x, double y) { return within(x, y, kRadius - 1.4); });
  const std::vector<Segment> cross = Segments({{{11, 11}, {21, 21}}, {{21, 11}, {11, 21}}});
  Paint(s, kWhite, [&](double x, double y) { return NearAny(cross, x, y, 1.9); });
  return s;
}

// The program's icon: a chip with pins on all four sides and the scan path that
// winds through its boundary cells, from a pin on the left to one on the right.
CDrawSurface DrawAppIcon() {
  CDrawSurface s(32, 32, kFace);
  auto inRect = [](double x, double y, double l, double t, double r, double b) {
    return x >= l && x < r && y >= t && y < b;
  };
  Paint(s, kChipPin, [&](double x, double y) {
    for (int i = 0; i < 4; ++i) {
      // Four pins per side start at 8.5, 13, 17.5 and 22, each 2 wide and 5 long. The body painted
      // next covers their inner pixel, so each pin shows 4 px outside the chip.
      const double at = 8.5 + 4.5 * i;
      if (inRect(x, y, at, 2, at + 2, 7) || inRect(x, y, at, 25, at + 2, 30)) return true;
      if (inRect(x, y, 2, at, 7, at + 2) || inRect(x, y, 25, at, 30, at + 2)) return true;
    }
    return false;
  });
  Paint(s, kChipBody, [&](double x, double y) { return inRect(x, y, 6, 6, 26, 26); });
  const std::vector<Segment> path =
      Segments({{{4, 9.5}, {10, 9.5}, {10, 22.5}, {16, 22.5}, {16, 9.5}, {22, 9.5}, {22, 22.5}, {28, 22.5}}});
  Paint(s, kScanPath, [&](double x, double y) { return NearAny(path, x, y, 1.3); });
  return s;
}

// The marks beside the status window's progress bars: a tick for a phase done, a
// cross for one failed.
CDrawSurface DrawMark(bool bDone) {
  CDrawSurface s(16, 16, kFace);
  const std::vector<Segment> mark = bDone ? Segments({{{3.2, 8.6}, {6.4, 11.8}, {12.8, 4.2}}})
                                          : Segments({{{4, 4}, {12, 12}}, {{12, 4}, {4, 12}}});
  // The tick and the cross share the same thickness; only the shape and the colour depend on
  // bDone.
  Paint(s, bDone ? kPassGreen : kFailRed, [&](double x, double y) { return NearAny(mark, x, y, 1.4); });
  return s;
}

}  // namespace

const std::vector<DialogBitmap>& DialogBitmaps() {
  // Ids 296 and 297 pair with the flash done and failed files here and are matched by the same
  // numbers in DrawDialogBitmap.
  static const std::vector<DialogBitmap> bitmaps{
      {kWarningIconFile, IDC_WARNING_ICON},   {kErrorIconFile, IDC_ERROR_ICON},
      {kSvfFailFile, IDC_SVF_FAIL_PICTURE},
      {kSvfPassFile, IDC_SVF_PASS_PICTURE},   {kSvfPromptFile, IDC_SVF_PROMPT_PICTURE},
      {kSvfQueryFile, IDC_SVF_QUERY_PICTURE}, {kFlashDoneFile, 296},
      {kFlashFailedFile, 297},                {kAppIconFile, IDC_APP_ICON},
  };
  return bitmaps;
}

const DialogBitmap* FindDialogBitmap(const std::string& strFile) {
  // Exact, case-sensitive comparison in table order; the pointer returned points into the static
  // table and stays valid for the run, and nullptr means no picture has that file name.
  for (const DialogBitmap& bitmap : DialogBitmaps())
    if (strFile == bitmap.file) return &bitmap;
  return nullptr;
}

CDrawSurface DrawDialogBitmap(const DialogBitmap& bitmap) {
  switch (bitmap.resourceId) {
    case IDC_WARNING_ICON: return DrawWarningIcon();
    case IDC_ERROR_ICON: return DrawErrorIcon();
    case IDC_SVF_FAIL_PICTURE: return DrawWord("FAIL", 44, kFailRed);
    case IDC_SVF_PASS_PICTURE: return DrawWord("PASS", 44, kPassGreen);
    case IDC_SVF_PROMPT_PICTURE: return DrawWord("Prompt:", 18, kPromptBlue);
    case IDC_SVF_QUERY_PICTURE: return DrawWord("Query:", 18, kPassGreen);
    case 296: return DrawMark(true);
    case 297: return DrawMark(false);
    case IDC_APP_ICON: return DrawAppIcon();
  }
  // An id with no drawer yields a default-constructed surface.
  return CDrawSurface();
}

}  // namespace tavrin
