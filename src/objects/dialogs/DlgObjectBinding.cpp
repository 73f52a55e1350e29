/*
 * Drives the device, pin and cell choice that the single-cell object dialogs share. The opener
 * calls OfferDevices first, which fixes the device list and sizes the pin table. FillDutList and,
 * when modifying, ShowStoredBinding both find the stored device through StoredDutEntry, so they
 * agree on it. Each DUT change refills the pin table from that device through CollectPins, sorts
 * it and fills the pin list, and each pin change offers that pin's cells again. TakeBindingResult
 * reads both lists' selections back into the string members.
 */
#include "objects/dialogs/DlgObjectBinding.h"

#include <algorithm>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

CDlgObjectBinding::CDlgObjectBinding(int templateId, BindingControls controls, CellPreference preference)
    : CDialog(templateId), m_controls(controls), m_preference(preference) {}

void CDlgObjectBinding::OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices) {
  // Bypass devices are not listed but still count toward the size, so the table fits any device of
  // the chain.
  int nMostPins = 0;
  for (const auto& device : devices) {
    nMostPins = std::max(nMostPins, device->m_nPins);
    if (!device->m_bBypassDevice) m_listDevices.push_back(device.get());
  }
  m_apPins.assign(static_cast<std::size_t>(nMostPins), nullptr);
  m_nPins = 0;
}

CScanObj* CDlgObjectBinding::DeviceOfEntry(int nEntry) const {
  // Entry 0 is the empty, unbound entry, so entry k stands for device k - 1; a selection of -1
  // also gives nullptr.
  if (nEntry < 1 || nEntry > static_cast<int>(m_listDevices.size())) return nullptr;
  return m_listDevices[static_cast<std::size_t>(nEntry - 1)];
}

void CDlgObjectBinding::FillDutList() {
  CComboBox dut = GetComboBox(m_controls.nDutList);
  dut.ResetContent();
  dut.AddString("");
  for (CScanObj* p : m_listDevices) dut.AddString(p->m_strDeviceName);
  // A modified object whose device is no longer listed opens on the empty entry, as an add does.
  dut.SetCurSel(m_bModify ? StoredDutEntry() : 0);
}

int CDlgObjectBinding::StoredDutEntry() const {
  // The key is what a binding finds its device by. The shown name goes stale
  // when the user renames the device, and matching on it alone would open on the
  // empty entry and unbind the object on an untouched OK.
  if (!m_strDeviceName.empty()) {
    for (std::size_t i = 0; i < m_listDevices.size(); ++i)
      if (m_listDevices[i]->m_strDutName == m_strDeviceName) return static_cast<int>(i) + 1;
  }
  // Unlike the key search, this one keeps scanning and so takes the last match: with two devices
  // shown as the same name at indexes 0 and 2, the entry is 3.
  int nEntry = 0;
  if (!m_strDutName.empty()) {
    for (std::size_t i = 0; i < m_listDevices.size(); ++i)
      if (m_listDevices[i]->m_strDeviceName == m_strDutName) nEntry = static_cast<int>(i) + 1;
  }
  return nEntry;
}

void CDlgObjectBinding::CollectPins(CScanObj& device) {
  // Only the first m_nPins entries count; later ones may still point at an earlier device's pins.
  m_nPins = 0;
  // Without the second bound, a pin count larger than the pin vector would index past it.
  const int nDevicePins = std::min(device.m_nPins, static_cast<int>(device.m_ppPins.size()));
  for (int i = 0; i < nDevicePins; ++i) {
    CScanPin& pin = device.m_ppPins[static_cast<std::size_t>(i)];
    if (pin.m_nViewKind == CScanPin::kViewStatic) continue;
    // The opener sized the table for the chain's largest device; a device that
    // grew since cannot write past it.
    if (m_nPins >= static_cast<int>(m_apPins.size())) break;
    m_apPins[static_cast<std::size_t>(m_nPins++)] = &pin;
  }
  SortPinsNaturally();
}

void CDlgObjectBinding::SortPinsNaturally() {
  Ui().BeginWaitCursor();
  tavrin::SortPinsNaturally(m_apPins, m_nPins);
  Ui().EndWaitCursor();
}

void CDlgObjectBinding::FillPinList() {
  CComboBox pins = GetComboBox(m_controls.nPinList);
  pins.ResetContent();
  // Any other case selects the first pin; with duplicate numbers the last match wins.
  int nSelect = 0;
  for (int i = 0; i < m_nPins; ++i) {
    const int nEntry = pins.AddString(m_apPins[static_cast<std::size_t>(i)]->m_strNumber);
    if (m_bModify && !m_bDeviceChanging && m_apPins[static_cast<std::size_t>(i)]->m_strNumber == m_strPinNumber)
      nSelect = nEntry;
  }
  // An empty list keeps no selection, which TakeBindingResult treats as unbound.
  if (m_nPins > 0) pins.SetCurSel(nSelect);
}

void CDlgObjectBinding::OfferCellKinds(const CScanPin* pPin) {
  const int anRadios[] = {m_controls.nInputRadio, m_controls.nOutputRadio, m_controls.nTristateRadio};
  const int anCells[] = {pPin ? pPin->m_nInputCell : -1, pPin ? pPin->m_nOutputCell : -1,
                         pPin ? pPin->m_nControlCell : -1};
  for (int i = 0; i < 3; ++i) {
    GetDlgItem(anRadios[i])->ShowWindow(anCells[i] != -1 ? SW_SHOW : SW_HIDE);
    CheckDlgButton(anRadios[i], 0);
  }
  int nChoice = -1;
  // For example, a pin with output cell 5 and control cell 6 but no input cell gets OUTPUT (kind
  // 2) under either preference, while one with both input and output cells gets INPUT unless the
  // preference is OutputFirst.
  if (m_preference == CellPreference::OutputFirst && anCells[1] != -1)
    nChoice = 1;
  else if (anCells[0] != -1)
    nChoice = 0;
  else if (anCells[1] != -1)
    nChoice = 1;
  else if (anCells[2] != -1)
    nChoice = 2;
  if (nChoice < 0) return;  // no cell: the kind stays as it was
  CheckDlgButton(anRadios[nChoice], 1);
  // These are the same bit values that OnInputCell, OnOutputCell and OnTristateCell store.
  static constexpr int kKinds[] = {1, 2, 4};
  m_nCellKind = kKinds[nChoice];
}

void CDlgObjectBinding::ShowStoredCellKinds() {
  const int anRadios[] = {m_controls.nInputRadio, m_controls.nOutputRadio, m_controls.nTristateRadio};
  const int anCells[] = {m_nInputCell, m_nOutputCell, m_nControlCell};
  static constexpr int kKinds[] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    GetDlgItem(anRadios[i])->ShowWindow(anCells[i] != -1 ? SW_SHOW : SW_HIDE);
    // A kind of -1 matches none, so no radio is checked.
    CheckDlgButton(anRadios[i], m_nCellKind == kKinds[i]);
  }
}

void CDlgObjectBinding::ShowStoredBinding() {
  if (m_listDevices.empty()) return;
  // The pins of the device the DUT list shows; with none listed, the last device's.
  CScanObj* pDevice = DeviceOfEntry(StoredDutEntry());
  if (!pDevice) pDevice = m_listDevices.back();
  CollectPins(*pDevice);
  FillPinList();
}

void CDlgObjectBinding::OnSelchangeDut() {
  const int nEntry = GetComboBox(m_controls.nDutList).GetCurSel();
  if (nEntry < 0) return;
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  if (!pDevice) {
    m_nPins = 0;
    GetComboBox(m_controls.nPinList).ResetContent();
    OfferCellKinds(nullptr);
    return;
  }
  // While this is set, FillPinList ignores the stored pin and selects the first, which is the pin
  // whose cells are offered below.
  m_bDeviceChanging = 1;
  CollectPins(*pDevice);
  FillPinList();
  m_bDeviceChanging = 0;
  OfferCellKinds(m_nPins > 0 ? m_apPins[0] : nullptr);
}

void CDlgObjectBinding::OnSelchangePin() {
  const int nPin = GetComboBox(m_controls.nPinList).GetCurSel();
  if (nPin < 0 || nPin >= m_nPins) return;
  OfferCellKinds(m_apPins[static_cast<std::size_t>(nPin)]);
}

void CDlgObjectBinding::TakeBindingResult() {
  const int nEntry = GetComboBox(m_controls.nDutList).GetCurSel();
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  const int nPin = GetComboBox(m_controls.nPinList).GetCurSel();
  // A device without a pin that has a cell gives nothing to bind to.
  if (!pDevice || nPin < 0 || nPin >= m_nPins) {
    // The other result members keep their earlier values.
    m_bUnbound = 1;
    return;
  }
  m_bUnbound = 0;
  // The members cross over: the device's shown name goes into m_strDutName and its key into
  // m_strDeviceName, the pairing StoredDutEntry matches on when the dialog opens again.
  m_strDutName = pDevice->m_strDeviceName;
  m_strDeviceName = pDevice->m_strDutName;
  const CScanPin& pin = *m_apPins[static_cast<std::size_t>(nPin)];
  m_strPinNumber = pin.m_strNumber;
  m_strPinName = pin.m_strName;
}

}  // namespace tavrin
