#pragma once
// The binding of one DIP switch lever. An unbound lever is known by its text.

#include <string>

#include "objects/CanvasSupport.h"

namespace tavrin {

struct CDipSwitchPosition {
  static constexpr const char* kUndefinedText = "Undefined Switch";

  std::string m_strPinName;
  std::string m_strPinNumber;
  std::string m_strDevice;       // the device's key
  std::string m_strDisplayName;  // the device's user-visible name
  std::string m_strBindingText = kUndefinedText;
  int m_nState = 0;  // 1 on, 0 off
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  int m_bInvert = 0;  // 1 drives the cell with the opposite of the state

  bool IsBound() const { return m_strBindingText != kUndefinedText; }
  int GetBoundCell() const { return CellOfKind(m_nCellKind, m_nInputCell, m_nOutputCell, m_nControlCell); }
  int GetDriveValue() const { return (m_nState != 0) != (m_bInvert != 0) ? 1 : 0; }
};

}  // namespace tavrin
