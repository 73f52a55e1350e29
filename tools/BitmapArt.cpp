// The canvas sheets and the toolbars' glyph strips. Every sprite is placed by
// the canvas object classes' own rectangle functions and the port location
// geometry, so the pictures cannot drift from what the view blits. The output
// depends on nothing but the sources, so a rerun reproduces every file byte for
// byte.
#include "BitmapArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/Resource.h"
#include "app/ToolbarResource.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanLED.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/DrawSurface.h"

namespace tavrin {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSelectBlue = RGB(0, 0, 255);
constexpr COLORREF kPlate = RGB(214, 214, 214);
constexpr COLORREF kPlateEdge = RGB(110, 110, 110);
constexpr COLORREF kMetalDark = RGB(80, 80, 80);
constexpr COLORREF kHousing = RGB(30, 30, 30);
constexpr COLORREF kHousingEdge = RGB(110, 110, 110);
constexpr COLORREF kSegLit = RGB(255, 40, 30);
constexpr COLORREF kSegDark = RGB(78, 22, 20);
constexpr COLORREF kBarDark = RGB(72, 72, 72);
constexpr COLORREF kDipBody = RGB(196, 36, 36);
constexpr COLORREF kDipEdge = RGB(120, 18, 18);
constexpr COLORREF kDipSlot = RGB(36, 36, 36);
constexpr COLORREF kDipKnob = RGB(246, 246, 246);
// Grey used both for colour codes outside the defined range and for the seventh, undefined column
// of the square sheets.
constexpr COLORREF kUndefinedColor = RGB(170, 170, 170);

// Zoom factors in drawing order, largest first; every sheet loop walks this list and skips the
// zooms SheetDraw::Draws rejects.
constexpr int kZooms[] = {4, 2, 1};

// Object colour codes 2..7: red, green, yellow, blue, magenta, cyan.
COLORREF ObjectColor(int nColor) {
  // Indexed by code minus kMinObjectColor, so the first entry belongs to the lowest code.
  static constexpr std::array<COLORREF, 6> kColors{RGB(232, 28, 28),  RGB(28, 196, 52),  RGB(246, 214, 0),
                                                   RGB(40, 90, 240), RGB(222, 40, 204), RGB(0, 200, 224)};
  // Any code outside kMinObjectColor..kMaxObjectColor, such as 0, falls back to the undefined grey
  // instead of indexing past the table.
  if (nColor < kMinObjectColor || nColor > kMaxObjectColor) return kUndefinedColor;
  return kColors[static_cast<std::size_t>(nColor - kMinObjectColor)];
}

COLORREF Mix(COLORREF a, COLORREF b, int nPercentB) {
  // Per channel weighted average taking nPercentB of b, rounded half up by the + 50; a channel of
  // 232 mixed with black at 45 percent gives (232 * 55 + 50) / 100 = 128.
  auto mix = [&](int x, int y) { return (x * (100 - nPercentB) + y * nPercentB + 50) / 100; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
// Darker and Lighter pull a colour the given percentage of the way to black or to white.
COLORREF Darker(COLORREF c, int nPercent) { return Mix(c, kBlack, nPercent); }
COLORREF Lighter(COLORREF c, int nPercent) { return Mix(c, kWhite, nPercent); }

// Outline thickness that grows with the picture: one pixel per 24 of side, never below one, so a
// 48 pixel tile gets 2 and 24 or 12 pixel tiles get 1.
int Thin(int nSide) { return std::max(1, nSide / 24); }

// Scans the bounding square and sets each pixel whose centre, at x + 0.5 and y + 0.5, lies within
// r of (cx, cy); with r = 1 a centre at 8 gives a disc 2 pixels wide, while a centre at 8.5 gives
// one 3 wide centred on pixel 8.
void Disc(CDrawSurface& s, double cx, double cy, double r, COLORREF c) {
  const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
  const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) s.SetPixel(x, y, c);
    }
}

// A disc with an outline of the given thickness.
void Ball(CDrawSurface& s, double cx, double cy, double r, COLORREF fill, COLORREF edge, double edgeWidth) {
  // The rim is painted as a full disc first and the fill disc, edgeWidth smaller, over it, so only
  // the outer ring keeps the edge colour; the reverse order would hide the fill.
  Disc(s, cx, cy, r, edge);
  Disc(s, cx, cy, r - edgeWidth, fill);
}

// A filled triangle pointing up or down, tip at (cx, tipY), rows widening by one
// pixel each side per row.
void Triangle(CDrawSurface& s, int cx, int tipY, int nRows, bool bUp, COLORREF c) {
  // Row i is 2i + 1 pixels wide and centred on cx; bUp puts later rows below the tip so it points
  // up, otherwise above it. Four rows give widths 1, 3, 5 and 7.
  for (int i = 0; i < nRows; ++i) {
    const int y = bUp ? tipY + i : tipY - i;
    s.FillRect(CRect{cx - i, y, cx + i + 1, y + 1}, c);
  }
}

void Plate(CDrawSurface& s, const CRect& tile) {
  const int nSide = tile.Width();
  // Inset of a sixteenth of the side, at least one pixel: a 48 pixel tile keeps a 3 pixel margin,
  // 24 and 12 pixel tiles keep 1.
  const int nInset = std::max(1, nSide / 16);
  CRect rc{tile.left + nInset, tile.top + nInset, tile.right - nInset, tile.bottom - nInset};
  s.FillRect(rc, kPlate);
  s.FrameRect(rc, kPlateEdge, Thin(nSide));
  // Clip the corners a little so the plate reads as a part, not a box.
  s.SetPixel(rc.left, rc.top, kWhite);
  // Right and bottom lie one past the plate, so its last column and row are right - 1 and bottom -
  // 1.
  s.SetPixel(rc.right - 1, rc.top, kWhite);
  s.SetPixel(rc.left, rc.bottom - 1, kWhite);
  s.SetPixel(rc.right - 1, rc.bottom - 1, kWhite);
}

// ---- square pictures: LEDs and switches ----

enum class SquareKind { Led, LatchLed, Toggle, Momentary, Multi };

// Draws the lens centred in the tile; bLit chooses halo, coloured lens and highlight over a dull
// lens, and bLatch adds the square bezel and shrinks the lens to fit inside it.
void DrawLedTile(CDrawSurface& s, const CRect& tile, COLORREF color, bool bLit, bool bLatch) {
  const int nSide = tile.Width();
  const double cx = tile.left + nSide / 2.0, cy = tile.top + nSide / 2.0;
  if (bLatch) {
    // The latching kind sits in a square bezel, so the two read apart at a glance.
    const int nInset = std::max(1, nSide / 12);
    const CRect rc{tile.left + nInset, tile.top + nInset, tile.right - nInset, tile.bottom - nInset};
    s.FillRect(rc, RGB(190, 190, 196));
    s.FrameRect(rc, RGB(70, 70, 80), Thin(nSide));
  }
  // On a 48 pixel tile the plain lens has radius 18.24 and the latching one 15.36, both with a 3
  // pixel rim.
  const double r = nSide * (bLatch ? 0.32 : 0.38);
  const double edge = std::max(1.0, nSide / 16.0);
  if (bLit) {
    // A soft halo outside the lens marks the lit state even in grey.
    if (!bLatch) Disc(s, cx, cy, r + edge, Lighter(color, 65));
    Ball(s, cx, cy, r, color, Darker(color, 45), edge);
    // Highlight shifted up and left by 0.35 of the radius, never under one pixel in radius.
    Disc(s, cx - r * 0.35, cy - r * 0.35, std::max(1.0, r * 0.28), Lighter(color, 70));
  } else {
    // The unlit lens darkens the colour by 62 percent and then moves it 30 percent toward a dark
    // grey, inside a fixed grey rim, so each colour's off state keeps only a faint tint.
    Ball(s, cx, cy, r, Mix(Darker(color, 62), RGB(60, 60, 60), 30), RGB(48, 48, 48), edge);
  }
}

// Plate, then a round nut at the centre, then a lever from the nut to a coloured tip above the
// centre when on and below it when off.
void DrawToggleTile(CDrawSurface& s, const CRect& tile, COLORREF color, bool bOn) {
  const int nSide = tile.Width();
  Plate(s, tile);
  const double cx = tile.left + nSide / 2.0, cy = tile.top + nSide / 2.0;
  const double nut = nSide * 0.18;
  Ball(s, cx, cy, nut, RGB(168, 168, 168), kMetalDark, std::max(1.0, nSide / 24.0));
  const int nLever = std::max(1, nSide / 10);
  // Screen y grows downward, so subtracting puts the on tip above the nut.
  const double tipY = bOn ? cy - nSide * 0.28 : cy + nSide * 0.28;
  s.Line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx), static_cast<int>(tipY), kMetalDark,
         nLever);
  // The tip keeps a radius of at least 1.5 so the smallest zoom still shows its colour.
  Ball(s, cx, tipY, std::max(1.5, nSide * 0.13), color, Darker(color, 45), std::max(1.0, nSide / 24.0));
}

// A grey bezel ring holding a coloured cap: released shows a larger cap with a drop shadow and
// highlight, pressed a smaller and darker one.
void DrawMomentaryTile(CDrawSurface& s, const CRect& tile, COLORREF color, bool bOn) {
  const int nSide = tile.Width();
  Plate(s, tile);
  const double cx = tile.left + nSide / 2.0, cy = tile.top + nSide / 2.0;
  const double edge = std::max(1.0, nSide / 24.0);
  Ball(s, cx, cy, nSide * 0.36, RGB(150, 150, 150), kMetalDark, edge);
  if (bOn) {
    // Pressed: sunk into the bezel, darker, no highlight.
    Ball(s, cx, cy, nSide * 0.25, Darker(color, 30), Darker(color, 60), edge);
  } else {
    const double off = std::max(1.0, nSide / 24.0);
    // The shadow disc goes down first, shifted down and right by about a 24th of the side, so the
    // cap drawn over it leaves a dark crescent at the lower right.
    Disc(s, cx + off, cy + off, nSide * 0.29, RGB(70, 70, 70));
    Ball(s, cx, cy, nSide * 0.29, color, Darker(color, 45), edge);
    Disc(s, cx - nSide * 0.09, cy - nSide * 0.09, std::max(1.0, nSide * 0.08), Lighter(color, 70));
  }
}

void DrawMultiTile(CDrawSurface& s, const CRect& tile, COLORREF color, bool bOn) {
  const int nSide = tile.Width();
  Plate(s, tile);
  // Converts a fraction of the side to pixels, rounding to nearest; on a 48 pixel tile at(0.2) is
  // 10 and at(0.8) is 38.
  auto at = [&](double f) { return static_cast<int>(std::lround(f * nSide)); };
  const CRect slot{tile.left + at(0.2), tile.top + at(0.42), tile.left + at(0.8), tile.top + at(0.58)};
  s.FillRect(slot, RGB(50, 50, 50));
  const int nKnobW = std::max(2, at(0.26));
  // The knob sits at the slot's right end when on and its left end when off, overhanging by 0.04
  // of the side; at side 48 the slot spans 10 to 38 and the 12 pixel knob covers 28 to 40 when on
  // and 8 to 20 when off.
  const int nKnobLeft = bOn ? slot.right - nKnobW + at(0.04) : slot.left - at(0.04);
  const CRect knob{nKnobLeft, tile.top + at(0.3), nKnobLeft + nKnobW, tile.top + at(0.7)};
  s.FillRect(knob, color);
  s.FrameRect(knob, Darker(color, 45), Thin(nSide));
  // Three contacts under the slide: one switch, several rows driven.
  for (double f : {0.3, 0.5, 0.7}) {
    const int x = tile.left + at(f), y = tile.top + at(0.8);
    // Each contact is a d by d square centred on (x, y); d is a 16th of the side, at least one, so
    // 3 at side 48.
    const int d = std::max(1, nSide / 16);
    s.FillRect(CRect{x - d / 2, y - d / 2, x - d / 2 + d, y - d / 2 + d}, kMetalDark);
  }
}

// A sheet being drawn: only the pictures of the zoom asked for (all with 0), each
// recorded with its zoom and place.
struct SheetDraw {
  // The surface starts white; nOnly of 0 makes Draws accept every zoom.
  SheetDraw(int cx, int cy, int nOnly) : s(cx, cy, kWhite), nOnlyZoom(nOnly) {}
  bool Draws(int nZoom) const { return nOnlyZoom == 0 || nOnlyZoom == nZoom; }
  // Records each picture's zoom and rectangle in drawing order; Finish hands the list on together
  // with the surface.
  void Picture(int nZoom, const CRect& rc) { pictures.push_back({nZoom, rc}); }
  CDrawSurface s;
  int nOnlyZoom;
  std::vector<CanvasPicture> pictures;
};

// For each zoom asked for, draws seven columns of two tiles each, placing every tile with
// SquareSpriteRect and framing it in blue when bSelected.
void SquareSheet(SheetDraw& d, SquareKind kind, bool bSelected) {
  CDrawSurface& s = d.s;
  for (int nZoom : kZooms) {
    if (!d.Draws(nZoom)) continue;
    for (int nColumn = 0; nColumn < 7; ++nColumn) {
      const bool bUndefined = nColumn == 6;
      // The undefined column still passes a real code, kColorRed, for placement, while its
      // bUndefined flag and grey colour set it apart.
      const int nColor = bUndefined ? kColorRed : kMinObjectColor + nColumn;
      const COLORREF color = bUndefined ? kUndefinedColor : ObjectColor(nColor);
      for (bool bSecondRow : {false, true}) {
        const CRect tile = SquareSpriteRect(nZoom, nColor, bUndefined, bSecondRow, 0);
        d.Picture(nZoom, tile);
        // LEDs: lit row above dark; switches: off row above on.
        switch (kind) {
          case SquareKind::Led: DrawLedTile(s, tile, color, !bSecondRow, false); break;
          case SquareKind::LatchLed: DrawLedTile(s, tile, color, !bSecondRow, true); break;
          case SquareKind::Toggle: DrawToggleTile(s, tile, color, bSecondRow); break;
          case SquareKind::Momentary: DrawMomentaryTile(s, tile, color, bSecondRow); break;
          case SquareKind::Multi: DrawMultiTile(s, tile, color, bSecondRow); break;
        }
        // The selection frame goes on after the picture so nothing covers it.
        if (bSelected) s.FrameRect(tile, kSelectBlue, Thin(tile.Width()));
      }
    }
  }
}

// ---- 7-segment displays ----

// A segment with bevelled ends where there is room for them.
void Segment(CDrawSurface& s, const CRect& rc, bool bHorizontal, COLORREF color) {
  // Fills the whole rectangle with the housing colour, then paints the segment one line across at
  // a time, each line shortened at both ends by its inset.
  s.FillRect(rc, kHousing);
  const int nAcross = bHorizontal ? rc.Height() : rc.Width();
  const int nAlong = bHorizontal ? rc.Width() : rc.Height();
  for (int i = 0; i < nAcross; ++i) {
    // The inset is zero at the middle and grows toward the outer lines: 4 across gives insets 1,
    // 0, 0, 1 and 5 across gives 2, 1, 0, 1, 2; under 4 across the segment stays a plain bar.
    const int nInset = nAcross >= 4 ? std::abs(2 * i - (nAcross - 1)) / 2 : 0;
    // A line whose two insets would meet or cross is skipped instead of being drawn with no or
    // negative length.
    if (2 * nInset >= nAlong) continue;
    if (bHorizontal)
      s.FillRect(CRect{rc.left + nInset, rc.top + i, rc.right - nInset, rc.top + i + 1}, color);
    else
      s.FillRect(CRect{rc.left + i, rc.top + nInset, rc.left + i + 1, rc.bottom - nInset}, color);
  }
}

// Segments 0, 3 and 6 are laid horizontally and the rest vertically, the same split Glyph's table
// uses for its top, bottom and middle bars.
bool IsHorizontalSegment(int n) { return n == 0 || n == 3 || n == 6; }

// For each zoom draws a plain and a selected body, each holding all seven segments unlit at the
// offsets SevenSegSegmentOffset gives.
void SevenSegBoxSheet(SheetDraw& d) {
  CDrawSurface& s = d.s;
  for (int nZoom : kZooms) {
    if (!d.Draws(nZoom)) continue;
    for (bool bSelected : {false, true}) {
      const CRect body = SevenSegBodySprite(nZoom, bSelected);
      d.Picture(nZoom, body);
      s.FillRect(body, kHousing);
      // Only the selected body at zoom 4 gets a 2 pixel frame; every other body has 1.
      s.FrameRect(body, bSelected ? kSelectBlue : kHousingEdge, bSelected && nZoom == 4 ? 2 : 1);
      // The unlit digit, so a display whose segments are not drawn yet still reads as one.
      for (int n = 0; n < 7; ++n) {
        CRect rc = SevenSegSegmentOffset(n, nZoom);
        // The offsets are relative to the body's top-left, so they are moved onto the sheet here.
        rc.OffsetRect(body.left, body.top);
        Segment(s, rc, IsHorizontalSegment(n), kSegDark);
      }
    }
  }
}

void SevenSegSegmentSheet(SheetDraw& d) {
  for (int nZoom : kZooms) {
    if (!d.Draws(nZoom)) continue;
    // Segment 0 stands for every horizontal segment and segment 1 for every vertical one, each
    // drawn lit and then unlit.
    for (int n : {0, 1})  // one horizontal and one vertical segment
      for (bool bLit : {true, false}) {
        d.Picture(nZoom, SevenSegSegmentSprite(n, nZoom, bLit));
        // n == 0 is the horizontal flag, which agrees with IsHorizontalSegment for these two
        // segments.
        Segment(d.s, SevenSegSegmentSprite(n, nZoom, bLit), n == 0, bLit ? kSegLit : kSegDark);
      }
  }
}

// ---- bar graph and DIP switch ----

void DipLever(CDrawSurface& s, const CRect& rc, bool bOn, int nZoom) {
  // A red body, a dark slot one pixel inside it, and a white knob 45 percent of the slot width, at
  // the right end when on and the left end when off.
  s.FillRect(rc, kDipBody);
  const CRect slot{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
  s.FillRect(slot, kDipSlot);
  // The knob keeps a one pixel gap to the slot edges except at zoom 1, where it fills the slot's
  // height.
  const int nInset = nZoom == 1 ? 0 : 1;
  // Rounded to nearest: a slot 20 pixels wide gives (900 + 50) / 100 = 9.
  const int nKnobW = (slot.Width() * 45 + 50) / 100;
  const int nLeft = bOn ? slot.right - nInset - nKnobW : slot.left + nInset;
  const CRect knob{nLeft, slot.top + nInset, nLeft + nKnobW, slot.bottom - nInset};
  s.FillRect(knob, kDipKnob);
  if (nZoom == 4) s.FrameRect(knob, RGB(160, 160, 160));
}

// Draws one housing per zoom; bDip selects the DIP body with every lever off, otherwise the bar
// graph body with every bar dark.
void TallHousingSheet(SheetDraw& d, bool bDip, bool bSelected) {
  CDrawSurface& s = d.s;
  for (int nZoom : kZooms) {
    if (!d.Draws(nZoom)) continue;
    const CRect body = TallHousingSprite(nZoom);
    d.Picture(nZoom, body);
    s.FillRect(body, bDip ? kDipBody : kHousing);
    // As with the segment display, only the selected housing at zoom 4 gets the 2 pixel frame.
    const int nFrame = bSelected && nZoom == 4 ? 2 : 1;
    s.FrameRect(body, bSelected ? kSelectBlue : (bDip ? kDipEdge : kHousingEdge), nFrame);
    if (bDip) {
      // A scratch object moved to the body's corner, so the screen rectangles it returns fall
      // inside this body on the sheet.
      CScanDIPswitch dip;
      dip.m_nX = body.left;
      dip.m_nY = body.top;
      for (const CRect& rc : dip.GetPositionScreenRects(nZoom, 0, 0)) DipLever(s, rc, false, nZoom);
      // An arrow above the levers points to the on side.
      if (nZoom != 1) {
        const CRect first = dip.GetPositionScreenRects(nZoom, 0, 0)[0];
        // The arrow rides 5 pixels above the first lever at zoom 4 and 3 at zoom 2; zoom 1 gets
        // none.
        const int y = first.top - (nZoom == 4 ? 5 : 3);
        // The shaft spans the middle half of the lever's width with its head at the right, the end
        // DipLever moves the knob to when on.
        const int x0 = first.left + first.Width() / 4, x1 = first.right - first.Width() / 4;
        s.Line(x0, y, x1, y, kDipKnob);
        const int nHead = nZoom == 4 ? 3 : 2;
        s.Line(x1 - nHead, y - nHead, x1, y, kDipKnob);
        s.Line(x1 - nHead, y + nHead, x1, y, kDipKnob);
      }
    } else {
      // Moved to the body's corner the same way, so GetBarScreenRect places each of the kBars bars
      // inside this body.
      CScanBarGraphLED bar;
      bar.m_nX = body.left;
      bar.m_nY = body.top;
      for (int n = 0; n < CScanBarGraphLED::kBars; ++n) s.FillRect(bar.GetBarScreenRect(nZoom, 0, 0, n), kBarDark);
    }
  }
}

void BarSegmentSheet(SheetDraw& d) {
  // The smaller zooms take the top-left corner of the zoom 4 bar, so a flat bar
  // serves all three.
  if (!d.Draws(4)) return;
  CScanBarGraphLED bar;
  // Bar 0's state is set before each GetBarSpriteRect call: lit while every colour's sprite is
  // drawn, then unlit for the single dark sprite.
  bar.m_aBars[0].m_nState = 1;
  for (int nColor = kMinObjectColor; nColor <= kMaxObjectColor; ++nColor) {
    d.Picture(4, bar.GetBarSpriteRect(4, nColor, 0));
    d.s.FillRect(bar.GetBarSpriteRect(4, nColor, 0), ObjectColor(nColor));
  }
  bar.m_aBars[0].m_nState = 0;
  // For the unlit sprite kColorRed only serves to look up its rectangle; it is filled with the
  // dark bar colour.
  d.Picture(4, bar.GetBarSpriteRect(4, kColorRed, 0));
  d.s.FillRect(bar.GetBarSpriteRect(4, kColorRed, 0), kBarDark);
}

void DipLeverSheet(SheetDraw& d) {
  CScanDIPswitch dip;
  for (int nZoom : kZooms) {
    if (!d.Draws(nZoom)) continue;
    for (int nState : {0, 1}) {
      // The state is set before the sprite rectangle is looked up, giving the off lever first and
      // then the on lever.
      dip.m_aPositions[0].m_nState = nState;
      d.Picture(nZoom, dip.GetPositionSpriteRects(nZoom)[0]);
      DipLever(d.s, dip.GetPositionSpriteRects(nZoom)[0], nState != 0, nZoom);
    }
  }
}

// ---- thumbwheel ----

// Block seven-segment glyph of a hexadecimal digit inside the box at (x, y).
void Glyph(CDrawSurface& s, int x, int y, int w, int h, int t, int nDigit, COLORREF c) {
  // The middle bar starts at (h - t) / 2; at zoom 4, with w 17, h 36 and t 4, it covers rows 16 to
  // 19 between the top bar at 0 and the bottom bar at 32.
  const int mid = (h - t) / 2;
  // Boxes in segment order top, upper right, lower right, bottom, lower left, upper left, middle;
  // the side bars reach t past the middle so the corners join.
  const std::array<CRect, 7> seg{{{0, 0, w, t},
                                  {w - t, 0, w, mid + t},
                                  {w - t, mid, w, h},
                                  {0, h - t, w, h},
                                  {0, mid, t, h},
                                  {0, 0, t, mid + t},
                                  {0, mid, w, mid + t}}};
  for (std::size_t n = 0; n < seg.size(); ++n) {
    // Row nDigit of kSevenSegPatterns says which of the seven boxes are set, so nDigit must be a
    // row of that table.
    if (!kSevenSegPatterns[static_cast<std::size_t>(nDigit)][n]) continue;
    CRect rc = seg[n];
    rc.OffsetRect(x, y);
    s.FillRect(rc, c);
  }
}

void Bevel(CDrawSurface& s, const CRect& rc, bool bPressed) {
  // Raised buttons are light on the top and left, dark on the bottom and right; pressed swaps the
  // two so the button reads as sunk.
  const COLORREF light = bPressed ? RGB(90, 90, 90) : RGB(240, 240, 240);
  const COLORREF dark = bPressed ? RGB(240, 240, 240) : RGB(90, 90, 90);
  s.Line(rc.left, rc.top, rc.right - 1, rc.top, light);
  s.Line(rc.left, rc.top, rc.left, rc.bottom - 1, light);
  s.Line(rc.left, rc.bottom - 1, rc.right - 1, rc.bottom - 1, dark);
  s.Line(rc.right - 1, rc.top, rc.right - 1, rc.bottom - 1, dark);
}

// A grey case with a black digit window, an up button above the window and a down button below it;
// nButton 1 or 2 draws that button pressed, 0 neither.
void WheelBody(CDrawSurface& s, const CRect& body, int nZoom, int nButton) {
  CScanThumbWheel wheel;
  wheel.m_nX = body.left;
  wheel.m_nY = body.top;
  const CRect digit = wheel.GetDigitWindowRect(nZoom);
  // The window's left inset is reused as the top margin of the up button and the bottom margin of
  // the down button.
  const int nInset = digit.left - body.left;
  s.FillRect(body, RGB(150, 150, 156));
  s.FrameRect(body, RGB(60, 60, 66));
  s.FillRect(digit, kBlack);
  const CRect up{digit.left, body.top + nInset, digit.right, digit.top};
  const CRect down{digit.left, digit.bottom, digit.right, body.bottom - nInset};
  for (int n : {1, 2}) {
    const CRect& rc = n == 1 ? up : down;
    const bool bPressed = nButton == n;
    s.FillRect(rc, bPressed ? RGB(118, 118, 124) : RGB(206, 206, 210));
    Bevel(s, rc, bPressed);
    // The arrow gets half of the smaller of the button's inner height and its width, at least 2
    // rows; a 20 by 12 button gives 5 rows, the up arrow's tip 3 rows below its top.
    const int nRows = std::max(2, std::min(rc.Height() - 2, rc.Width()) / 2);
    const int cx = rc.left + rc.Width() / 2;
    const int tipY = n == 1 ? rc.top + (rc.Height() - nRows) / 2 : rc.bottom - 1 - (rc.Height() - nRows) / 2;
    Triangle(s, cx, tipY, nRows, n == 1, bPressed ? RGB(245, 245, 245) : RGB(40, 40, 40));
  }
}

void ThumbWheelSheet(SheetDraw& d, bool bSelected) {
  CDrawSurface& s = d.s;
  CScanThumbWheel wheel;
  for (int nZoom : kZooms) {
    if (!d.Draws(nZoom)) continue;
    // Three body sprites in the order unpressed, up pressed, down pressed, matching nButton 0, 1
    // and 2 in WheelBody.
    const CRect bodies[] = {wheel.GetBodySpriteRect(nZoom), wheel.GetBodySpriteRect1(nZoom),
                            wheel.GetBodySpriteRect2(nZoom)};
    for (int nButton = 0; nButton < 3; ++nButton) {
      d.Picture(nZoom, bodies[nButton]);
      WheelBody(s, bodies[nButton], nZoom, nButton);
    }
    // One digit sprite per value from 0 to kMaxValue; m_nValue is set first because
    // GetDigitSpriteRect places the sprite by it.
    for (int v = 0; v <= CScanThumbWheel::kMaxValue; ++v) {
      wheel.m_nValue = v;
      const CRect rc = wheel.GetDigitSpriteRect(nZoom);
      d.Picture(nZoom, rc);
      // A selected wheel shows its digit on blue.
      s.FillRect(rc, bSelected ? RGB(0, 0, 168) : kBlack);
      // Stroke, width and height of the glyph per zoom, centred in the digit sprite: 4, 17 and 36
      // at zoom 4, 2, 9 and 18 at zoom 2, and 1, 5 and 9 at zoom 1.
      const int t = nZoom == 4 ? 4 : nZoom == 2 ? 2 : 1;
      const int w = nZoom == 4 ? 17 : nZoom == 2 ? 9 : 5;
      const int h = nZoom == 4 ? 36 : nZoom == 2 ? 18 : 9;
      Glyph(s, rc.left + (rc.Width() - w) / 2, rc.top + (rc.Height() - h) / 2, w, h, t, v, RGB(244, 244, 244));
    }
  }
}

// ---- port icons ----

// The port icon's pictures: one row per zoom, 64 by 32 times the zoom, normal
// then selected; the same geometry the port location files give.
constexpr int kPortWidth = 512;
// 512 is two 64 * 4 pictures side by side, and 224 is the three rows of 32, 64 and 128 stacked.
constexpr int kPortHeight = 224;
CRect PortPicture(int nZoom, bool bSelected) {
  // Rows start at 0 for zoom 1, 32 for zoom 2 and 96 for zoom 4, so zoom 4's 128 pixel row ends at
  // 224.
  const int nTop = nZoom == 1 ? 0 : nZoom == 2 ? 32 : 96;
  const int w = 64 * nZoom, h = 32 * nZoom;
  // The normal picture sits at the left edge and the selected one directly to its right.
  return bSelected ? CRect{w, nTop, 2 * w, nTop + h} : CRect{0, nTop, w, nTop + h};
}

enum class PortKind { Usb, Usb2, Generic };

// Units of the zoom-1 picture (64 by 32); the middle band stays plain for the
// text the port writes there.
void PortIcon(CDrawSurface& s, const CRect& pic, int k, PortKind kind, bool bSelected) {
  // X and Y scale a zoom-1 unit by k and round; at k = 4, X(56) lies 224 pixels from the picture's
  // left.
  auto X = [&](double u) { return pic.left + static_cast<int>(std::lround(u * k)); };
  auto Y = [&](double u) { return pic.top + static_cast<int>(std::lround(u * k)); };
  const COLORREF cable = RGB(70, 70, 70);
  const int nLine = k;
  // Chain stubs: out of the right edge at half height, back in at the bottom middle.
  s.Line(X(56), Y(16), pic.right - 1, Y(16), cable, nLine);
  s.Line(X(32), Y(28), X(32), pic.bottom - 1, cable, nLine);
  // Cable in from the left.
  s.Line(pic.left, Y(7), X(10), Y(7), cable, std::max(1, k * 3 / 2));

  if (kind == PortKind::Generic) {
    const COLORREF fill = RGB(204, 204, 204), edge = RGB(80, 80, 80);
    // A plain D-shaped plug, narrower at the bottom.
    for (int y = Y(5); y < Y(27); ++y) {
      const double f = static_cast<double>(y - Y(5)) / std::max(1, Y(27) - Y(5));
      const int l = X(14 + 4 * f), r = X(56 - 4 * f);
      s.FillRect(CRect{l, y, r, y + 1}, fill);
    }
    // The outline retraces the same four corners so the edge sits on the filled shape.
    s.Polyline({{X(14), Y(5)}, {X(56), Y(5)}, {X(52), Y(27)}, {X(18), Y(27)}, {X(14), Y(5)}}, edge, k);
    s.FillRect(CRect{X(10), Y(5), X(14), Y(9)}, RGB(160, 160, 160));
    // Two rows of pins, eight above and seven below, shifted two units right; the + 0.5 centres
    // each disc on a pixel.
    for (int i = 0; i < 8; ++i) Disc(s, X(20 + 4.3 * i) + 0.5, Y(8.5) + 0.5, std::max(0.8, k * 0.9), edge);
    for (int i = 0; i < 7; ++i) Disc(s, X(22 + 4.3 * i) + 0.5, Y(23.5) + 0.5, std::max(0.8, k * 0.9), edge);
  } else {
    const bool bUsb2 = kind == PortKind::Usb2;
    // The two pod kinds differ only in colours and vents; they share the body, bands, plug and
    // light.
    const COLORREF fill = bUsb2 ? RGB(216, 242, 224) : RGB(216, 230, 250);
    const COLORREF accent = bUsb2 ? RGB(30, 150, 90) : RGB(56, 108, 200);
    const COLORREF edge = bUsb2 ? RGB(24, 96, 60) : RGB(40, 64, 120);
    const CRect body{X(14), Y(4), X(56), Y(28)};
    s.FillRect(body, fill);
    // Coloured bands along the top (units 4 to 9) and bottom (24 to 28) leave the middle band
    // plain.
    s.FillRect(CRect{body.left, body.top, body.right, Y(9)}, accent);
    s.FillRect(CRect{body.left, Y(24), body.right, body.bottom}, accent);
    s.FrameRect(body, edge, k);
    // The plug going into the pod.
    const CRect plug{X(9), Y(5), X(14), Y(9)};
    s.FillRect(plug, RGB(176, 176, 176));
    s.FrameRect(plug, RGB(90, 90, 90), std::max(1, k / 2));
    // Status light.
    Ball(s, X(51) + 0.5, Y(26) + 0.5, std::max(1.0, 1.4 * k), RGB(60, 230, 80), RGB(20, 90, 30),
         std::max(0.0, k / 2.0));
    // The pod's kind shows in its top band: one vent line for the first kind, two for the second.
    const int nVents = bUsb2 ? 2 : 1;
    for (int i = 0; i < nVents; ++i) {
      // A single vent sits at unit 6.5; two sit at 5.5 and 7.5.
      const int y = Y(6.5 + (bUsb2 ? (i == 0 ? -1 : 1) : 0));
      s.Line(X(40), y, X(52), y, Lighter(accent, 60), std::max(1, k / 2));
    }
  }
  // The selection frame is 3 pixels at zoom 4, otherwise as wide as the zoom.
  if (bSelected) s.FrameRect(pic, kSelectBlue, k == 4 ? 3 : k);
}

// Draws the normal and the selected picture for each zoom asked for, each clipped to its own
// rectangle.
void PortSheet(SheetDraw& d, PortKind kind) {
  for (int nZoom : kZooms) {
    if (!d.Draws(nZoom)) continue;
    for (bool bSelected : {false, true}) {
      const CRect pic = PortPicture(nZoom, bSelected);
      d.Picture(nZoom, pic);
      // The chain stubs run to the picture's edges in lines as wide as the zoom,
      // which would reach past them into the next picture.
      d.s.SetClip(pic);
      PortIcon(d.s, pic, nZoom, kind, bSelected);
      d.s.ResetClip();
    }
  }
}

// ---- main toolbar: one 16 by 15 glyph per button, in button order ----

constexpr int kToolbarButtons = 26;
constexpr COLORREF kFace = RGB(192, 192, 192);

void ToolGlyph(CDrawSurface& s, int nButton) {
  // Each glyph starts 16 pixels right of the previous one; R, L and D add that offset to x and
  // leave y as given.
  const int x = nButton * 16;
  auto R = [&](int l, int t, int r, int b) { return CRect{x + l, t, x + r, b}; };
  auto L = [&](int x0, int y0, int x1, int y1, COLORREF c, int w = 1) { s.Line(x + x0, y0, x + x1, y1, c, w); };
  auto D = [&](double cx, double cy, double r, COLORREF c) { Disc(s, x + cx, cy, r, c); };
  const COLORREF ink = RGB(0, 0, 0);
  const COLORREF red = ObjectColor(kColorRed);
  const COLORREF green = ObjectColor(kColorGreen);
  // A digit on a dark face drawn with Glyph at 6 by 9 with 1 pixel strokes.
  auto sevenSeg = [&](int nDigit, COLORREF bg, COLORREF fg) {
    s.FillRect(R(3, 1, 13, 14), bg);
    Glyph(s, x + 5, 3, 6, 9, 1, nDigit, fg);
  };
  // A small thumbwheel: grey case, arrows above and below, and the digit in white on a black
  // window.
  auto wheel = [&](int nDigit) {
    s.FillRect(R(3, 0, 13, 15), RGB(150, 150, 156));
    s.FrameRect(R(3, 0, 13, 15), RGB(60, 60, 66));
    Triangle(s, x + 8, 1, 2, true, ink);
    Triangle(s, x + 8, 13, 2, false, ink);
    s.FillRect(R(4, 3, 12, 12), ink);
    Glyph(s, x + 6, 4, 4, 7, 1, nDigit, RGB(244, 244, 244));
  };
  // A lens with a handle to the lower right; the horizontal bar is always drawn, the vertical one
  // only for the plus.
  auto magnifier = [&](bool bPlus) {
    Ball(s, x + 6.5, 6.5, 5, RGB(230, 240, 255), ink, 1);
    L(10, 10, 14, 14, ink, 2);
    L(4, 6, 8, 6, ink);
    if (bPlus) L(6, 4, 6, 8, ink);
  };
  switch (nButton) {
    case 0:  // New
      s.Polyline({{x + 3, 1}, {x + 9, 1}, {x + 12, 4}, {x + 12, 14}, {x + 3, 14}, {x + 3, 1}}, ink);
      s.FillRect(R(4, 2, 9, 14), kWhite);
      s.FillRect(R(4, 5, 12, 14), kWhite);
      s.Polyline({{x + 9, 1}, {x + 9, 4}, {x + 12, 4}}, ink);
      break;
    case 1:  // Open
      s.FillRect(R(1, 4, 14, 13), RGB(236, 200, 80));
      s.FrameRect(R(1, 4, 14, 13), RGB(120, 90, 20));
      s.FillRect(R(1, 2, 6, 4), RGB(120, 90, 20));
      break;
    case 2:  // Save
      s.FillRect(R(1, 1, 15, 14), RGB(40, 70, 160));
      s.FillRect(R(4, 1, 12, 6), kWhite);
      s.FillRect(R(4, 9, 12, 14), RGB(180, 180, 180));
      s.FillRect(R(9, 10, 11, 13), RGB(40, 70, 160));
      break;
    case 3:  // Add Port
      L(0, 4, 4, 4, RGB(70, 70, 70), 2);
      s.FillRect(R(4, 2, 15, 12), RGB(216, 230, 250));
      s.FillRect(R(4, 2, 15, 5), RGB(56, 108, 200));
      s.FrameRect(R(4, 2, 15, 12), RGB(40, 64, 120));
      D(12.5, 10, 1, RGB(60, 230, 80));
      break;
    case 4:  // Add Device
      s.FillRect(R(3, 3, 13, 12), RGB(40, 40, 40));
      for (int i = 0; i < 4; ++i) {
        s.FillRect(R(4 + 2 * i, 1, 5 + 2 * i, 3), RGB(150, 150, 150));
        s.FillRect(R(4 + 2 * i, 12, 5 + 2 * i, 14), RGB(150, 150, 150));
      }
      D(5, 5, 1, kWhite);
      break;
    case 5:  // Add Power LED
      Ball(s, x + 8, 7.5, 6, green, Darker(green, 45), 1);
      L(8, 3, 8, 7, kWhite, 2);
      break;
    case 6:  // Add LED
      Ball(s, x + 8, 7.5, 6, red, Darker(red, 45), 1);
      D(6, 5.5, 1.5, Lighter(red, 70));
      break;
    case 7:  // Add Latching LED
      s.FillRect(R(1, 0, 15, 15), RGB(190, 190, 196));
      s.FrameRect(R(1, 0, 15, 15), RGB(70, 70, 80));
      Ball(s, x + 8, 7.5, 4.5, red, Darker(red, 45), 1);
      break;
    case 8:  // Add Bar Graph LED
      s.FillRect(R(3, 0, 13, 15), kHousing);
      for (int i = 0; i < 4; ++i) s.FillRect(R(5, 2 + 3 * i, 11, 4 + 3 * i), i < 2 ? kBarDark : green);
      break;
    // Rows 8 and 10 of the pattern table tell these two buttons apart; the thumbwheel buttons
    // below pick rows 10, 9 and 8 the same way.
    case 9: sevenSeg(8, kHousing, kSegLit); break;    // Add 7 Segment LED
    case 10: sevenSeg(10, kHousing, kSegLit); break;  // Add Hex LED
    case 11:  // Add LEDs and Switches
      Ball(s, x + 4.5, 4.5, 3.5, red, Darker(red, 45), 1);
      s.FillRect(R(7, 8, 15, 14), kPlate);
      s.FrameRect(R(7, 8, 15, 14), kPlateEdge);
      s.FillRect(R(8, 10, 11, 12), ObjectColor(5));
      break;
    case 12:  // Add Toggle Switch
      s.FillRect(R(2, 1, 14, 14), kPlate);
      s.FrameRect(R(2, 1, 14, 14), kPlateEdge);
      Ball(s, x + 8, 9, 3, RGB(168, 168, 168), kMetalDark, 1);
      L(8, 9, 8, 3, kMetalDark, 2);
      D(8, 3, 2, red);
      break;
    case 13:  // Add Momentary Switch
      s.FillRect(R(2, 1, 14, 14), kPlate);
      s.FrameRect(R(2, 1, 14, 14), kPlateEdge);
      Ball(s, x + 8, 7.5, 4.5, red, Darker(red, 45), 1);
      break;
    case 14:  // Add Multi Switch
      s.FillRect(R(1, 2, 15, 13), kPlate);
      s.FrameRect(R(1, 2, 15, 13), kPlateEdge);
      s.FillRect(R(3, 6, 13, 9), RGB(50, 50, 50));
      s.FillRect(R(9, 4, 13, 11), red);
      break;
    case 15:  // Add DIP Switch
      s.FillRect(R(1, 0, 15, 15), kDipBody);
      for (int i = 0; i < 4; ++i) {
        s.FillRect(R(3, 1 + 3 * i + 1, 13, 3 + 3 * i + 1), kDipSlot);
        s.FillRect(i % 2 ? R(3, 2 + 3 * i, 7, 4 + 3 * i) : R(9, 2 + 3 * i, 13, 4 + 3 * i), kDipKnob);
      }
      break;
    case 16: wheel(10); break;  // Add Hex Thumbwheel
    case 17: wheel(9); break;   // Add Dec Thumbwheel
    case 18: wheel(8); break;   // Add 7Seg Thumbwheel
    case 19:  // Add Text Box
      s.FillRect(R(1, 2, 15, 13), kWhite);
      s.FrameRect(R(1, 2, 15, 13), ink);
      L(3, 5, 12, 5, ink);
      L(3, 7, 10, 7, ink);
      L(3, 9, 12, 9, ink);
      break;
    case 20:  // Scan Chain
      for (int i = 0; i < 6; ++i) s.FillRect(R(4 + i, 2 + i, 5 + i, 13 - i), RGB(20, 150, 40));
      break;
    case 21:  // Reset Scan Chain
      s.FillRect(R(3, 3, 13, 13), RGB(200, 30, 30));
      s.FrameRect(R(3, 3, 13, 13), RGB(110, 10, 10));
      break;
    case 22:  // Clear All Latching LEDs
      Ball(s, x + 8, 7.5, 6, RGB(90, 60, 60), RGB(48, 48, 48), 1);
      L(4, 4, 12, 11, kWhite, 2);
      L(12, 4, 4, 11, kWhite, 2);
      break;
    case 23:  // Refresh Parts
      // Dots every 4 degrees from 40 to 320 around a 5 pixel circle, leaving a gap on the right
      // below the arrowhead; y subtracts the sine because screen y grows downward.
      for (int a = 40; a <= 320; a += 4) {
        const double rad = a * 3.14159265358979 / 180.0;
        D(8 + 5 * std::cos(rad), 7.5 - 5 * std::sin(rad), 1, RGB(20, 100, 40));
      }
      Triangle(s, x + 12, 1, 4, true, RGB(20, 100, 40));
      break;
    case 24: magnifier(true); break;   // Zoom Bigger
    case 25: magnifier(false); break;  // Zoom Smaller
  }
}

}  // namespace

// One row of 26 glyphs, each 16 by 15, giving a 416 by 15 strip on the button face grey.
CDrawSurface ToolbarStrip() {
  CDrawSurface s(16 * kToolbarButtons, 15, kFace);
  for (int n = 0; n < kToolbarButtons; ++n) {
    // Each glyph is clipped to its own 16 pixel cell, so strokes drawn near a cell's edge cannot
    // reach into the neighbouring button.
    s.SetClip(CRect{16 * n, 0, 16 * n + 16, 15});
    ToolGlyph(s, n);
  }
  s.ResetClip();
  return s;
}

namespace {

// ---- tool bars: the script recorder's (16 by 15) and the flash programmers' (42 by 15) ----

// A 5 pixel high letter, mostly 3 wide, for the flash buttons' words and the
// script buttons' keys.
const std::map<char, std::array<const char*, 5>>& TinyFont() {
  // Built once on first use; each entry holds five rows where '#' marks a set pixel, and the
  // length of the first row is taken as the letter's width.
  static const std::map<char, std::array<const char*, 5>> font{
      {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'C', {".##", "#..", "#..", "#..", ".##"}},
      {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
      {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
      {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
      {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}}, {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
      {'P', {"##.", "#.#", "##.", "#..", "#.."}}, {'Q', {".#.", "#.#", "#.#", "##.", ".##"}},
      {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'S', {".##", "#..", ".#.", "..#", "##."}},
      {'T', {"###", ".#.", ".#.", ".#.", ".#."}}, {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
      {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}}, {'W', {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
      {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'!', {".#.", ".#.", ".#.", "...", ".#."}},
      {'?', {"##.", "..#", ".#.", "...", ".#."}},
  };
  return font;
}

// Letters a pixel apart, top-left corner at (x, y).
void Word(CDrawSurface& s, int x, int y, std::string_view text, COLORREF c) {
  for (char ch : text) {
    // Characters missing from the font are skipped without moving x, so they take no space.
    auto it = TinyFont().find(ch);
    if (it == TinyFont().end()) continue;
    const std::string_view first = it->second[0];
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < static_cast<int>(first.size()); ++col)
        if (it->second[static_cast<std::size_t>(row)][col] == '#') s.SetPixel(x + col, y + row, c);
    // Advances by the letter's width plus one pixel of gap: "VERIFY" written at x + 16 places its
    // six 3 pixel letters at 16, 20, 24, 28, 32 and 36, ending at 38 inside the 42 pixel button.
    x += static_cast<int>(first.size()) + 1;
  }
}

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kSvfBlue = RGB(30, 80, 200);
constexpr COLORREF kPlayGreen = RGB(20, 150, 40);
constexpr COLORREF kCloseRed = RGB(200, 30, 30);

// A sheet of paper with a folded corner, inside rc.
void Page(CDrawSurface& s, const CRect& rc) {
  // Both fills leave the fold square at the top-right corner unpainted, and the outline cuts
  // across it diagonally.
  const int fold = 3;
  s.FillRect(CRect{rc.left, rc.top, rc.right - fold, rc.bottom}, kWhite);
  s.FillRect(CRect{rc.left, rc.top + fold, rc.right, rc.bottom}, kWhite);
  s.Polyline({{rc.left, rc.top},
              {rc.right - 1 - fold, rc.top},
              {rc.right - 1, rc.top + fold},
              {rc.right - 1, rc.bottom - 1},
              {rc.left, rc.bottom - 1},
              {rc.left, rc.top}},
             kInk);
  // The fold's inner edges: down from the top edge, then across to the right edge.
  s.Polyline({{rc.right - 1 - fold, rc.top}, {rc.right - 1 - fold, rc.top + fold}, {rc.right - 1, rc.top + fold}},
             kInk);
}

// The square wave that marks a script file.
void Wave(CDrawSurface& s, int x, int y) {
  // Two periods of a square wave, 7 pixels wide and 4 high.
  s.Polyline({{x, y + 3}, {x + 2, y + 3}, {x + 2, y}, {x + 4, y}, {x + 4, y + 3}, {x + 6, y + 3}, {x + 6, y}}, kSvfBlue);
}

void TextLines(CDrawSurface& s, int x, int y, int nLines, int nWidth) {
  // Lines every second row; every other one ends 2 pixels short so the block reads as text.
  for (int i = 0; i < nLines; ++i) s.Line(x, y + 2 * i, x + nWidth - 1 - (i % 2) * 2, y + 2 * i, RGB(90, 90, 90));
}

void Magnifier(CDrawSurface& s, int x, int y) {
  Ball(s, x + 3.5, y + 3.5, 3.5, RGB(230, 240, 255), kInk, 1);
  s.Line(x + 6, y + 6, x + 8, y + 8, kInk, 2);
}

// A speech bubble over rows 1 to 11 with a tail down to row 13.
void Bubble(CDrawSurface& s, int x, COLORREF fill) {
  s.FillRect(CRect{x + 1, 1, x + 15, 11}, fill);
  s.FrameRect(CRect{x + 1, 1, x + 15, 11}, kInk);
  s.Line(x + 4, 11, x + 4, 13, kInk);
  s.Line(x + 4, 13, x + 7, 10, kInk);
}

// A play triangle pointing right (or left) with its tip at (tipX, cy).
void Arrow(CDrawSurface& s, int tipX, int cy, int nLength, bool bRight, COLORREF c) {
  // Column i, counted back from the tip, is 2i + 1 pixels tall and centred on cy; a length of 6
  // gives a base 11 rows tall.
  for (int i = 0; i < nLength; ++i) {
    const int xCol = bRight ? tipX - i : tipX + i;
    s.FillRect(CRect{xCol, cy - i, xCol + 1, cy + i + 1}, c);
  }
}

// A white question mark on a blue disc, in the 14 pixels from x.
void HelpMark(CDrawSurface& s, int x) {
  // The disc is centred at x + 7 with radius 6.5, so it covers the 14 columns from x.
  Ball(s, x + 7, 7.5, 6.5, kSvfBlue, RGB(10, 40, 120), 1);
  s.Polyline({{x + 5, 5}, {x + 5, 4}, {x + 6, 3}, {x + 8, 3}, {x + 9, 4}, {x + 9, 6}, {x + 7, 8}, {x + 7, 9}}, kWhite, 2);
  s.FillRect(CRect{x + 6, 11, x + 8, 13}, kWhite);
}

void Cross(CDrawSurface& s, int x, int y, int n, COLORREF c) {
  s.Line(x, y, x + n, y + n, c, 2);
  s.Line(x + n, y, x, y + n, c, 2);
}

void Chip(CDrawSurface& s, const CRect& body) {
  // Pins every second column just outside the top and bottom edges, leaving out the first and last
  // column; the body is painted after them.
  for (int x = body.left + 1; x < body.right - 1; x += 2) {
    s.FillRect(CRect{x, body.top - 1, x + 1, body.top}, RGB(150, 150, 150));
    s.FillRect(CRect{x, body.bottom, x + 1, body.bottom + 1}, RGB(150, 150, 150));
  }
  s.FillRect(body, RGB(40, 40, 40));
}

void ScriptGlyph(CDrawSurface& s, int nButton) {
  // Same 16 pixel cells as the main toolbar.
  const int x = nButton * 16;
  auto R = [&](int l, int t, int r, int b) { return CRect{x + l, t, x + r, b}; };
  switch (nButton) {
    case 0:  // New SVF file
      Page(s, R(2, 1, 13, 14));
      Wave(s, x + 4, 6);
      break;
    case 1:  // Open SVF file
      Page(s, R(5, 1, 14, 10));
      Wave(s, x + 6, 4);
      s.FillRect(R(1, 7, 13, 14), RGB(236, 200, 80));
      s.FrameRect(R(1, 7, 13, 14), RGB(120, 90, 20));
      break;
    case 2:  // Save SVF file
    case 3:  // Save SVF file as
      s.FillRect(R(1, 1, 14, 14), kSvfBlue);
      s.FillRect(R(4, 1, 11, 6), kWhite);
      s.FillRect(R(4, 9, 11, 14), RGB(180, 180, 180));
      // Save As differs from Save only by three dark dots along the bottom.
      if (nButton == 3)
        for (int i = 0; i < 3; ++i) s.FillRect(R(3 + 4 * i, 11, 5 + 4 * i, 13), kInk);
      break;
    case 4:  // Scan (S or s)
      Arrow(s, x + 7, 7, 6, true, kPlayGreen);
      Word(s, x + 10, 5, "S", kInk);
      break;
    case 5:  // Record (R or r)
      Ball(s, x + 6.5, 7.5, 5, RGB(220, 20, 20), RGB(120, 0, 0), 1);
      Word(s, x + 12, 9, "R", kInk);
      break;
    case 6:  // User Prompt (P or p)
      Bubble(s, x, RGB(255, 255, 200));
      Word(s, x + 3, 4, "!", kInk);
      Word(s, x + 8, 4, "P", kInk);
      break;
    case 7:  // User Query (Q or q)
      Bubble(s, x, RGB(210, 235, 255));
      Word(s, x + 3, 4, "?", kInk);
      Word(s, x + 8, 4, "Q", kInk);
      break;
    case 8:  // User Comment (C or c)
      Bubble(s, x, kWhite);
      TextLines(s, x + 3, 3, 3, 6);
      Word(s, x + 10, 4, "C", kInk);
      break;
    case 9:  // Add Loop to SVF file
      for (int a = 30; a <= 330; a += 4) {
        const double rad = a * 3.14159265358979 / 180.0;
        Disc(s, x + 8 + 5 * std::cos(rad), 7.5 - 5 * std::sin(rad), 1, kSvfBlue);
      }
      Triangle(s, x + 12, 1, 4, true, kSvfBlue);
      break;
    case 10:  // View SVF file
      Page(s, R(1, 1, 11, 14));
      Wave(s, x + 2, 3);
      Magnifier(s, x + 6, 5);
      break;
    case 11:  // Play SVF file to end (F5)
      Arrow(s, x + 10, 7, 6, true, kPlayGreen);
      s.FillRect(R(11, 1, 13, 14), kPlayGreen);
      break;
    case 12:  // Play SVF file to end with delay (F6)
      Arrow(s, x + 7, 7, 6, true, kPlayGreen);
      Ball(s, x + 11.5, 10.5, 3.5, kWhite, kInk, 1);
      s.Line(x + 11, 9, x + 11, 10, kInk);
      s.Line(x + 11, 10, x + 12, 10, kInk);
      break;
    case 13:  // Play SVF file Step (F7)
      s.FillRect(R(3, 3, 5, 12), kPlayGreen);
      Arrow(s, x + 11, 7, 5, true, kPlayGreen);
      break;
    case 14:  // Rewind SVF file (F8)
      s.FillRect(R(2, 2, 4, 13), kPlayGreen);
      Arrow(s, x + 4, 7, 5, false, kPlayGreen);
      Arrow(s, x + 9, 7, 5, false, kPlayGreen);
      break;
    case 15:  // View Log
      Page(s, R(1, 1, 11, 14));
      TextLines(s, x + 3, 4, 4, 5);
      Magnifier(s, x + 6, 5);
      break;
    case 16:  // Help
      HelpMark(s, x + 1);
      break;
    case 17:  // Close
      Cross(s, x + 3, 3, 9, kCloseRed);
      break;
  }
}

enum class FlashIcon { Setup, Info, View, Erase, Program, Verify, Test, Utilities, Help, Close };

// A 42 by 15 flash button: a picture on the left, the command's word beside it.
void FlashGlyph(CDrawSurface& s, int nButton, FlashIcon icon, std::string_view word) {
  // Cells are 42 pixels wide; the word starts at x + 16 and row 5, so its 5 pixel letters sit
  // centred in the 15 pixel height.
  const int x = nButton * 42;
  auto R = [&](int l, int t, int r, int b) { return CRect{x + l, t, x + r, b}; };
  switch (icon) {
    case FlashIcon::Setup:
      Page(s, R(2, 1, 12, 14));
      TextLines(s, x + 4, 5, 3, 5);
      s.FillRect(R(9, 9, 14, 11), kPlayGreen);
      s.FillRect(R(10, 8, 12, 13), kPlayGreen);
      break;
    case FlashIcon::Info:
      Ball(s, x + 7.5, 7.5, 6, kSvfBlue, RGB(10, 40, 120), 1);
      s.FillRect(R(7, 3, 9, 5), kWhite);
      s.FillRect(R(7, 6, 9, 12), kWhite);
      break;
    case FlashIcon::View:
      Chip(s, R(2, 3, 10, 12));
      Magnifier(s, x + 5, 4);
      break;
    case FlashIcon::Erase:
      // Seven rows, each shifted left by half a pixel per row, white above and pink below, form
      // the eraser's body.
      for (int i = 0; i < 7; ++i) s.FillRect(R(6 - i / 2, 3 + i, 13 - i / 2, 4 + i), i < 3 ? kWhite : RGB(236, 120, 150));
      s.Polyline({{x + 6, 3}, {x + 12, 3}, {x + 9, 9}, {x + 3, 9}, {x + 6, 3}}, kInk);
      s.Line(x + 2, 12, x + 13, 12, RGB(120, 120, 120));
      break;
    case FlashIcon::Program:
      Chip(s, R(2, 8, 13, 13));
      s.FillRect(R(7, 1, 9, 5), kCloseRed);
      Triangle(s, x + 7, 7, 3, false, kCloseRed);
      s.FillRect(R(5, 5, 11, 6), kCloseRed);
      break;
    case FlashIcon::Verify:
      s.Line(x + 2, 8, x + 5, 11, kPlayGreen, 2);
      s.Line(x + 5, 11, x + 12, 3, kPlayGreen, 2);
      break;
    case FlashIcon::Test:
      Chip(s, R(2, 3, 13, 12));
      s.Polyline({{x + 3, 8}, {x + 5, 8}, {x + 6, 5}, {x + 8, 10}, {x + 9, 7}, {x + 12, 7}}, RGB(60, 230, 80));
      break;
    case FlashIcon::Utilities:  // a screwdriver
      s.Line(x + 3, 12, x + 6, 9, RGB(200, 40, 40), 3);
      s.Line(x + 7, 8, x + 12, 3, RGB(110, 110, 120), 1);
      s.Line(x + 8, 8, x + 12, 4, RGB(110, 110, 120), 1);
      break;
    case FlashIcon::Help: HelpMark(s, x + 1); break;
    case FlashIcon::Close: Cross(s, x + 3, 3, 9, kCloseRed); break;
  }
  Word(s, x + 16, 5, word, kInk);
}

}  // namespace

CDrawSurface ToolStrip(int nResource) {
  // FindToolbar must know nResource, since its result is used directly.
  const ToolbarResource& toolbar = *FindToolbar(nResource);
  int nButtons = 0;
  // Entries whose id is 0 get no image cell, so the strip is as wide as the buttons that have ids.
  for (const ToolbarButton& button : toolbar.buttons) nButtons += button.id != 0;
  CDrawSurface s(toolbar.buttonWidth * nButtons, toolbar.buttonHeight, kFace);
  struct FlashButton {
    FlashIcon icon;
    const char* word;
  };
  // Icons and words in button order for each flash toolbar; a button past the end of its table is
  // left as plain face.
  static const FlashButton kParallel[] = {
      {FlashIcon::Setup, "SETUP"}, {FlashIcon::Info, "INFO"},     {FlashIcon::View, "VIEW"},
      {FlashIcon::Erase, "ERASE"}, {FlashIcon::Program, "PROG"},  {FlashIcon::Verify, "VERIFY"},
      {FlashIcon::Test, "TEST"},   {FlashIcon::Help, "HELP"},     {FlashIcon::Close, "CLOSE"}};
  static const FlashButton kSpi[] = {
      {FlashIcon::Setup, "SETUP"},   {FlashIcon::View, "VIEW"},          {FlashIcon::Erase, "ERASE"},
      {FlashIcon::Program, "PROG"},  {FlashIcon::Verify, "VERIFY"},      {FlashIcon::Utilities, "UTIL"},
      {FlashIcon::Test, "TEST"},     {FlashIcon::Help, "HELP"},          {FlashIcon::Close, "CLOSE"}};
  for (int n = 0; n < nButtons; ++n) {
    // Nothing touches a glyph's top-left pixel: the window takes its colour as the face to see through.
    s.SetClip(CRect{toolbar.buttonWidth * n, 0, toolbar.buttonWidth * (n + 1), toolbar.buttonHeight});
    // Script buttons are drawn by index alone, and any other resource leaves every cell as plain
    // face.
    if (nResource == IDR_SCRIPT_TOOLBAR) ScriptGlyph(s, n);
    else if (nResource == IDR_FLASH_TOOLBAR && n < static_cast<int>(std::size(kParallel)))
      FlashGlyph(s, n, kParallel[n].icon, kParallel[n].word);
    else if (nResource == IDR_SPI_TOOLBAR && n < static_cast<int>(std::size(kSpi)))
      FlashGlyph(s, n, kSpi[n].icon, kSpi[n].word);
  }
  s.ResetClip();
  return s;
}

namespace {

// Each sheet with every picture of the zoom asked for.
CanvasSheet Finish(const char* pszName, SheetDraw&& d) { return {pszName, std::move(d.s), std::move(d.pictures)}; }

}  // namespace

// Builds the sheets in a fixed order, each on a fresh white surface of the given size that holds
// only the zoom nOnlyZoom asks for, or all three with 0.
std::vector<CanvasSheet> DrawCanvasSheets(int nOnlyZoom) {
  std::vector<CanvasSheet> sheets;
  // The draw callback runs before add returns, so the square sheets' lambdas can hold their table
  // entry by reference.
  auto add = [&](const char* pszName, int cx, int cy, auto draw) {
    SheetDraw d(cx, cy, nOnlyZoom);
    draw(d);
    sheets.push_back(Finish(pszName, std::move(d)));
  };
  // These ports all share the generic plug picture; only their sheet names differ.
  for (const char* pName : {"PORT_LPT1", "PORT_USB", "PORT_USB_ALTERA", "PORT_USB_XILINX", "PORT_USB_AMONTEC",
                            "PORT_USB_ANALOG_DEV", "PORT_USB_SPECDIG"})
    add(pName, kPortWidth, kPortHeight, [](SheetDraw& d) { PortSheet(d, PortKind::Generic); });
  add("OMVYRE_PORT_USB", kPortWidth, kPortHeight, [](SheetDraw& d) { PortSheet(d, PortKind::Usb); });
  add("OMVYRE_PORT_USB2", kPortWidth, kPortHeight, [](SheetDraw& d) { PortSheet(d, PortKind::Usb2); });
  const struct {
    const char* pszName;
    SquareKind kind;
    bool bSelected;
  } squares[] = {{"LED", SquareKind::Led, false},          {"SelLED", SquareKind::Led, true},
                 {"LatchLED", SquareKind::LatchLed, false}, {"SelLatchLED", SquareKind::LatchLed, true},
                 {"Toggle", SquareKind::Toggle, false},    {"SelToggle", SquareKind::Toggle, true},
                 {"Momentary", SquareKind::Momentary, false}, {"SelMomentary", SquareKind::Momentary, true},
                 {"Multi", SquareKind::Multi, false},      {"SelMulti", SquareKind::Multi, true}};
  // One 7 * 48 by 168 sheet per kind and selection state, in the table's order.
  for (const auto& sq : squares)
    add(sq.pszName, 7 * 48, 168, [&sq](SheetDraw& d) { SquareSheet(d, sq.kind, sq.bSelected); });
  add("7SegLEDBox", 86, 108, [](SheetDraw& d) { SevenSegBoxSheet(d); });
  add("7SegLEDSegs", 42, 33, [](SheetDraw& d) { SevenSegSegmentSheet(d); });
  add("BarGraphLEDbox", 97, 125, [](SheetDraw& d) { TallHousingSheet(d, false, false); });
  add("SelBarGraphLEDbox", 97, 125, [](SheetDraw& d) { TallHousingSheet(d, false, true); });
  add("BarGraphLEDsegs", 247, 14, [](SheetDraw& d) { BarSegmentSheet(d); });
  add("DIPswitchBox", 97, 125, [](SheetDraw& d) { TallHousingSheet(d, true, false); });
  add("SelDIPswitchBox", 97, 125, [](SheetDraw& d) { TallHousingSheet(d, true, true); });
  add("DIPswitches", 58, 34, [](SheetDraw& d) { DipLeverSheet(d); });
  add("ThumbWheel", 148, 453, [](SheetDraw& d) { ThumbWheelSheet(d, false); });
  add("SelThumbWheel", 148, 453, [](SheetDraw& d) { ThumbWheelSheet(d, true); });
  return sheets;
}

}  // namespace tavrin
