#pragma once
// One row of a flash setup's Signal, Bank or Static table: a device pin, the cell
// used and its value or signal. The setup's row list owns its rows.
#include <string>

namespace tavrin {

class CScanObj;

class CScanFlashSetupInfo {
 public:
  CScanFlashSetupInfo() = default;
  virtual ~CScanFlashSetupInfo() = default;
  CScanFlashSetupInfo(const CScanFlashSetupInfo&) = default;
  CScanFlashSetupInfo& operator=(const CScanFlashSetupInfo&) = default;

  std::string m_strSignal;
  std::string m_strDevice;  // the device's key
  std::string m_strDut;     // the device's user-visible name
  std::string m_strPin;
  std::string m_strCell;
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  std::string m_strActive;
  std::string m_strIdle;
  std::string m_strNote;
  std::string m_strValue;
  std::string m_strStartAddress;
  std::string m_strEndAddress;
  CScanObj* m_pDevice = nullptr;  // not owned
  char m_cSafeIn = '\0';
  char m_cSafeOut = '\0';
  char m_cSafe3State = '\0';
  int m_nDisableValue = -1;
};

}  // namespace tavrin
