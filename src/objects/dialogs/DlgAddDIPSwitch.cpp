/*
 * Runs the dialog that adds or modifies a DIP switch. OfferDevices fills m_listDuts and sizes the
 * eight pin tables before the dialog opens. OnInitDialog fills each lever's DUT list and, in
 * Modify, shows the stored device, pin and cell again. Picking a DUT collects that device's
 * non-static pins into the lever's table, sorts them and lists them, and picking a pin lists its
 * cells. Each row's combo selections index into m_listDuts and into the lever's pin table, so list
 * order and table order must stay matched. OnOK turns each row back into its CDipSwitchPosition
 * and unbinds any lever left without a pin or a cell.
 */
#include "objects/dialogs/DlgAddDIPSwitch.h"

#include <algorithm>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

namespace {

// These are the cell list's entry texts, and CellKindOfWord turns the chosen text back into a
// kind.
constexpr const char* kInputWord = "INPUT";
constexpr const char* kOutputWord = "OUTPUT";
constexpr const char* kTristateWord = "TRISTATE";

// The cell a lever prefers on a pin: a switch drives, so OUTPUT first. nullptr
// when the pin has no cell at all.
const char* PreferredCellWord(const CScanPin& pin) {
  // Example: a pin with input and control cells but no output cell gives INPUT, and a pin with
  // only a control cell gives TRISTATE.
  if (pin.m_nOutputCell != -1) return kOutputWord;
  if (pin.m_nInputCell != -1) return kInputWord;
  if (pin.m_nControlCell != -1) return kTristateWord;
  return nullptr;
}

// A lever left without a pin keeps its state and invert flag but no trace of a
// cell: drawing, saving and the cell read-back must all see it as unbound.
void UnbindPosition(CDipSwitchPosition& position) {
  position.m_strPinNumber.clear();
  position.m_strDevice.clear();
  position.m_strDisplayName.clear();
  position.m_nCellKind = kCellNone;
  position.m_nInputCell = position.m_nOutputCell = position.m_nControlCell = -1;
  position.m_strBindingText = CDipSwitchPosition::kUndefinedText;
}

}  // namespace

CDlgAddDIPSwitch::CDlgAddDIPSwitch() : CDialog(IDD) {}

const DialogLayout& CDlgAddDIPSwitch::GetLayout() const {
  // The layout is built on the first call and shared by every instance. Lever n goes in row n + 1
  // of the group box, below the heading row 0, and is labelled n + 1.
  static const DialogLayout layout = [] {
    DialogLayout l{IDD, "Add DIP Switch", {}};
    l.controls.push_back({IDC_STATIC, ControlKind::Static, "DIP Switch Name:", 0, 0, 0});
    l.controls.push_back({IDC_NAME, ControlKind::Edit, "", 0, 0, 1, 1, 3, 0, 24});
    l.controls.push_back({IDC_PROPERTIES, ControlKind::GroupBox, "DIP Switch Properties", 0, 1, 0, 1, 4});
    l.controls.push_back({IDC_STATIC, ControlKind::Static, "DUT", IDC_PROPERTIES, 0, 1});
    l.controls.push_back({IDC_STATIC, ControlKind::Static, "Pin Num", IDC_PROPERTIES, 0, 2});
    l.controls.push_back({IDC_STATIC, ControlKind::Static, "Scan Cell", IDC_PROPERTIES, 0, 3});
    l.controls.push_back({IDC_STATIC, ControlKind::Static, "Invert Applied Value", IDC_PROPERTIES, 0, 4});
    for (int n = 0; n < kPositions; ++n) {
      const auto i = static_cast<std::size_t>(n);
      const int nRow = n + 1;
      l.controls.push_back({IDC_STATIC, ControlKind::Static, std::to_string(n + 1) + ":", IDC_PROPERTIES, nRow, 0});
      l.controls.push_back({kDutIds[i], ControlKind::ComboBox, "", IDC_PROPERTIES, nRow, 1, 1, 1, 0, 16, 8});
      l.controls.push_back({kPinIds[i], ControlKind::ComboBox, "", IDC_PROPERTIES, nRow, 2, 1, 1, 0, 8, 8});
      l.controls.push_back({kCellIds[i], ControlKind::ComboBox, "", IDC_PROPERTIES, nRow, 3, 1, 1, 0, 10, 4});
      l.controls.push_back({kInvertIds[i], ControlKind::CheckBox, "", IDC_PROPERTIES, nRow, 4});
    }
    l.controls.push_back({IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT});
    l.controls.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 2});
    l.controls.push_back({IDHELP, ControlKind::PushButton, "Help", 0, 2, 3});
    return l;
  }();
  return layout;
}

const CDialog::MessageMap& CDlgAddDIPSwitch::GetMessageMap() const {
  // Each lambda captures its lever index, so the eight rows each get their own DUT, pin and invert
  // handlers. The map is built once and shared.
  static const MessageMap map = [] {
    MessageMap m;
    for (int n = 0; n < kPositions; ++n) {
      const auto i = static_cast<std::size_t>(n);
      m.push_back({kDutIds[i], CBN_SELCHANGE, [n](CDialog& d) { static_cast<CDlgAddDIPSwitch&>(d).OnSelchangeDut(n); }});
      m.push_back({kPinIds[i], CBN_SELCHANGE, [n](CDialog& d) { static_cast<CDlgAddDIPSwitch&>(d).OnSelchangePin(n); }});
      m.push_back({kInvertIds[i], BN_CLICKED, [n](CDialog& d) { static_cast<CDlgAddDIPSwitch&>(d).OnInvert(n); }});
    }
    return m;
  }();
  return map;
}

// Only the label passes through data exchange. The rows are read straight from their combo boxes
// in TakePosition, and OnInvert keeps the invert flags.
void CDlgAddDIPSwitch::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_NAME, m_strLabel); }

void CDlgAddDIPSwitch::OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices) {
  // nMostPins counts bypass devices too, even though they are not listed. Example: devices with
  // 12, 40 (bypass) and 20 pins give 40-entry tables and a DUT list of two.
  int nMostPins = 0;
  for (const auto& device : devices) {
    nMostPins = std::max(nMostPins, device->m_nPins);
    if (!device->m_bBypassDevice) m_listDuts.push_back(device.get());
  }
  // Every table starts full of nullptr with a count of 0, and no read goes past a lever's count.
  for (auto& apPins : m_apPositionPins) apPins.assign(static_cast<std::size_t>(nMostPins), nullptr);
  m_anPositionPinCount.fill(0);
}

int CDlgAddDIPSwitch::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_NAME});
  CenterWindow();
  if (m_bModify) SetWindowText("Modify DIP Switch");
  // All DUT lists are filled before any lever is restored, because RestorePosition reads the
  // device from the selection that FillDutList made.
  for (int n = 0; n < kPositions; ++n) FillDutList(n);
  for (int n = 0; n < kPositions; ++n) {
    if (m_bModify) RestorePosition(n);
    const auto i = static_cast<std::size_t>(n);
    // The check box mirrors the record's flag, and OnInvert keeps the two in step afterwards.
    CheckDlgButton(kInvertIds[i], m_aPositions[i].m_bInvert != 0);
  }
  // Only Add makes a default name; Modify keeps m_strName as it was handed in.
  if (!m_bModify) m_strName = DefaultObjectName(kNamePrefix, m_nNameCounter);
  SetDlgItemText(IDC_NAME, m_strLabel);
  return 1;
}

CScanObj* CDlgAddDIPSwitch::DeviceOfEntry(int nEntry) const {
  // Entry 0 is the blank entry and -1 means no selection, and both give nullptr. Entry 1 maps to
  // m_listDuts[0].
  if (nEntry < 1 || nEntry > static_cast<int>(m_listDuts.size())) return nullptr;
  return m_listDuts[static_cast<std::size_t>(nEntry - 1)];
}

int CDlgAddDIPSwitch::StoredDutEntry(int n) const {
  // The key, not the shown name: two devices may carry the same name, and a
  // renamed device still holds its levers.
  const std::string& strKey = m_aPositions[static_cast<std::size_t>(n)].m_strDevice;
  if (strKey.empty()) return 0;
  // The first device with the key wins, and its entry is its index plus one because of the blank
  // entry.
  for (std::size_t i = 0; i < m_listDuts.size(); ++i)
    if (m_listDuts[i]->m_strDutName == strKey) return static_cast<int>(i) + 1;
  return 0;
}

void CDlgAddDIPSwitch::FillDutList(int n) {
  CComboBox dut = GetComboBox(kDutIds[static_cast<std::size_t>(n)]);
  dut.ResetContent();
  // Putting the blank entry first makes entry k stand for m_listDuts[k - 1], which DeviceOfEntry
  // relies on.
  dut.AddString("");
  for (CScanObj* p : m_listDuts) dut.AddString(p->m_strDeviceName);
  dut.SetCurSel(m_bModify ? StoredDutEntry(n) : 0);
}

void CDlgAddDIPSwitch::CollectBindablePins(CScanObj& device, int n) {
  const auto i = static_cast<std::size_t>(n);
  std::vector<CScanPin*>& apPins = m_apPositionPins[i];
  int nCount = 0;
  const int nDevicePins = std::min(device.m_nPins, static_cast<int>(device.m_ppPins.size()));
  for (int k = 0; k < nDevicePins; ++k) {
    CScanPin& pin = device.m_ppPins[static_cast<std::size_t>(k)];
    // Pins whose view kind is static are not offered.
    if (pin.m_nViewKind == CScanPin::kViewStatic) continue;
    // The table was sized for the chain's largest device when the dialog opened.
    if (nCount >= static_cast<int>(apPins.size())) break;
    apPins[static_cast<std::size_t>(nCount++)] = &pin;
  }
  // Slots past the new count may still point at pins of the previously chosen device, so the count
  // alone bounds every read.
  m_anPositionPinCount[i] = nCount;
}

void CDlgAddDIPSwitch::SortPinsNatural(int n) {
  const auto i = static_cast<std::size_t>(n);
  SortPinsNaturally(m_apPositionPins[i], m_anPositionPinCount[i]);
}

void CDlgAddDIPSwitch::FillPinList(int n, const std::string& strWantedNumber) {
  const auto i = static_cast<std::size_t>(n);
  CComboBox pins = GetComboBox(kPinIds[i]);
  pins.ResetContent();
  // Sorting before filling keeps combo entry k and table entry k the same pin. OnSelchangePin and
  // TakePosition index the table by the selection, so they depend on this.
  SortPinsNatural(n);
  int nSelect = 0;
  for (int k = 0; k < m_anPositionPinCount[i]; ++k) {
    const std::string& strNumber = m_apPositionPins[i][static_cast<std::size_t>(k)]->m_strNumber;
    const int nEntry = pins.AddString(strNumber);
    // The loop does not stop at a match, so the last equal number is selected. An empty wanted
    // number, or no match, leaves entry 0.
    if (!strWantedNumber.empty() && strNumber == strWantedNumber) nSelect = nEntry;
  }
  // With no pins the list keeps no selection, and TakePosition then unbinds the lever.
  if (m_anPositionPinCount[i] > 0) pins.SetCurSel(nSelect);
}

void CDlgAddDIPSwitch::FillCellList(int n, const CScanPin* pPin, int nWantedKind) {
  CComboBox cells = GetComboBox(kCellIds[static_cast<std::size_t>(n)]);
  cells.ResetContent();
  if (!pPin) return;
  // Entries keep the fixed order INPUT, OUTPUT, TRISTATE, and a cell appears only when its index
  // on the pin is not -1.
  if (pPin->m_nInputCell != -1) cells.AddString(kInputWord);
  if (pPin->m_nOutputCell != -1) cells.AddString(kOutputWord);
  if (pPin->m_nControlCell != -1) cells.AddString(kTristateWord);
  if (cells.GetCount() == 0) return;
  if (!m_bModify || nWantedKind < 0) {
    // Example: a pin with input and control cells lists INPUT and TRISTATE. It has no OUTPUT
    // entry, so entry 0, INPUT, is selected.
    const int nOutput = cells.FindStringExact(-1, kOutputWord);
    cells.SetCurSel(nOutput >= 0 ? nOutput : 0);
    return;
  }
  // Any stored kind other than input or output is looked up as TRISTATE. If the pin lacks that
  // cell, FindStringExact gives -1 and the list keeps no selection, which TakePosition later fills
  // with PreferredCellWord.
  const char* pszWanted = nWantedKind == kCellInput ? kInputWord : nWantedKind == kCellOutput ? kOutputWord : kTristateWord;
  cells.SetCurSel(cells.FindStringExact(-1, pszWanted));
}

void CDlgAddDIPSwitch::RestorePosition(int n) {
  const auto i = static_cast<std::size_t>(n);
  // The DUT list already shows the stored device, so finding none means the key matched no device,
  // and the lever's lists stay empty.
  CScanObj* pDevice = DeviceOfEntry(GetComboBox(kDutIds[i]).GetCurSel());
  if (!pDevice) return;
  const CDipSwitchPosition& position = m_aPositions[i];
  CollectBindablePins(*pDevice, n);
  FillPinList(n, position.m_strPinNumber);
  // The cell list is filled only when the stored pin number still exists. Otherwise the pin list
  // shows its first pin while the cell list stays empty.
  for (int k = 0; k < m_anPositionPinCount[i]; ++k) {
    const CScanPin* pPin = m_apPositionPins[i][static_cast<std::size_t>(k)];
    if (pPin->m_strNumber == position.m_strPinNumber) {
      FillCellList(n, pPin, position.m_nCellKind);
      return;
    }
  }
}

void CDlgAddDIPSwitch::OnSelchangeDut(int n) {
  const auto i = static_cast<std::size_t>(n);
  const int nEntry = GetComboBox(kDutIds[i]).GetCurSel();
  // A lost selection changes nothing.
  if (nEntry < 0) return;
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  // The blank entry clears the lever's pin list, cell list and count.
  if (!pDevice) {
    m_anPositionPinCount[i] = 0;
    GetComboBox(kPinIds[i]).ResetContent();
    GetComboBox(kCellIds[i]).ResetContent();
    return;
  }
  CollectBindablePins(*pDevice, n);
  FillPinList(n, "");
  // The first pin of the sorted table is the one FillPinList selected, so the cell list matches
  // it.
  FillCellList(n, m_anPositionPinCount[i] > 0 ? m_apPositionPins[i][0] : nullptr, kCellNone);
}

void CDlgAddDIPSwitch::OnSelchangePin(int n) {
  const auto i = static_cast<std::size_t>(n);
  const int nPin = GetComboBox(kPinIds[i]).GetCurSel();
  // A pin list with no selection, or one out of range, leaves the cell list as it is.
  if (nPin < 0 || nPin >= m_anPositionPinCount[i]) return;
  FillCellList(n, m_apPositionPins[i][static_cast<std::size_t>(nPin)], kCellNone);
}

void CDlgAddDIPSwitch::OnInvert(int n) {
  int& bInvert = m_aPositions[static_cast<std::size_t>(n)].m_bInvert;
  // The flag is toggled in the record itself, because the check box is not read back on OK.
  bInvert = bInvert == 0 ? 1 : 0;
}

void CDlgAddDIPSwitch::TakePosition(int n) {
  const auto i = static_cast<std::size_t>(n);
  CDipSwitchPosition& position = m_aPositions[i];
  const int nEntry = GetComboBox(kDutIds[i]).GetCurSel();
  // A DUT list with no selection leaves the stored record untouched.
  if (nEntry < 0) return;
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  const int nPin = GetComboBox(kPinIds[i]).GetCurSel();
  const CScanPin* pPin =
      pDevice && nPin >= 0 && nPin < m_anPositionPinCount[i] ? m_apPositionPins[i][static_cast<std::size_t>(nPin)] : nullptr;
  // A Scan Cell list without a selection (a stored cell the pin no longer has)
  // gives the cell a new lever would get, never an entry that is not there.
  CComboBox cells = GetComboBox(kCellIds[i]);
  std::string strCell;
  // Example: a stored OUTPUT cell on a pin that now has only INPUT and TRISTATE shows no
  // selection, and PreferredCellWord then gives the lever INPUT.
  if (cells.GetCurSel() >= 0)
    strCell = cells.GetLBText(cells.GetCurSel());
  else if (const char* pszPreferred = pPin ? PreferredCellWord(*pPin) : nullptr)
    strCell = pszPreferred;
  // A device without a pin that has a cell leaves nothing to bind to.
  if (!pPin || strCell.empty()) {
    UnbindPosition(position);
    return;
  }
  // The key goes to m_strDevice and the shown name to m_strDisplayName, and StoredDutEntry later
  // finds the device again by the key.
  position.m_strDevice = pDevice->m_strDutName;
  position.m_strDisplayName = pDevice->m_strDeviceName;
  position.m_strPinName = pPin->m_strName;
  position.m_strPinNumber = pPin->m_strNumber;
  position.m_nInputCell = pPin->m_nInputCell;
  position.m_nOutputCell = pPin->m_nOutputCell;
  position.m_nControlCell = pPin->m_nControlCell;
  position.m_nCellKind = CellKindOfWord(strCell);
  position.m_strBindingText = DipPositionBindingText(position.m_strDisplayName, position.m_strPinNumber,
                                                     position.m_strPinName, position.m_nCellKind);
}

void CDlgAddDIPSwitch::OnOK() {
  // Every lever is written into its record before the base handler runs.
  for (int n = 0; n < kPositions; ++n) TakePosition(n);
  CDialog::OnOK();
}

}  // namespace tavrin
