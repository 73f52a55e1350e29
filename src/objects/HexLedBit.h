#pragma once
// The hexadecimal display dialog's working record of one data bit. It names
// its device by m_strDeviceName, the fixed key ("DUT" and a number);
// m_strDutName is the name the user sees.

#include <string>

namespace tavrin {

struct CHexLedBit {
  std::string m_strPinName;
  std::string m_strPinNumber;
  std::string m_strDeviceName;  // the device's key
  std::string m_strDutName;     // the device's user-visible name
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
};

}  // namespace tavrin
