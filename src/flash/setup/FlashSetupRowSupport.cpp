/*
 * Helpers for the pages that list rows. A pin is offered when it has an output cell and is not
 * shown as static; CollectOfferedPins fills the page's pin array with such pins and FindOfferedPin
 * looks one up by number. BindRowToPin joins these: it finds the row's pin on a device, copies
 * that pin's cells and safe values into the row through CopyPinRecord and marks the cell OUT.
 * Devices are found by DUT name, preferring the row's own pointer, and the remaining helpers work
 * on combos, lists and duplicate messages.
 */
#include "flash/setup/FlashSetupRowSupport.h"

#include <algorithm>
#include <iterator>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DeviceReportSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Dialog.h"

namespace tavrin {

bool IsAddressSignal(const std::string& strSignal) {
  // Substring tests: "A12" is an address, "ALE" is not, and a name with both letters, such as
  // "AD3", counts as address and data.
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
    // The array grows only when needed; entries past the returned count keep whatever they held.
    if (static_cast<std::size_t>(n) >= apPins.size()) apPins.push_back(nullptr);
    // The device is const, but the page's array holds non-const pin pointers.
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
  CopyPinRecord(row, device, *pPin);
  row.m_strCell = "OUT";
  // Every bound row gets the cell "OUT" and cell kind 2.
  row.m_nCellKind = 2;
  return true;
}

void CopyPinRecord(CScanFlashSetupInfo& row, CScanObj& device, const CScanPin& pin) {
  // The row keeps a plain pointer to the device and takes its DUT name from m_strDutName, while
  // lookups match m_strDeviceName.
  row.m_strDevice = device.m_strDutName;
  row.m_pDevice = &device;
  row.m_nInputCell = pin.m_nInputCell;
  row.m_nOutputCell = pin.m_nOutputCell;
  row.m_nControlCell = pin.m_nControlCell;
  row.m_cSafeIn = pin.m_chInputSafe;
  row.m_cSafeOut = pin.m_chOutputSafe;
  row.m_cSafe3State = pin.m_chControlSafe;
  row.m_nDisableValue = pin.m_nDisval;
}

CScanObj* FindDeviceByDut(const std::vector<CScanObj*>& apDevices, const std::string& strDut) {
  CScanObj* pFound = nullptr;
  for (CScanObj* pDevice : apDevices)
    if (pDevice && pDevice->m_strDeviceName == strDut) pFound = pDevice;
  return pFound;
}

CScanObj* RowDevice(const std::vector<CScanObj*>& apDevices, const CScanFlashSetupInfo& row) {
  // The pointer is dereferenced only after it is found in the list, and it counts only while its
  // name still matches the row's DUT.
  if (std::find(apDevices.begin(), apDevices.end(), row.m_pDevice) != apDevices.end() &&
      row.m_pDevice->m_strDeviceName == row.m_strDut)
    return row.m_pDevice;
  return FindDeviceByDut(apDevices, row.m_strDut);
}

std::string ComboReading(const CComboBox& combo) {
  const int n = combo.GetCurSel();
  // With nothing selected this reads item 0, where ComboSelection gives an empty string.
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

void FillLevelCombo(CComboBox combo) {
  combo.ResetContent();
  combo.AddString("0");
  combo.AddString("1");
  combo.SetCurSel(0);
}

void SetUpRowColumns(CListCtrl list, const RowColumn* aColumns, int nColumns) {
  list.SetImageList(DeviceRowImages());
  for (int n = 0; n < nColumns; ++n)
    list.InsertColumn(n, aColumns[n][0], LVCFMT_LEFT, HeadingWidth(aColumns[n][1], 19));
}

void DeleteSelectedRows(CListCtrl list, CFlashSetupRecord::RowList& rows) {
  // Walking from the bottom keeps the indexes not yet visited valid: selecting items 1 and 3 of
  // five deletes 3 first, then 1, in both the list and the rows.
  for (int n = list.GetItemCount() - 1; n >= 0; --n) {
    if (!list.GetItemState(n, LVIS_SELECTED)) continue;
    list.DeleteItem(n);
    if (n < static_cast<int>(rows.size())) rows.erase(std::next(rows.begin(), n));
  }
}

std::string EntryTakenText(const std::string& strWhat, const CScanFlashSetupInfo& row, bool bCell) {
  // With strWhat "a Bank" this reads "There is already a Bank entry for DUT:U1, Pin:7." and, when
  // bCell is true, ", Cell:" and the cell come before the full stop.
  std::string strText = "There is already " + strWhat + " entry for DUT:" + row.m_strDut + ", Pin:" + row.m_strPin;
  if (bCell) strText += ", Cell:" + row.m_strCell;
  return strText + ".";
}

bool NameSortsAfter(const std::string& strA, const std::string& strB) { return PinSortsAfter(strA, strB, false); }

}  // namespace tavrin
