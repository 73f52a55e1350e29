#pragma once
// A bar-graph LED: eight bars, each lit from one cell. The document's bar-graph
// list owns it; every pin one of its bars binds lists it once in its slot.

#include <array>
#include <string>

#include "objects/CanvasSupport.h"
#include "platform/Geometry.h"

namespace tavrin {

// The binding of one bar.
struct CBarGraphBar {
  std::string m_strBindingText;  // hover description; empty while unbound
  int m_nColor = kColorRed;      // colour of the lit bar
  std::string m_strPinName;
  std::string m_strPinNumber;
  std::string m_strNetName;
  std::string m_strDevice;       // the device's key
  std::string m_strDisplayName;  // the device's user-visible name
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_nState = 0;   // non-zero lit
  int m_bInvert = 0;  // 1 lights the bar while its cell reads 0

  int GetBoundCell() const { return CellOfKind(m_nCellKind, m_nInputCell, m_nOutputCell, m_nControlCell); }
  // The state for a captured value: the value, or its negation when inverted.
  void SetStateFromCell(int nCaptured) { m_nState = m_bInvert ? (nCaptured == 0 ? 1 : 0) : nCaptured; }
};

class CScanBarGraphLED {
public:
  static constexpr int kBars = 8;

  // Defaults; every bar reset.
  CScanBarGraphLED();
  virtual ~CScanBarGraphLED() = default;
  CScanBarGraphLED(const CScanBarGraphLED&) = default;
  CScanBarGraphLED& operator=(const CScanBarGraphLED&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;

  // Bar numbers outside 0..7 change nothing and test as not reset.
  void ResetBar(int n);
  int IsBarReset(int n) const;

  // Bar n counts from 0 at the top; (0, 0, 0, 0) outside 0..7.
  CRect GetBarRect(int n, int nZoom) const;
  int HitTestBar(int x, int y, int nZoom, int n) const;
  CRect GetBarScreenRect(int nZoom, int dx, int dy, int n) const;
  CRect GetBodySpriteRect(int nZoom) const { return TallHousingSprite(nZoom); }
  // Bar n's picture: lit in nColor, or dark by the bar's state.
  CRect GetBarSpriteRect(int nZoom, int nColor, int n) const;

  // Takes every bound bar's state from its captured cell; bars whose cell
  // cannot be read keep theirs.
  void UpdateFromCapture(const CaptureLookup& fnFindCaptured);

  std::string m_strName;
  std::string m_strLabel;
  int m_nX;
  int m_nY;
  int m_nGrid;
  int m_bSelected = 0;
  int m_bUndefined = 1;
  std::array<CBarGraphBar, kBars> m_aBars;
};

}  // namespace tavrin
