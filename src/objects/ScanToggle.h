#pragma once
// A toggle or momentary switch on the canvas, driving one boundary-scan cell.
// The document's toggle list owns it; the bound pin's toggle slot lists it.
//
// The switch keeps no pointer into its device's drive cells. A device can be
// deleted or replaced while the switch stays on the canvas, and a kept pointer
// would then point into freed cells; instead whoever drives the switch finds
// the device by m_strDevice and hands its drive cells in for that one call.

#include <span>
#include <string>

#include "platform/Geometry.h"

namespace tavrin {

class CScanToggle {
public:
  // Defaults, then Reset: a new switch is undefined until a command binds it.
  CScanToggle();
  virtual ~CScanToggle() = default;
  CScanToggle(const CScanToggle&) = default;
  CScanToggle& operator=(const CScanToggle&) = default;

  void MoveTo(int x, int y, int dx, int dy);
  int HitTest(int x, int y, int nZoom) const;
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom, int nZoom) const;
  // Off is the first row, on the second.
  CRect GetOnSpriteRect(int nZoom) const;
  CRect GetOffSpriteRect(int nZoom) const;
  // The lever inside the picture, where a click operates the switch.
  int HitTestActuator(int x, int y, int nZoom) const;
  // Back to undefined, switched off; position, grid, colour, selection, invert
  // and auto-toggle stay.
  void Reset();

  int GetBoundCell() const;
  // The value the bound cell takes for the position: the state, or its
  // opposite when inverted.
  int GetDriveValue() const;
  // Writes the drive value into the bound cell of the given drive cells.
  // Returns 1, or 0 (nothing written) for an undefined switch or a cell the
  // buffer does not hold.
  int DriveCell(std::span<int> anDriveCells) const;
  // Sets the position and drives it; the state changes even when nothing can
  // be written, so that the picture follows the click.
  int SetState(int nState, std::span<int> anDriveCells);
  // The auto-toggle step of a scan cycle: the bound cell's own value and the
  // position each flip on their own, so that two switches on one cell flip it
  // back between them. The position flips even when the cell cannot be reached.
  // Returns 1 when a cell was flipped.
  int Flip(std::span<int> anDriveCells);
  // Takes the position back from the bound drive cell (non-zero reads as 1).
  // Returns 0 and keeps the state for an undefined switch or a missing cell.
  int ReadStateFromDriveCell(std::span<const int> anDriveCells);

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
  std::string m_strName;
  std::string m_strLabel;
  int m_nState = 0;  // 1 on, 0 off
  int m_bInvert = 0;
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_bMomentary = -1;  // 1 momentary, 0 toggle, -1 after a reset
  int m_bAutoToggle = 0;
  int m_bUndefined = 1;
};

}  // namespace tavrin
