/*
 * Shared helpers for the canvas objects: hover-text builders, grid snapping and hit tests,
 * per-zoom size and sprite tables, the canvas margin of each object kind, and bounds-checked cell
 * access. Most zoom tables pass the zoom through NormalizeZoom, so any zoom other than 1 or 2 gets
 * the zoom-4 entry. SquareSpriteRect and ObjectLabelFont read the raw zoom instead. Sums that
 * could pass an int range are taken in 64 bits.
 */
#include "objects/CanvasSupport.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/DrawSurface.h"

namespace tavrin {

const char* CellKindWord(int nCellKind) {
  // Unknown kinds, kCellNone included, are named TRISTATE. CellKindOfWord maps that word to
  // kCellTristate, so a written kCellNone reads back as kCellTristate.
  return nCellKind == kCellInput ? "INPUT" : nCellKind == kCellOutput ? "OUTPUT" : "TRISTATE";
}

int CellKindOfWord(const std::string& strWord) {
  if (strWord == "INPUT") return kCellInput;
  if (strWord == "OUTPUT") return kCellOutput;
  return kCellTristate;
}

std::string ElementBindingTextWithoutCell(const std::string& strDisplayName, const std::string& strPinNumber,
                                          const std::string& strPinName) {
  return "Device: " + strDisplayName + ";    Pin: " + strPinNumber + ";    PinName: " + strPinName;
}

std::string ElementBindingText(const std::string& strDisplayName, const std::string& strPinNumber,
                               const std::string& strPinName, int nCellKind) {
  return ElementBindingTextWithoutCell(strDisplayName, strPinNumber, strPinName) + ";   viewing " +
         CellKindWord(nCellKind) + " cell";
}

std::string DipPositionBindingText(const std::string& strDisplayName, const std::string& strPinNumber,
                                   const std::string& strPinName, int nCellKind) {
  return "Device: " + strDisplayName + ";     Pin: " + strPinNumber + ";     PinName: " + strPinName + "     (" +
         CellKindWord(nCellKind) + ")";
}

// Rounds down to a multiple of the grid: 37 on grid 8 gives 37 - 5 = 32. Values past INT_MAX are
// clamped first so the cast back to int holds.
int SnapToGrid(long long nValue, int nGrid) {
  if (nValue <= 0) return 0;
  if (nValue > INT_MAX) nValue = INT_MAX;
  const long long nStep = nGrid < 1 ? 1 : nGrid;
  return static_cast<int>(nValue - nValue % nStep);
}

CPoint SnapMove(int x, int y, int dx, int dy, int nGrid) {
  // The subtraction is done in 64 bits so an extreme offset cannot overflow. For example, x 100,
  // dx 13 and grid 8 give 87, which snaps to 80.
  return CPoint{SnapToGrid(static_cast<long long>(x) - dx, nGrid), SnapToGrid(static_cast<long long>(y) - dy, nGrid)};
}

int HitBox(int x, int y, int nLeft, int nTop, int nWidth, int nHeight) {
  // The right and bottom edges are computed in 64 bits, so a box near INT_MAX does not wrap and
  // match points to its left.
  const long long nRight = static_cast<long long>(nLeft) + nWidth;
  const long long nBottom = static_cast<long long>(nTop) + nHeight;
  return x >= nLeft && x <= nRight && y >= nTop && y <= nBottom ? 1 : 0;
}

int HitRect(const CRect& rc, int x, int y) {
  return x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom ? 1 : 0;
}

int BoxInsideBand(int nLeft, int nTop, int nWidth, int nHeight, int nBandLeft, int nBandTop, int nBandRight,
                  int nBandBottom) {
  const long long nRight = static_cast<long long>(nLeft) + nWidth;
  const long long nBottom = static_cast<long long>(nTop) + nHeight;
  return nBandTop < nTop && nBottom < nBandBottom && nBandLeft < nLeft && nRight < nBandRight ? 1 : 0;
}

// The lever square spans offsets a to b on both axes: 3 to 9 at zoom 1, 4 to 20 at zoom 2, and 5
// to 43 at any other zoom.
int HitTestSwitchActuator(int x, int y, int nLeft, int nTop, int nZoom) {
  int a = 5;
  int b = 43;
  if (nZoom == 1) {
    a = 3;
    b = 9;
  } else if (nZoom == 2) {
    a = 4;
    b = 20;
  }
  return HitBox(x, y, nLeft + a, nTop + a, b - a, b - a);
}

int SquareSide(int nZoom) {
  switch (NormalizeZoom(nZoom)) {
    case 1: return 12;
    case 2: return 24;
    default: return 48;
  }
}

CRect SquareSpriteRect(int nZoom, int nColor, bool bUndefined, bool bSecondRow, int nOtherZoomSide) {
  int nWidth = 0;
  int nBandTop = 0;
  switch (nZoom) {
    case 1: nWidth = 12; nBandTop = 144; break;
    case 2: nWidth = 24; nBandTop = 96; break;
    case 4: nWidth = 48; nBandTop = 0; break;
    default: return CRect{0, 0, nOtherZoomSide, nOtherZoomSide};
  }
  // The second row is one picture lower. For example, zoom 2, colour 3 and the second row give top
  // 96 + 24 = 120 in column 1, so the result is {24, 120, 48, 144}.
  const int nTop = nBandTop + (bSecondRow ? nWidth : 0);
  // Column 6 is the grey picture; colour k sits in column k - 2.
  int nColumn = 6;
  if (!bUndefined) {
    // An unknown colour yields a zero-width rectangle at column 0, so nothing is copied.
    if (nColor < kMinObjectColor || nColor > kMaxObjectColor) return CRect{0, nTop, 0, nTop + nWidth};
    nColumn = nColor - kMinObjectColor;
  }
  return CRect{nColumn * nWidth, nTop, (nColumn + 1) * nWidth, nTop + nWidth};
}

int SevenSegDigit(const std::array<int, 7>& anStates) {
  // Scans in digit order and returns the first pattern equal in all seven states; an all-dark
  // display matches none and gives -1.
  for (int nDigit = 0; nDigit < static_cast<int>(kSevenSegPatterns.size()); ++nDigit) {
    if (kSevenSegPatterns[nDigit] == anStates) return nDigit;
  }
  return -1;
}

CSize SevenSegBodySize(int nZoom) {
  switch (NormalizeZoom(nZoom)) {
    case 1: return CSize{13, 20};
    case 2: return CSize{24, 38};
    default: return CSize{42, 68};
  }
}

CRect SevenSegBodySprite(int nZoom, bool bSelected) {
  switch (NormalizeZoom(nZoom)) {
    case 1: return bSelected ? CRect{64, 69, 77, 89} : CRect{50, 69, 63, 89};
    case 2: return bSelected ? CRect{25, 69, 49, 107} : CRect{0, 69, 24, 107};
    default: return bSelected ? CRect{43, 0, 85, 68} : CRect{0, 0, 42, 68};
  }
}

CRect SevenSegSegmentOffset(int n, int nZoom) {
  static constexpr std::array<CRect, 7> kZoom1{{
      {4, 2, 9, 4}, {9, 4, 11, 9}, {9, 11, 11, 16}, {4, 16, 9, 18}, {2, 11, 4, 16}, {2, 4, 4, 9}, {4, 9, 9, 11}}};
  static constexpr std::array<CRect, 7> kZoom2{{{7, 3, 17, 7},
                                                {17, 7, 21, 17},
                                                {17, 21, 21, 31},
                                                {7, 31, 17, 35},
                                                {3, 21, 7, 31},
                                                {3, 7, 7, 17},
                                                {7, 17, 17, 21}}};
  static constexpr std::array<CRect, 7> kZoom4{{{11, 5, 31, 11},
                                                {31, 11, 37, 31},
                                                {31, 37, 37, 57},
                                                {11, 57, 31, 63},
                                                {5, 37, 11, 57},
                                                {5, 11, 11, 31},
                                                {11, 31, 31, 37}}};
  // Checked before the zoom lookup so no table is indexed out of range.
  if (n < 0 || n >= 7) return CRect{};
  switch (NormalizeZoom(nZoom)) {
    case 1: return kZoom1[n];
    case 2: return kZoom2[n];
    default: return kZoom4[n];
  }
}

CRect SevenSegSegmentSprite(int n, int nZoom, bool bLit) {
  // a, d and g are the horizontal bars.
  const bool bHorizontal = n == 0 || n == 3 || n == 6;
  switch (NormalizeZoom(nZoom)) {
    case 1:
      if (bHorizontal) return bLit ? CRect{22, 7, 27, 9} : CRect{28, 7, 33, 9};
      return bLit ? CRect{24, 12, 26, 17} : CRect{27, 12, 29, 17};
    case 2:
      if (bHorizontal) return bLit ? CRect{0, 7, 10, 11} : CRect{11, 7, 21, 11};
      return bLit ? CRect{14, 12, 18, 21} : CRect{19, 12, 23, 21};
    default:
      if (bHorizontal) return bLit ? CRect{0, 0, 20, 6} : CRect{21, 0, 41, 6};
      return bLit ? CRect{0, 12, 6, 32} : CRect{7, 12, 13, 32};
  }
}

CSize TallHousingSize(int nZoom) {
  switch (NormalizeZoom(nZoom)) {
    case 1: return CSize{23, 39};
    case 2: return CSize{33, 67};
    default: return CSize{61, 123};
  }
}

CSize ThumbWheelBodySize(int nZoom) {
  switch (NormalizeZoom(nZoom)) {
    case 1: return CSize{11, 28};
    case 2: return CSize{19, 45};
    default: return CSize{39, 90};
  }
}

LOGFONT ObjectLabelFont(int nZoom) {
  LOGFONT font;
  // Compares the raw zoom, so zoom 3 or 8 gets height 12 even though the size tables draw them as
  // zoom 4.
  font.lfHeight = nZoom == 4 ? 24 : nZoom == 1 ? 6 : 12;
  font.lfWeight = FW_NORMAL;
  font.lfPitchAndFamily = 0x20;  // Swiss family, default pitch
  font.SetFaceName("Arial");
  return font;
}

CRect LabelBoxUnder(CSize body, CSize textExtent) {
  // Text extents come from a font service and bodies from tables: both within
  // an int, but their sums taken in 64 bits all the same.
  const std::int64_t nLeft = std::int64_t{body.cx / 2} - textExtent.cx / 2;
  return CRect{SaturatedInt(nLeft), body.cy, SaturatedInt(nLeft + textExtent.cx),
               SaturatedInt(std::int64_t{body.cy} + textExtent.cy)};
}

namespace {

// Every kind is drawn largest at zoom 4, and so is the label under it: its font
// is twice zoom 2's and four times zoom 1's.
constexpr int kLargestZoom = 4;

// The body and the label under it, where there is one, at the largest zoom: the
// farthest right and down either reaches.
template <class BodyAt>
CSize LabelledMargin(const std::string& strLabel, BodyAt bodyAt) {
  const CSize body = bodyAt(kLargestZoom);
  // With no label only the body counts, and the text service is not called.
  if (strLabel.empty()) return body;
  const CRect rcLabel = LabelBoxUnder(body, TextService().TextExtent(ObjectLabelFont(kLargestZoom), strLabel));
  // A label wider than the body widens the margin. Body 48 x 48 with text 100 x 24 gives a box
  // from -26 to 74 across and 48 to 72 down, so the margin is 74 x 72; the part left of 0 adds
  // nothing.
  return CSize{std::max(body.cx, rcLabel.right), std::max(body.cy, rcLabel.bottom)};
}

CSize SquareBody(int nZoom) { return CSize{SquareSide(nZoom), SquareSide(nZoom)}; }

}  // namespace

CSize CanvasMargin(const CScanTextBox& box) {
  // A text box's extent comes from a file until it is drawn: any ints.
  const CRect& rc = box.m_rectExtent;
  return CSize{SaturatedInt(std::int64_t{rc.right} - rc.left), SaturatedInt(std::int64_t{rc.bottom} - rc.top)};
}
CSize CanvasMargin(const CScanLED& led) { return LabelledMargin(led.m_strLabel, SquareBody); }
CSize CanvasMargin(const CScanPowerLED& led) { return LabelledMargin(led.m_strLabel, SquareBody); }
CSize CanvasMargin(const CScanToggle& toggle) { return LabelledMargin(toggle.m_strLabel, SquareBody); }
CSize CanvasMargin(const CScanMulti& multi) { return LabelledMargin(multi.m_strLabel, SquareBody); }
CSize CanvasMargin(const CScan7SegLED& display) { return LabelledMargin(display.m_strLabel, SevenSegBodySize); }
CSize CanvasMargin(const CScanHex7SegLED& display) { return LabelledMargin(display.m_strLabel, SevenSegBodySize); }
CSize CanvasMargin(const CScanBarGraphLED& display) { return LabelledMargin(display.m_strLabel, TallHousingSize); }
CSize CanvasMargin(const CScanThumbWheel& wheel) { return LabelledMargin(wheel.m_strLabel, ThumbWheelBodySize); }
CSize CanvasMargin(const CScanDIPswitch& dip) { return LabelledMargin(dip.m_strLabel, TallHousingSize); }

CRect TallHousingSprite(int nZoom) {
  switch (NormalizeZoom(nZoom)) {
    case 1: return CRect{63, 69, 86, 108};
    case 2: return CRect{63, 1, 96, 68};
    default: return CRect{1, 1, 62, 124};
  }
}

int WriteCell(std::span<int> anCells, int nCell, int nValue) {
  // An out-of-range cell, negative ones included, changes nothing and returns 0.
  if (nCell < 0 || static_cast<std::size_t>(nCell) >= anCells.size()) return 0;
  anCells[static_cast<std::size_t>(nCell)] = nValue;
  return 1;
}

int ReadCell(std::span<const int> anCells, int nCell, int& nValue) {
  if (nCell < 0 || static_cast<std::size_t>(nCell) >= anCells.size()) return 0;
  // nValue is written only on success, so the caller's previous value survives a 0 return.
  nValue = anCells[static_cast<std::size_t>(nCell)];
  return 1;
}

}  // namespace tavrin
