#pragma once
// A 7-segment display: one cell per segment a to g and an optional enable pin.
// The document's 7-segment list owns it; every pin one of its segments binds
// lists it once in its 7-segment slot.

#include <array>
#include <string>

#include "objects/CanvasSupport.h"
#include "platform/Geometry.h"

namespace tavrin {

// The binding of one segment.
struct C7SegLedSegment {
  std::string m_strBindingText;  // hover description; empty while unbound
  int m_nColor = kColorRed;      // kept for the file; the pictures ignore it
  std::string m_strPinName;
  std::string m_strPinNumber;
  std::string m_strNetName;
  std::string m_strDevice;       // the device's key
  std::string m_strDisplayName;  // the device's user-visible name
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_nState = 0;  // 1 while the segment's cell reads 1

  int GetBoundCell() const { return CellOfKind(m_nCellKind, m_nInputCell, m_nOutputCell, m_nControlCell); }
};

class CScan7SegLED {
public:
  static constexpr int kSegments = 7;

  // Defaults; every segment reset.
  CScan7SegLED();
  virtual ~CScan7SegLED() = default;
  CScan7SegLED(const CScan7SegLED&) = default;
  CScan7SegLED& operator=(const CScan7SegLED&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;

  // Segment numbers outside 0..6 change nothing and test as not reset.
  void ResetSegment(int n);
  int IsSegmentReset(int n) const;

  // Canvas rectangle of segment n; (0, 0, 0, 0) outside 0..6.
  CRect GetSegmentRect(int n, int nZoom) const;
  int HitTestSegment(int x, int y, int nZoom, int n) const;
  std::array<CRect, kSegments> GetSegmentScreenRects(int nZoom, int dx, int dy) const;
  CRect GetBodySpriteRect(int nZoom, bool bSelected) const { return SevenSegBodySprite(nZoom, bSelected); }
  std::array<CRect, kSegments> GetSegmentSpriteRects(int nZoom) const;

  // A segment is lit while its state differs from the invert flag.
  int IsSegmentLit(int n) const;
  // Without an enable pin the display always follows its cells; with one only
  // while the enable cell reads the active level.
  int IsEnabled(int nEnableCellValue) const { return !m_bEnablePin || nEnableCellValue == m_nActiveLevel ? 1 : 0; }
  // Takes the segments' states from the captured cells, unless the enable pin
  // holds the display: then, or when the enable cell cannot be read, every
  // segment keeps its last state. Unbound segments and cells that cannot be
  // read keep theirs too. Returns 1 when the segments were updated.
  int UpdateFromCapture(const CaptureLookup& fnFindCaptured);

  std::string m_strName;
  std::string m_strLabel;
  int m_nX;
  int m_nY;
  int m_bSelected = 0;
  int m_bInvert = 0;
  int m_bUndefined = 1;
  int m_nGrid;
  std::array<C7SegLedSegment, kSegments> m_aSegments;
  int m_bEnablePin = 0;
  int m_nActiveLevel = 0;  // 0 active low, 1 active high
  std::string m_strEnableDisplayName;
  std::string m_strEnableDevice;
  std::string m_strEnablePinNumber;
  int m_nEnableCellKind = -1;
  int m_nEnableInputCell = -1;
  int m_nEnableOutputCell = -1;
  int m_nEnableControlCell = -1;
  int m_nEnableCell = -1;  // the one of the three the kind chose
};

// The enable rule the 7-segment and hexadecimal displays share: 1 when the
// display has no enable pin, or its enable cell can be read and equals the level.
int DisplayEnabledByCapture(int bEnablePin, int nActiveLevel, const std::string& strEnableDevice, int nEnableCell,
                            const CaptureLookup& fnFindCaptured);

}  // namespace tavrin
