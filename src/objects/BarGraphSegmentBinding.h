#pragma once
// The bar graph dialog's working record of one bar.

#include <string>

#include "objects/CanvasSupport.h"

namespace tavrin {

struct CBarGraphSegmentBinding {
  std::string m_strPinNumber;
  std::string m_strPinName;
  std::string m_strNetName;
  std::string m_strDevice;       // the device's key
  std::string m_strDisplayName;  // the device's user-visible name
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_nState = 0;  // carried through Modify; the dialog never uses it
  int m_nColor = kColorRed;
  int m_bInvert = 0;
};

}  // namespace tavrin
