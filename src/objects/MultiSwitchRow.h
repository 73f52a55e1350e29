#pragma once
// One row of a multi switch: a cell of one device pin and the level it takes
// while the switch is on (the other level while it is off).
//
// The row names its device by m_strDeviceName, the fixed key ("DUT" and a
// number), and keeps the user-visible name in m_strDutName. It holds no
// pointer into the device's drive cells: the cells are looked up by the key
// whenever the row is driven, so a deleted device leaves nothing dangling.

#include <span>
#include <string>

#include "objects/CanvasSupport.h"

namespace tavrin {

class CMultiSwitchRow {
public:
  int GetBoundCell() const { return CellOfKind(m_nCellKind, m_nInputCell, m_nOutputCell, m_nControlCell); }
  // The level the cell takes for the switch state (any non-zero state is on).
  int GetDriveValue(int nSwitchState) const {
    const int nActive = m_nActive != 0 ? 1 : 0;
    return nSwitchState != 0 ? nActive : 1 - nActive;
  }
  // Returns 1, or 0 when the buffer does not hold the row's cell.
  int Drive(std::span<int> anDriveCells, int nSwitchState) const {
    return WriteCell(anDriveCells, GetBoundCell(), GetDriveValue(nSwitchState));
  }

  std::string m_strDeviceName;  // the device's key
  std::string m_strDutName;     // the device's user-visible name
  std::string m_strPinName;
  std::string m_strPinNumber;
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_nActive = 0;  // level of the cell while the switch is on
};

}  // namespace tavrin
