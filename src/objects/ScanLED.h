#pragma once
// An LED or latching LED on the canvas, bound to one boundary-scan cell. The
// document's LED list owns it; the bound pin's LED slot lists it.

#include <string>

#include "platform/Geometry.h"

namespace tavrin {

class CScanLED {
public:
  // Defaults, then Reset: a new LED is undefined until a command binds it.
  CScanLED();
  virtual ~CScanLED() = default;
  CScanLED(const CScanLED&) = default;
  CScanLED& operator=(const CScanLED&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;
  // The lit picture is the first row, the dark one the second.
  CRect GetOnSpriteRect(int nZoom) const;
  CRect GetOffSpriteRect(int nZoom) const;
  // Back to undefined; position, grid, colour, selection, state and invert stay.
  void Reset();

  // The bound cell number, -1 when the kind names none.
  int GetBoundCell() const;
  // Takes a new capture of the bound cell (values >= 1 read as high): a plain
  // LED follows the cell, a latching LED turns on at its edge (rising, or
  // falling when inverted) and stays on until cleared.
  void UpdateFromCapture(int nPrevCaptured, int nCaptured);
  // Whether the lit picture is shown (the view's BYPASS override aside).
  int IsLit() const;

  std::string m_strName;
  std::string m_strLabel;
  int m_nX;
  int m_nY;
  int m_nGrid;
  int m_nColor;
  int m_bSelected = 0;
  std::string m_strPinName;
  std::string m_strPinNumber;
  std::string m_strNetName;
  std::string m_strDevice;       // the device's key, "DUT" and a number
  std::string m_strDisplayName;  // the device's user-visible name
  int m_nState = 0;
  int m_bInvert = 0;
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_nLatching = -1;  // 1 latching, 0 plain, -1 after a reset
  int m_bUndefined = 1;
};

}  // namespace tavrin
