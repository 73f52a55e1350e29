#pragma once
// One pin of a flash signal in the engine's pin tables, held by value.
#include <string>

namespace tavrin {

class CScanObj;

struct CFlashBusSignal {
  CScanObj* m_pDevice = nullptr;  // not owned; null: the signal is absent
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  char m_cSafeIn = '\0';
  char m_cSafeOut = '\0';
  char m_cSafe3State = '\0';
  int m_bActiveHigh = 0;  // enable and ALE rows only
  int m_nDisableValue = -1;
  int m_nIdleLevel = 0;   // the SPI clock row only
  // The device's key, so that the pointer can be found again after the chain
  // changed under the table.
  std::string m_strDevice;
};

}  // namespace tavrin
