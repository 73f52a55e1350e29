#include "flash/setup/FlashSetupRowSupport.h"

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Dialog.h"

namespace tavrin {

bool IsAddressSignal(const std::string& strSignal) {
  return strSignal.find('A') != std::string::npos && strSignal.find("ALE") == std::string::npos;
}

bool IsDataSignal(const std::string& strSignal) { return strSignal.find('D') != std::string::npos; }

namespace {

bool IsOffered(const CScanPin& pin) { return pin.m_nOutputCell != -1 && pin.m_nViewKind != CScanPin::kViewStatic; }

}  // namespace

int CollectOfferedPins(const CScanObj& device, std::vector<CScanPin*>& apPins) {
  int n = 0;
  for (const CScanPin& pin : device.m_ppPins) {
    if (!IsOffered(pin)) continue;
    if (static_cast<std::size_t>(n) >= apPins.size()) apPins.push_back(nullptr);
    apPins[static_cast<std::size_t>(n++)] = const_cast<CScanPin*>(&pin);
  }
  SortPinsNaturally(apPins, n);
  return n;
}

const CScanPin* FindOfferedPin(const CScanObj& device, const std::string& strPin) {
  for (const CScanPin& pin : device.m_ppPins)
    if (pin.m_strNumber == strPin) return IsOffered(pin) ? &pin : nullptr;
  return nullptr;
}

bool BindRowToPin(CScanFlashSetupInfo& row, CScanObj& device) {
  const CScanPin* pPin = FindOfferedPin(device, row.m_strPin);
  if (!pPin) return false;
  row.m_strDevice = device.m_strDutName;
  row.m_pDevice = &device;
  row.m_nInputCell = pPin->m_nInputCell;
  row.m_nOutputCell = pPin->m_nOutputCell;
  row.m_nControlCell = pPin->m_nControlCell;
  row.m_cSafeIn = pPin->m_chInputSafe;
  row.m_cSafeOut = pPin->m_chOutputSafe;
  row.m_cSafe3State = pPin->m_chControlSafe;
  row.m_nDisableValue = pPin->m_nDisval;
  row.m_strCell = "OUT";
  row.m_nCellKind = 2;
  return true;
}

CScanObj* FindDeviceByDut(const std::vector<CScanObj*>& apDevices, const std::string& strDut) {
  CScanObj* pFound = nullptr;
  for (CScanObj* pDevice : apDevices)
    if (pDevice && pDevice->m_strDeviceName == strDut) pFound = pDevice;
  return pFound;
}

std::string ComboReading(const CComboBox& combo) {
  const int n = combo.GetCurSel();
  return combo.GetLBText(n >= 0 ? n : 0);
}

std::string ComboSelection(const CComboBox& combo) {
  const int n = combo.GetCurSel();
  return n >= 0 ? combo.GetLBText(n) : std::string();
}

int FindExactItem(const CComboBox& combo, const std::string& strText) {
  for (int i = 0; i < combo.GetCount(); ++i)
    if (combo.GetLBText(i) == strText) return i;
  return -1;
}

bool NameSortsAfter(const std::string& strA, const std::string& strB) { return PinSortsAfter(strA, strB, false); }

}  // namespace tavrin
