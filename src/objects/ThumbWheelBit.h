#pragma once
// The binding of one thumbwheel bit or segment. It names its device by
// m_strDeviceName, the fixed key ("DUT" and a number); m_strDutName is the
// name the user sees.

#include <string>

#include "objects/CanvasSupport.h"

namespace tavrin {

struct CThumbWheelBit {
  std::string m_strPinName;
  std::string m_strPinNumber;   // empty while unbound
  std::string m_strDeviceName;  // the device's key; empty while unbound
  std::string m_strDutName;     // the device's user-visible name
  int m_nState = 0;             // 0 or 1, set from the digit
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;

  bool IsBound() const { return !m_strDeviceName.empty(); }
  int GetBoundCell() const { return CellOfKind(m_nCellKind, m_nInputCell, m_nOutputCell, m_nControlCell); }
};

}  // namespace tavrin
