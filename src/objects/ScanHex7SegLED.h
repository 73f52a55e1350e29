#pragma once
// A hexadecimal display: four cells form a 4-bit value shown as one digit on
// seven segments, with an optional enable pin. The document's hexadecimal list
// owns it; every pin one of its bits binds lists it once in its hex slot.

#include <array>
#include <string>

#include "objects/CanvasSupport.h"
#include "platform/Geometry.h"

namespace tavrin {

// The binding of one data bit; there is no net name.
struct CHex7SegBit {
  std::string m_strPinName;
  std::string m_strPinNumber;
  std::string m_strDevice;       // the device's key
  std::string m_strDisplayName;  // the device's user-visible name
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_nState = 0;  // the bit's value as captured

  int GetBoundCell() const { return CellOfKind(m_nCellKind, m_nInputCell, m_nOutputCell, m_nControlCell); }
};

class CScanHex7SegLED {
public:
  static constexpr int kBits = 4;
  static constexpr int kSegments = 7;

  // Defaults; every bit reset, all segments dark.
  CScanHex7SegLED();
  virtual ~CScanHex7SegLED() = default;
  CScanHex7SegLED(const CScanHex7SegLED&) = default;
  CScanHex7SegLED& operator=(const CScanHex7SegLED&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;

  // Empties bit n's four strings and clears its state; the cell kind and
  // numbers stay. Bit numbers outside 0..3 change nothing and test as not reset.
  void ResetBit(int n);
  int IsBitReset(int n) const;

  CRect GetSegmentRect(int n, int nZoom) const;
  std::array<CRect, kSegments> GetSegmentScreenRects(int nZoom, int dx, int dy) const;
  CRect GetBodySpriteRect(int nZoom, bool bSelected) const { return SevenSegBodySprite(nZoom, bSelected); }
  std::array<CRect, kSegments> GetSegmentSpriteRects(int nZoom) const;

  // The value of the four bits (bit 0 weighs 1), turned over when inverted;
  // -1 when a bit holds anything but 0 or 1.
  int GetDisplayedValue() const;
  // Decodes the displayed value into the segment flags; a value that is no
  // digit leaves every segment dark.
  void UpdateSegmentsFromBits();
  // Takes the bound bits from the captured cells and decodes them, unless the
  // enable pin holds the display (or its cell cannot be read). Bits whose
  // cell cannot be read keep their state. Returns 1 when updated.
  int UpdateFromCapture(const CaptureLookup& fnFindCaptured);

  std::string m_strName;
  std::string m_strLabel;
  int m_nX;
  int m_nY;
  int m_nGrid;
  int m_bSelected = 0;
  int m_bInvert = 0;
  int m_bUndefined = 1;
  std::array<CHex7SegBit, kBits> m_aBits;
  std::array<int, kSegments> m_anSegments{};
  int m_bEnablePin = 0;
  int m_nActiveLevel = 0;
  std::string m_strEnableDisplayName;
  std::string m_strEnableDevice;
  std::string m_strEnablePinNumber;
  int m_nEnableCellKind = -1;
  int m_nEnableInputCell = -1;
  int m_nEnableOutputCell = -1;
  int m_nEnableControlCell = -1;
  int m_nEnableCell = -1;
};

}  // namespace tavrin
