#pragma once
// One row of the Add LEDs and Switches dialog: the LED or switch it will
// create and the pin cell it binds. The dialog owns its rows.

#include <string>

#include "objects/CanvasSupport.h"

namespace tavrin {

class CScanBulkAdd {
public:
  CScanBulkAdd() = default;
  virtual ~CScanBulkAdd() = default;
  CScanBulkAdd(const CScanBulkAdd&) = default;
  CScanBulkAdd& operator=(const CScanBulkAdd&) = default;

  std::string m_strDevice;       // the device's key; empty when the row has no device
  std::string m_strDisplayName;  // the device's user-visible name
  std::string m_strPinNumber;
  std::string m_strCellText;  // "IN", "OUT" or "TRI"
  std::string m_strType;      // "LED", "Latching LED", "Toggle SW" or "Momentary SW"
  int m_nColor = kColorRed;
  std::string m_strLabel;
  std::string m_strName;
  std::string m_strNetName;
  int m_nX = 100;
  int m_nY = 100;
  int m_bSelected = 0;
  std::string m_strPinName;
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_bInvert = 0;
  int m_bAutoToggle = 0;
  int m_bNew = 0;  // added in this dialog: placed afresh on OK
  int m_bUndefined = 1;
  int m_nState = 0;  // a latching LED's latched state, kept through a rebuild
};

}  // namespace tavrin
