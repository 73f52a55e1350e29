#pragma once
// What the canvas object classes share: cell kinds, the grid-snapped move, the
// zoom-dependent boxes and sprite tables, the seven-segment patterns and the
// checked access to a device's cell buffers.

#include <array>
#include <functional>
#include <span>
#include <string>

#include "platform/Font.h"
#include "platform/Geometry.h"

namespace tavrin {

class CScanTextBox;
class CScanLED;
class CScanPowerLED;
class CScanToggle;
class CScanMulti;
class CScan7SegLED;
class CScanHex7SegLED;
class CScanBarGraphLED;
class CScanThumbWheel;
class CScanDIPswitch;

// Which of a pin's cells a binding uses.
enum CellKind : int { kCellNone = -1, kCellInput = 1, kCellOutput = 2, kCellTristate = 4 };

// The word hover texts name a cell kind by; any kind but INPUT and OUTPUT is
// TRISTATE.
const char* CellKindWord(int nCellKind);
// The other way round: INPUT and OUTPUT their kinds, any other word TRISTATE.
int CellKindOfWord(const std::string& strWord);
// The hover text of a display segment or bar bound to a pin: with the cell it
// views, or without it as a device rename rewrites it.
std::string ElementBindingText(const std::string& strDisplayName, const std::string& strPinNumber,
                               const std::string& strPinName, int nCellKind);
std::string ElementBindingTextWithoutCell(const std::string& strDisplayName, const std::string& strPinNumber,
                                          const std::string& strPinName);
// The hover text of a bound DIP switch lever.
std::string DipPositionBindingText(const std::string& strDisplayName, const std::string& strPinNumber,
                                   const std::string& strPinName, int nCellKind);

// The cell number a binding of nKind uses; -1 for an unknown kind.
constexpr int CellOfKind(int nKind, int nInputCell, int nOutputCell, int nControlCell) {
  switch (nKind) {
    case kCellInput: return nInputCell;
    case kCellOutput: return nOutputCell;
    case kCellTristate: return nControlCell;
    default: return -1;
  }
}

// Drops the enable pin of a 7-segment or hexadecimal display whose pin is gone:
// a display still naming it would stay held, frozen on its last segments, so
// it follows its cells again instead. The active level stays for the next pin.
template <class Display>
void ReleaseEnablePin(Display& display) {
  display.m_bEnablePin = 0;
  display.m_strEnableDisplayName.clear();
  display.m_strEnableDevice.clear();
  display.m_strEnablePinNumber.clear();
  display.m_nEnableCellKind = kCellNone;
  display.m_nEnableInputCell = display.m_nEnableOutputCell = display.m_nEnableControlCell = -1;
  display.m_nEnableCell = -1;
}

// Object colour codes; anything outside them has no picture.
constexpr int kColorRed = 2;
constexpr int kColorGreen = 3;
constexpr int kColorYellow = 4;
constexpr int kMinObjectColor = 2;
constexpr int kMaxObjectColor = 7;
// Creators set the grid from the document; this only stands until they do.
constexpr int kDefaultObjectGrid = 8;
// New objects start here until they are placed.
constexpr int kDefaultObjectX = 32;
constexpr int kDefaultIndicatorY = 300;
constexpr int kDefaultSwitchY = 350;

// Every zoom but 1 and 2 is drawn as 4.
constexpr int NormalizeZoom(int nZoom) { return nZoom == 1 || nZoom == 2 ? nZoom : 4; }

// One coordinate of a move. A negative coordinate becomes 0 whatever the grid,
// so positions left of or above the canvas all land on its edge; a grid below 1
// (never stored, but read from files) snaps nothing instead of dividing by 0.
int SnapToGrid(long long nValue, int nGrid);
// The position a drag to (x, y) with the grab offset (dx, dy) gives.
CPoint SnapMove(int x, int y, int dx, int dy, int nGrid);

// 1 when left <= x <= left + w and top <= y <= top + h.
int HitBox(int x, int y, int nLeft, int nTop, int nWidth, int nHeight);
// 1 when the rectangle contains the point, its right and bottom edges included.
int HitRect(const CRect& rc, int x, int y);
// 1 when the box lies strictly inside the band: touching an edge is outside.
int BoxInsideBand(int nLeft, int nTop, int nWidth, int nHeight, int nBandLeft, int nBandTop, int nBandRight,
                  int nBandBottom);

// The lever square inside a toggle or multi switch picture at (nLeft, nTop),
// edges included.
int HitTestSwitchActuator(int x, int y, int nLeft, int nTop, int nZoom);
// Side of the square LED, power LED, toggle and multi pictures: 12, 24 or 48.
int SquareSide(int nZoom);
// Source rectangle in the square-picture bitmaps: the colour's column (or the
// grey one of an undefined object) in the first or second row of the zoom's
// band. For a zoom other than 1, 2 or 4 it is (0, 0, nOtherZoomSide, nOtherZoomSide).
CRect SquareSpriteRect(int nZoom, int nColor, bool bUndefined, bool bSecondRow, int nOtherZoomSide);

// Segment patterns a..g (1 lit) of the hexadecimal digits 0 to F.
inline constexpr std::array<std::array<int, 7>, 16> kSevenSegPatterns{{
    {1, 1, 1, 1, 1, 1, 0},  // 0
    {0, 1, 1, 0, 0, 0, 0},  // 1
    {1, 1, 0, 1, 1, 0, 1},  // 2
    {1, 1, 1, 1, 0, 0, 1},  // 3
    {0, 1, 1, 0, 0, 1, 1},  // 4
    {1, 0, 1, 1, 0, 1, 1},  // 5
    {1, 0, 1, 1, 1, 1, 1},  // 6
    {1, 1, 1, 0, 0, 0, 0},  // 7
    {1, 1, 1, 1, 1, 1, 1},  // 8
    {1, 1, 1, 1, 0, 1, 1},  // 9
    {1, 1, 1, 0, 1, 1, 1},  // A
    {0, 0, 1, 1, 1, 1, 1},  // b
    {1, 0, 0, 1, 1, 1, 0},  // C
    {0, 1, 1, 1, 1, 0, 1},  // d
    {1, 0, 0, 1, 1, 1, 1},  // E
    {1, 0, 0, 0, 1, 1, 1},  // F
}};
// The digit whose pattern the seven states match exactly, or -1.
int SevenSegDigit(const std::array<int, 7>& anStates);

// Seven-segment housing shared by the 7-segment and hexadecimal displays.
CSize SevenSegBodySize(int nZoom);
CRect SevenSegBodySprite(int nZoom, bool bSelected);
// Segment n relative to the display's position; empty for n outside 0..6.
CRect SevenSegSegmentOffset(int n, int nZoom);
CRect SevenSegSegmentSprite(int n, int nZoom, bool bLit);

// The tall housing shared by the bar graph and the DIP switch.
CSize TallHousingSize(int nZoom);
CRect TallHousingSprite(int nZoom);

// The thumbwheel's housing: 11 x 28, 19 x 45 or 39 x 90.
CSize ThumbWheelBodySize(int nZoom);

// The font of the label drawn under an object, the port and a device: Arial,
// height 24 at zoom 4, 6 at zoom 1 and 12 at any other.
LOGFONT ObjectLabelFont(int nZoom);
// Where a label whose text measures textExtent goes under a body of the given
// size, relative to the body's top-left corner: centred under it (it may reach
// left of the body), its top on the body's bottom.
CRect LabelBoxUnder(CSize body, CSize textExtent);

// How far right of and below its place an object may be drawn: as far as its
// kind's body and the label under it reach at zoom 4, where both are drawn
// largest (the label as the text service measures it in the label font), and a
// text box its text as last measured. The canvas reaches this far past an object,
// at every zoom, so that the object and its label can be scrolled to.
CSize CanvasMargin(const CScanTextBox& box);
CSize CanvasMargin(const CScanLED& led);
CSize CanvasMargin(const CScanPowerLED& led);
CSize CanvasMargin(const CScanToggle& toggle);
CSize CanvasMargin(const CScanMulti& multi);
CSize CanvasMargin(const CScan7SegLED& display);
CSize CanvasMargin(const CScanHex7SegLED& display);
CSize CanvasMargin(const CScanBarGraphLED& display);
CSize CanvasMargin(const CScanThumbWheel& wheel);
CSize CanvasMargin(const CScanDIPswitch& dip);
// The far corner the canvas reaches for an object: its place plus its margin.
template <class T>
CPoint CanvasReachOf(const T& obj) {
  const CSize margin = CanvasMargin(obj);
  return CPoint{FarEdge(obj.m_nX, margin.cx), FarEdge(obj.m_nY, margin.cy)};
}

// Checked cell access: 0 when the cell is not in the buffer, which is what a
// binding left behind by a replaced device or a short buffer looks like.
int WriteCell(std::span<int> anCells, int nCell, int nValue);
int ReadCell(std::span<const int> anCells, int nCell, int& nValue);

// A device's drive cells, or its captured cells, found by the device's key
// ("DUT" and a number); an empty span when there is no such device or its
// cells are not to be touched (for instance a device that is not in EXTEST).
using DriveCellLookup = std::function<std::span<int>(const std::string& strDevice)>;
using CaptureLookup = std::function<std::span<const int>(const std::string& strDevice)>;

}  // namespace tavrin
