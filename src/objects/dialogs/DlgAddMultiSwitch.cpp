/*
 * Collects multi-switch rows, each binding one offered device, one of its pin numbers, one scan
 * cell kind of that pin and an active level of 0 or 1, plus a label, colour and hover text.
 * OfferDevices fills the device list and sizes the pin table that CollectPins later fills for
 * whichever device the DUT combo shows. DUT combo entry 0 is blank and entry n stands for
 * m_listDevices[n-1]. TakeSnapshot records the editor after each action, so that Add with several
 * rows selected, and Change, apply only the fields the user has touched since then. Column clicks
 * sort the rows, and further clicks on the same column reverse them.
 */
#include "objects/dialogs/DlgAddMultiSwitch.h"

#include <algorithm>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DeviceReportSupport.h"
#include "objects/CanvasSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Keys.h"

namespace tavrin {

namespace {

// These words are what the cell combo and the list show; CellKindOfWord turns a word back into a
// kind.
constexpr const char* kMultiInputWord = "INPUT";
constexpr const char* kMultiOutputWord = "OUTPUT";
constexpr const char* kMultiTristateWord = "TRISTATE";
constexpr const char* kNoDut = "You must select a DUT";

// Any kind other than input or output shows as TRISTATE.
const char* CellWord(int nKind) {
  if (nKind == kCellInput) return kMultiInputWord;
  if (nKind == kCellOutput) return kMultiOutputWord;
  return kMultiTristateWord;
}

// A cell number of -1 marks a missing cell. An empty or unknown word gives false, so an empty cell
// field always fails this check.
bool HasCellOfWord(const CScanPin& pin, const std::string& strWord) {
  if (strWord == kMultiInputWord) return pin.m_nInputCell != -1;
  if (strWord == kMultiOutputWord) return pin.m_nOutputCell != -1;
  if (strWord == kMultiTristateWord) return pin.m_nControlCell != -1;
  return false;
}

// The first pin of the device with the number; bWithCell skips pins that have
// no cell at all.
const CScanPin* FindPin(const CScanObj* pDevice, const std::string& strNumber, bool bWithCell) {
  // A null device, such as DeviceOfEntry(0) for the blank entry or for a key that matches no
  // offered device, gives nullptr. If pin numbers repeat, the first matching pin wins.
  if (!pDevice || strNumber.empty()) return nullptr;
  for (const CScanPin& pin : pDevice->m_ppPins)
    if (pin.m_strNumber == strNumber && (!bWithCell || pin.HasAnyCell())) return &pin;
  return nullptr;
}

// The row's m_strDeviceName takes the device's m_strDutName, which is the key that EntryOfKey and
// SameRowCount compare. The row's m_strDutName takes the device's m_strDeviceName, which is the
// name the DUT combo and the list show. The cell kind and the active level are left for the caller
// to set.
void BindRowTo(CMultiSwitchRow& row, const CScanObj& device, const CScanPin& pin) {
  row.m_strDeviceName = device.m_strDutName;
  row.m_strDutName = device.m_strDeviceName;
  row.m_strPinName = pin.m_strName;
  row.m_strPinNumber = pin.m_strNumber;
  row.m_nInputCell = pin.m_nInputCell;
  row.m_nOutputCell = pin.m_nOutputCell;
  row.m_nControlCell = pin.m_nControlCell;
}

// Whether row a sorts strictly after row b by the column.
bool RowSortsAfter(const CMultiSwitchRow& a, const CMultiSwitchRow& b, int nColumn) {
  // Column 0 compares shown names byte by byte, column 2 compares kind numbers, and every other
  // column compares the active level.
  switch (nColumn) {
    case 0: return a.m_strDutName.compare(b.m_strDutName) > 0;
    case 1: return PinSortsAfter(a.m_strPinNumber, b.m_strPinNumber, false);
    case 2: return a.m_nCellKind > b.m_nCellKind;
    default: return a.m_nActive > b.m_nActive;
  }
}

}  // namespace

CDlgAddMultiSwitch::CDlgAddMultiSwitch() : CDialog(IDD) {}

const DialogLayout& CDlgAddMultiSwitch::GetLayout() const {
  // Add starts disabled until OnSelchangeDut finds a device. Change and Delete start disabled
  // until rows are selected. The row list allows several selected rows, which the batch paths of
  // OnAdd and OnChange rely on.
  static const DialogLayout layout{
      IDD,
      "Add Multi Switch",
      {
          {IDC_STATIC, ControlKind::Static, "Label", 0, 0, 0},
          {IDC_LABEL, ControlKind::Edit, "", 0, 0, 1, 1, 1, 0, 20},
          {IDC_STATIC, ControlKind::Static, "Color", 0, 0, 2},
          {IDC_COLORS, ControlKind::ListView, "", 0, 0, 3, 1, 1, CS_NOHEADER | CS_TOPROW, 4, 1},
          {IDC_STATIC, ControlKind::Static, "Hover Text", 0, 1, 0},
          {IDC_HOVER_TEXT, ControlKind::Edit, "", 0, 1, 1, 1, 3, 0, 40},
          {IDC_ROW_FIELDS, ControlKind::GroupBox, "", 0, 2, 0, 1, 4},
          {IDC_STATIC, ControlKind::Static, "DUT", IDC_ROW_FIELDS, 0, 0},
          {IDC_STATIC, ControlKind::Static, "Pin Num", IDC_ROW_FIELDS, 0, 1},
          {IDC_STATIC, ControlKind::Static, "Scan Cell", IDC_ROW_FIELDS, 0, 2},
          {IDC_STATIC, ControlKind::Static, "Active", IDC_ROW_FIELDS, 0, 3},
          {IDC_DUT, ControlKind::ComboBox, "", IDC_ROW_FIELDS, 1, 0, 1, 1, 0, 16, 8},
          {IDC_PIN, ControlKind::ComboBox, "", IDC_ROW_FIELDS, 1, 1, 1, 1, 0, 8, 8},
          {IDC_CELL, ControlKind::ComboBox, "", IDC_ROW_FIELDS, 1, 2, 1, 1, 0, 10, 4},
          {IDC_ACTIVE, ControlKind::ComboBox, "", IDC_ROW_FIELDS, 1, 3, 1, 1, 0, 3, 2},
          {IDC_ADD, ControlKind::PushButton, "Add", IDC_ROW_FIELDS, 2, 0, 1, 1, CS_DEFAULT | CS_DISABLED},
          {IDC_CHANGE, ControlKind::PushButton, "Change", IDC_ROW_FIELDS, 2, 1, 1, 1, CS_DISABLED},
          {IDC_DELETE, ControlKind::PushButton, "Delete", IDC_ROW_FIELDS, 2, 2, 1, 1, CS_DISABLED},
          {IDC_ROWS, ControlKind::ListView, "", 0, 3, 0, 1, 4, CS_MULTISELECT, 40, 10},
          {IDOK, ControlKind::PushButton, "OK", 0, 4, 1},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 4, 2},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgAddMultiSwitch::GetMessageMap() const {
  // Selection changes in the two combos, the three buttons and the list's item, column-click and
  // key notifications each reach one handler.
  static const MessageMap map{
      On(IDC_DUT, CBN_SELCHANGE, &CDlgAddMultiSwitch::OnSelchangeDut),
      On(IDC_PIN, CBN_SELCHANGE, &CDlgAddMultiSwitch::OnSelchangePin),
      On(IDC_ADD, BN_CLICKED, &CDlgAddMultiSwitch::OnAdd),
      On(IDC_CHANGE, BN_CLICKED, &CDlgAddMultiSwitch::OnChange),
      On(IDC_DELETE, BN_CLICKED, &CDlgAddMultiSwitch::OnDelete),
      On(IDC_ROWS, LVN_ITEMCHANGED, &CDlgAddMultiSwitch::OnItemChangedRows),
      On(IDC_ROWS, LVN_COLUMNCLICK, &CDlgAddMultiSwitch::OnColumnClickRows),
      On(IDC_ROWS, LVN_KEYDOWN, &CDlgAddMultiSwitch::OnKeyDownRows),
  };
  return map;
}

// Bypass devices are left out of the offer, but their pin counts still size the table. For
// example, devices of 12 and 40 pins give 40 slots, so no offered device can overflow it.
void CDlgAddMultiSwitch::OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices) {
  int nMostPins = 0;
  for (const auto& device : devices) {
    nMostPins = std::max(nMostPins, device->m_nPins);
    if (!device->m_bBypassDevice) m_listDevices.push_back(device.get());
  }
  m_apPins.assign(static_cast<std::size_t>(nMostPins), nullptr);
  m_nPins = 0;
}

int CDlgAddMultiSwitch::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_LABEL, IDC_HOVER_TEXT});
  CenterWindow();
  CListCtrl rows = GetListCtrl(IDC_ROWS);
  rows.SetImageList(DeviceRowImages());
  rows.InsertColumn(0, "DUT", LVCFMT_LEFT, HeadingWidth("MOTOROLANAME", 19));
  rows.InsertColumn(1, "Pin Num", LVCFMT_LEFT, HeadingWidth("Pin Num", 19));
  rows.InsertColumn(2, "Cell", LVCFMT_LEFT, HeadingWidth("TRISTATE", 19));
  rows.InsertColumn(3, "Active", LVCFMT_LEFT, HeadingWidth("Active", 19));
  FillColorList();
  FillDutList();
  FillActiveList();
  SetDlgItemText(IDC_LABEL, m_strLabel);
  SetDlgItemText(IDC_HOVER_TEXT, m_strHoverText);
  if (m_bModify)
    FillRowList();
  else
    m_strName = DefaultObjectName(kNamePrefix, m_nMultiCount);
  return 1;
}

void CDlgAddMultiSwitch::FillColorList() { tavrin::FillColorList(*this, IDC_COLORS, m_nColor); }

// The entry index equals the value it shows, which AddRow reads directly from GetCurSel. The
// default entry is 1.
void CDlgAddMultiSwitch::FillActiveList() {
  CComboBox active = GetComboBox(IDC_ACTIVE);
  active.ResetContent();
  active.AddString("0");
  active.AddString("1");
  active.SetCurSel(1);
}

// The entry order must match m_listDevices, because DeviceOfEntry and EntryOfKey map an entry n to
// index n-1.
void CDlgAddMultiSwitch::FillDutList() {
  CComboBox dut = GetComboBox(IDC_DUT);
  dut.ResetContent();
  dut.AddString("");
  for (CScanObj* p : m_listDevices) dut.AddString(p->m_strDeviceName);
  dut.SetCurSel(0);
}

// No selection (-1), the blank entry 0, or an entry past the list all give nullptr.
CScanObj* CDlgAddMultiSwitch::DeviceOfEntry(int nEntry) const {
  if (nEntry < 1 || nEntry > static_cast<int>(m_listDevices.size())) return nullptr;
  return m_listDevices[static_cast<std::size_t>(nEntry - 1)];
}

// Returns 0, the blank entry, for an empty key or a key that matches no device. With duplicate
// keys, the first device wins.
int CDlgAddMultiSwitch::EntryOfKey(const std::string& strKey) const {
  if (strKey.empty()) return 0;
  for (std::size_t i = 0; i < m_listDevices.size(); ++i)
    if (m_listDevices[i]->m_strDutName == strKey) return static_cast<int>(i) + 1;
  return 0;
}

void CDlgAddMultiSwitch::CollectPins(CScanObj& device) {
  m_nPins = 0;
  // Taking the smaller of the stated count and the vector's size keeps the loop from reading past
  // the pins that actually exist.
  const int nDevicePins = std::min(device.m_nPins, static_cast<int>(device.m_ppPins.size()));
  for (int k = 0; k < nDevicePins; ++k) {
    CScanPin& pin = device.m_ppPins[static_cast<std::size_t>(k)];
    if (!pin.HasAnyCell()) continue;
    // The table was sized for the chain's largest device when the dialog opened.
    if (m_nPins >= static_cast<int>(m_apPins.size())) break;
    // The table holds pointers into the device's own pin vector, not copies.
    m_apPins[static_cast<std::size_t>(m_nPins++)] = &pin;
  }
}

void CDlgAddMultiSwitch::SortPinsNaturally() { tavrin::SortPinsNaturally(m_apPins, m_nPins); }

// OnSelchangeDut, OnSelchangePin and LoadRow index m_apPins by combo entry, so the entries must be
// added in m_apPins order. Sorting happens first for the same reason.
void CDlgAddMultiSwitch::FillPinList(const std::string& strWantedNumber) {
  CComboBox pins = GetComboBox(IDC_PIN);
  pins.ResetContent();
  SortPinsNaturally();
  int nSelect = 0;
  for (int k = 0; k < m_nPins; ++k) {
    const std::string& strNumber = m_apPins[static_cast<std::size_t>(k)]->m_strNumber;
    const int nEntry = pins.AddString(strNumber);
    if (!strWantedNumber.empty() && strNumber == strWantedNumber && nSelect == 0) nSelect = nEntry;
  }
  // If the wanted number is absent, entry 0 is selected. With no pins, nothing is selected.
  if (m_nPins > 0) pins.SetCurSel(nSelect);
}

// Only the cells the pin has are listed, always in the order input, output, tristate. The wanted
// word is kept if present, otherwise the first entry is used. For example, wanting INPUT on a pin
// with only output and control cells selects OUTPUT.
void CDlgAddMultiSwitch::FillCellList(const CScanPin* pPin, const std::string& strWanted) {
  CComboBox cells = GetComboBox(IDC_CELL);
  cells.ResetContent();
  if (!pPin) return;
  if (pPin->m_nInputCell != -1) cells.AddString(kMultiInputWord);
  if (pPin->m_nOutputCell != -1) cells.AddString(kMultiOutputWord);
  if (pPin->m_nControlCell != -1) cells.AddString(kMultiTristateWord);
  if (cells.GetCount() == 0) return;
  const int nWanted = strWanted.empty() ? -1 : cells.FindStringExact(-1, strWanted);
  cells.SetCurSel(nWanted >= 0 ? nWanted : 0);
}

// With bEntry0WhenNone, having no selection reads entry 0. An empty combo, or no selection without
// that flag, gives an empty string.
std::string CDlgAddMultiSwitch::SelectedText(int nId, bool bEntry0WhenNone) {
  CComboBox list = GetComboBox(nId);
  int nSel = list.GetCurSel();
  if (nSel < 0 && bEntry0WhenNone && list.GetCount() > 0) nSel = 0;
  return nSel < 0 ? std::string() : list.GetLBText(nSel);
}

// A negative bAdd leaves Add as it was. Change and Delete are always switched together.
void CDlgAddMultiSwitch::EnableButtons(int bAdd, int bChangeDelete) {
  if (bAdd >= 0) GetDlgItem(IDC_ADD)->EnableWindow(bAdd);
  GetDlgItem(IDC_CHANGE)->EnableWindow(bChangeDelete);
  GetDlgItem(IDC_DELETE)->EnableWindow(bChangeDelete);
}

void CDlgAddMultiSwitch::OnSelchangeDut() {
  CScanObj* pDevice = DeviceOfEntry(GetComboBox(IDC_DUT).GetCurSel());
  // The blank entry empties the pin and cell lists and sets m_nPins to 0, so no stale pin pointer
  // can be picked.
  if (!pDevice) {
    m_nPins = 0;
    GetComboBox(IDC_PIN).ResetContent();
    GetComboBox(IDC_CELL).ResetContent();
    GetDlgItem(IDC_ADD)->EnableWindow(0);
    return;
  }
  // The previous pin and cell texts are read before the lists are rebuilt, so they survive a
  // device switch when the new device has them too.
  const std::string strPin = SelectedText(IDC_PIN, false);
  const std::string strCell = SelectedText(IDC_CELL, false);
  CollectPins(*pDevice);
  FillPinList(strPin);
  const int nPin = GetComboBox(IDC_PIN).GetCurSel();
  // A selection outside the collected pins gives an empty cell list.
  FillCellList(nPin >= 0 && nPin < m_nPins ? m_apPins[static_cast<std::size_t>(nPin)] : nullptr, strCell);
  GetDlgItem(IDC_ADD)->EnableWindow(1);
}

void CDlgAddMultiSwitch::OnSelchangePin() {
  // The current cell word is kept if the newly chosen pin also has it.
  const std::string strCell = SelectedText(IDC_CELL, false);
  const int nPin = GetComboBox(IDC_PIN).GetCurSel();
  if (nPin < 0 || nPin >= m_nPins) return;
  FillCellList(m_apPins[static_cast<std::size_t>(nPin)], strCell);
}

void CDlgAddMultiSwitch::TakeSnapshot() {
  CComboBox dut = GetComboBox(IDC_DUT);
  // No selection counts as the blank entry 0, matching how AddCopiesOfSelection reads the combo.
  m_nLastDut = std::max(dut.GetCurSel(), 0);
  m_strLastDut = SelectedText(IDC_DUT, true);
  m_strLastPin = SelectedText(IDC_PIN, false);
  m_strLastCell = SelectedText(IDC_CELL, false);
  m_strLastActive = SelectedText(IDC_ACTIVE, true);
}

// GetNextItem walks forward, so the indexes come out in ascending order, which OnDelete depends
// on. List items beyond m_listRows are ignored.
std::vector<int> CDlgAddMultiSwitch::SelectedRows() {
  std::vector<int> anRows;
  CListCtrl rows = GetListCtrl(IDC_ROWS);
  for (int n = rows.GetNextItem(-1, LVNI_SELECTED); n >= 0; n = rows.GetNextItem(n, LVNI_SELECTED))
    if (n < static_cast<int>(m_listRows.size())) anRows.push_back(n);
  return anRows;
}

// Inserting adds a new list item at nIndex, while updating rewrites an existing one. Any nonzero
// active level shows as "1".
void CDlgAddMultiSwitch::ShowRow(int nIndex, bool bInsert) {
  const CMultiSwitchRow& row = m_listRows[static_cast<std::size_t>(nIndex)];
  CListCtrl rows = GetListCtrl(IDC_ROWS);
  if (bInsert)
    rows.InsertItem(nIndex, row.m_strDutName, 0);
  else
    rows.SetItemText(nIndex, 0, row.m_strDutName);
  rows.SetItemText(nIndex, 1, row.m_strPinNumber);
  rows.SetItemText(nIndex, 2, CellWord(row.m_nCellKind));
  rows.SetItemText(nIndex, 3, row.m_nActive != 0 ? "1" : "0");
  rows.EnsureVisible(nIndex, 0);
}

// A nSkip of -1 skips no row. The active level is not part of the match, so two rows on the same
// key, pin and cell clash whatever their levels.
int CDlgAddMultiSwitch::SameRowCount(const CMultiSwitchRow& row, int nSkip) const {
  // The key, not the shown name: two devices may carry the same name.
  int n = 0;
  for (std::size_t i = 0; i < m_listRows.size(); ++i) {
    const CMultiSwitchRow& other = m_listRows[i];
    if (static_cast<int>(i) != nSkip && other.m_strDeviceName == row.m_strDeviceName &&
        other.m_strPinNumber == row.m_strPinNumber && other.m_nCellKind == row.m_nCellKind)
      ++n;
  }
  return n;
}

bool CDlgAddMultiSwitch::AddRow() {
  CScanObj* pDevice = DeviceOfEntry(GetComboBox(IDC_DUT).GetCurSel());
  if (!pDevice) {
    MessageBox(kNoDut, "", MB_ICONINFORMATION);
    return false;
  }
  // No pin selection falls back to entry 0. If no pins were collected, the add fails without a
  // message.
  int nPin = GetComboBox(IDC_PIN).GetCurSel();
  if (nPin < 0) nPin = 0;
  if (nPin >= m_nPins) return false;
  const CScanPin& pin = *m_apPins[static_cast<std::size_t>(nPin)];
  // A loaded row whose cell the pin no longer has leaves the cell field empty:
  // the pin's first cell stands in, never a cell the pin lacks.
  const std::string strCell = SelectedText(IDC_CELL, true);
  if (!HasCellOfWord(pin, strCell)) return false;

  CMultiSwitchRow row;
  BindRowTo(row, *pDevice, pin);
  row.m_nCellKind = CellKindOfWord(strCell);
  // Entry 0 gives 0. Entry 1, or having no selection, gives 1.
  row.m_nActive = GetComboBox(IDC_ACTIVE).GetCurSel() == 0 ? 0 : 1;
  if (SameRowCount(row, -1) > 0) {
    MessageBox("Pin " + row.m_strPinNumber + ", " + strCell + " is already used.", "", MB_ICONINFORMATION);
    return false;
  }
  m_listRows.push_back(row);
  // Unsorted lists get the new row at the end. Sorted lists are sorted again and refilled, which
  // keeps any reversal in force.
  if (m_nSortColumn < 0)
    ShowRow(static_cast<int>(m_listRows.size()) - 1, true);
  else
    ResortRows();
  TakeSnapshot();
  return true;
}

// For each selected row, a field changed since the snapshot takes the editor's value and an
// untouched field keeps the source row's. For example, if only the cell changes from INPUT to
// OUTPUT, rows on pins 3 and 7 get copies on pins 3 and 7 with OUTPUT, and a pin lacking an output
// cell is reported instead.
bool CDlgAddMultiSwitch::AddCopiesOfSelection() {
  const int nDut = std::max(GetComboBox(IDC_DUT).GetCurSel(), 0);
  const bool bDutChanged = nDut != m_nLastDut;
  const std::string strPin = SelectedText(IDC_PIN, false);
  const std::string strCell = SelectedText(IDC_CELL, false);
  const std::string strActive = SelectedText(IDC_ACTIVE, true);
  const bool bPinChanged = strPin != m_strLastPin;
  const bool bCellChanged = strCell != m_strLastCell;
  const bool bActiveChanged = strActive != m_strLastActive;

  std::string strErrors;
  for (int nRow : SelectedRows()) {
    const CMultiSwitchRow source = m_listRows[static_cast<std::size_t>(nRow)];
    const std::string strSourceCell = CellWord(source.m_nCellKind);
    // Changing the DUT to the blank entry gives a null device, and so an "Invalid PinNum" line for
    // every row.
    const CScanObj* pDevice = bDutChanged ? DeviceOfEntry(nDut) : DeviceOfEntry(EntryOfKey(source.m_strDeviceName));
    const std::string strDut = bDutChanged ? SelectedText(IDC_DUT, true) : source.m_strDutName;
    const std::string strNumber = bPinChanged ? strPin : source.m_strPinNumber;
    // The error line names the target DUT but the source row's pin and cell.
    const std::string strTail = strDut + ":" + source.m_strPinNumber + ":" + strSourceCell + "\n";

    const CScanPin* pPin = FindPin(pDevice, strNumber, true);
    const std::string strNewCell = bCellChanged ? strCell : strSourceCell;
    std::string strError;
    if (!pPin)
      strError = "Invalid PinNum for " + strTail;
    else if (!HasCellOfWord(*pPin, strNewCell))
      strError = "Invalid Cell for " + strTail;
    if (strError.empty()) {
      CMultiSwitchRow row = source;
      BindRowTo(row, *pDevice, *pPin);
      row.m_nCellKind = CellKindOfWord(strNewCell);
      if (bActiveChanged) row.m_nActive = strActive == "1" ? 1 : 0;
      // The scan covers copies appended earlier in this loop too, so two sources that map to one
      // binding report the second. Every clashing row adds its own line.
      for (const CMultiSwitchRow& other : m_listRows)
        if (other.m_strDeviceName == row.m_strDeviceName && other.m_strPinNumber == row.m_strPinNumber &&
            other.m_nCellKind == row.m_nCellKind)
          strError += "DUT " + other.m_strDutName + ", Pin " + other.m_strPinNumber + ", Cell " +
                      CellWord(other.m_nCellKind) + " is already used.\n";
      if (strError.empty()) {
        m_listRows.push_back(row);
        ShowRow(static_cast<int>(m_listRows.size()) - 1, true);
      }
    }
    strErrors += strError;
  }
  // Copies are appended unsorted while looping and then sorted once at the end.
  if (m_nSortColumn >= 0) ResortRows();
  TakeSnapshot();
  if (!strErrors.empty())
    MessageBox("The following selected lines could not be added because of invalid fields:\n" + strErrors, "",
               MB_ICONINFORMATION);
  // Always reports success, so OnAdd clears the selection even when some copies failed.
  return true;
}

void CDlgAddMultiSwitch::OnAdd() {
  // With fewer than two rows selected, a single row is built from the editor. Otherwise each
  // selected row is copied.
  const bool bAdded = GetListCtrl(IDC_ROWS).GetSelectedCount() < 2 ? AddRow() : AddCopiesOfSelection();
  if (bAdded) GetListCtrl(IDC_ROWS).SetItemState(-1, 0, LVIS_SELECTED);
  EnableButtons(-1, 0);
}

void CDlgAddMultiSwitch::OnChange() {
  const int nDut = GetComboBox(IDC_DUT).GetCurSel();
  // A DUT must be chosen even when only the active level changes.
  if (nDut <= 0) {
    MessageBox(kNoDut, "", MB_ICONINFORMATION);
    return;
  }
  const bool bDutChanged = nDut != m_nLastDut;
  const std::string strPin = SelectedText(IDC_PIN, false);
  const std::string strCell = SelectedText(IDC_CELL, false);
  const std::string strActive = SelectedText(IDC_ACTIVE, true);
  const bool bPinChanged = strPin != m_strLastPin;
  const bool bCellChanged = strCell != m_strLastCell;
  const bool bActiveChanged = strActive != m_strLastActive;
  // A new device or pin may lack the row's cell, so any of the three checks
  // the cell again, not only a new cell choice.
  const bool bRebind = bDutChanged || bPinChanged || bCellChanged;

  std::string strErrors;
  for (int nRow : SelectedRows()) {
    const CMultiSwitchRow& old = m_listRows[static_cast<std::size_t>(nRow)];
    const std::string strOldCell = CellWord(old.m_nCellKind);
    const CScanObj* pDevice = bDutChanged ? DeviceOfEntry(nDut) : DeviceOfEntry(EntryOfKey(old.m_strDeviceName));
    const std::string strDut = bDutChanged ? SelectedText(IDC_DUT, true) : old.m_strDutName;
    const std::string strTail = strDut + ":" + old.m_strPinNumber + ":" + strOldCell + "\n";
    CMultiSwitchRow row = old;
    std::string strError;
    if (bRebind) {
      // Pins without cells are not skipped here, but the cell check below rejects them anyway.
      const CScanPin* pPin = FindPin(pDevice, bPinChanged ? strPin : old.m_strPinNumber, false);
      const std::string strNewCell = bCellChanged ? strCell : strOldCell;
      if (!pPin) {
        strError = "Invalid PinNum for " + strTail;
      } else if (!HasCellOfWord(*pPin, strNewCell)) {
        strError = "Invalid Cell for " + strTail;
      } else {
        BindRowTo(row, *pDevice, *pPin);
        row.m_nCellKind = CellKindOfWord(strNewCell);
      }
    }
    if (strError.empty() && bActiveChanged) row.m_nActive = strActive == "0" ? 0 : 1;
    // Rows changed earlier in this loop are already stored, so later selected rows are checked
    // against their new values.
    if (strError.empty() && SameRowCount(row, nRow) > 0) strError = "Duplicate Switch for " + strTail;
    if (strError.empty()) {
      m_listRows[static_cast<std::size_t>(nRow)] = row;
      ShowRow(nRow, false);
    }
    strErrors += strError;
  }
  TakeSnapshot();
  EnableButtons(-1, 0);
  // After errors Change is enabled again, so the remaining selection can be edited and retried.
  if (!strErrors.empty()) {
    GetDlgItem(IDC_CHANGE)->EnableWindow(1);
    MessageBox("The following selected line could not be changed because of invalid fields:\n" + strErrors, "",
               MB_ICONINFORMATION);
  }
}

void CDlgAddMultiSwitch::OnDelete() {
  const std::vector<int> anRows = SelectedRows();
  CListCtrl rows = GetListCtrl(IDC_ROWS);
  // Deleting from the highest index down keeps the lower indexes valid in both the list control
  // and m_listRows.
  for (auto it = anRows.rbegin(); it != anRows.rend(); ++it) {
    rows.DeleteItem(*it);
    m_listRows.erase(m_listRows.begin() + *it);
  }
  EnableButtons(1, 0);
  TakeSnapshot();
}

void CDlgAddMultiSwitch::OnKeyDownRows() {
  // Only the Delete key acts; every other key is ignored.
  if (Control(IDC_ROWS).pressedKey == VK_DELETE) OnDelete();
}

void CDlgAddMultiSwitch::LoadRow(int nIndex) {
  const CMultiSwitchRow& row = m_listRows[static_cast<std::size_t>(nIndex)];
  // A key that matches no offered device selects the blank entry and leaves the pin and cell lists
  // empty.
  const int nEntry = EntryOfKey(row.m_strDeviceName);
  GetComboBox(IDC_DUT).SetCurSel(nEntry);
  CScanObj* pDevice = DeviceOfEntry(nEntry);
  // A row whose device is gone shows no pin: only the offered device's pin
  // table may be read.
  m_nPins = 0;
  GetComboBox(IDC_PIN).ResetContent();
  GetComboBox(IDC_CELL).ResetContent();
  if (pDevice) {
    CollectPins(*pDevice);
    FillPinList(row.m_strPinNumber);
    const int nPin = GetComboBox(IDC_PIN).GetCurSel();
    if (nPin >= 0 && nPin < m_nPins) {
      FillCellList(m_apPins[static_cast<std::size_t>(nPin)], "");
      CComboBox cells = GetComboBox(IDC_CELL);
      // If the pin no longer has the row's cell, FindStringExact gives -1 and the cell field stays
      // unselected. This is the case AddRow's fallback handles.
      cells.SetCurSel(cells.FindStringExact(-1, CellWord(row.m_nCellKind)));
    }
  }
  GetComboBox(IDC_ACTIVE).SetCurSel(row.m_nActive != 0 ? 1 : 0);
}

void CDlgAddMultiSwitch::OnItemChangedRows() {
  const std::vector<int> anRows = SelectedRows();
  // Add is enabled, while Change and Delete need at least one selected row.
  EnableButtons(1, anRows.empty() ? 0 : 1);
  // With one row selected the fields show it (the one left selected, also when
  // the change was another row's deselection).
  if (anRows.size() == 1) LoadRow(anRows.front());
  // The snapshot is taken after loading, so the values just shown count as unchanged for the next
  // Add or Change.
  TakeSnapshot();
}

void CDlgAddMultiSwitch::SortRows(int nColumn) {
  // Passing the arguments swapped sorts ascending. The stable sort keeps rows that compare equal
  // in their previous order.
  std::stable_sort(m_listRows.begin(), m_listRows.end(), [nColumn](const CMultiSwitchRow& a, const CMultiSwitchRow& b) {
    return RowSortsAfter(b, a, nColumn);
  });
}

void CDlgAddMultiSwitch::RefillRowList() {
  // Each refill with m_bReverse set flips the current order. ResortRows sorts ascending first, so
  // the result is descending.
  if (m_bReverse) std::reverse(m_listRows.begin(), m_listRows.end());
  CListCtrl rows = GetListCtrl(IDC_ROWS);
  rows.DeleteAllItems();
  for (int n = 0; n < static_cast<int>(m_listRows.size()); ++n) ShowRow(n, true);
}

void CDlgAddMultiSwitch::ResortRows() {
  if (m_nSortColumn < 0) return;
  SortRows(m_nSortColumn);
  RefillRowList();
}

// A click clears the selection and disables Change and Delete, because row indexes are about to
// change. Clearing the other columns' flags means returning to a column sorts it ascending again.
// For example, clicking column 1, then 1 again, then 2, then 1 gives ascending, reversed,
// ascending by cell, and ascending by pin.
void CDlgAddMultiSwitch::OnColumnClickRows() {
  const int nColumn = Control(IDC_ROWS).clickedColumn;
  if (nColumn < 0 || nColumn >= kColumns) return;
  GetListCtrl(IDC_ROWS).SetItemState(-1, 0, LVIS_SELECTED);
  EnableButtons(-1, 0);
  m_nSortColumn = nColumn;
  for (int n = 0; n < kColumns; ++n)
    if (n != nColumn) m_abSorted[static_cast<std::size_t>(n)] = 0;
  int& bSorted = m_abSorted[static_cast<std::size_t>(nColumn)];
  if (!bSorted) {
    bSorted = 1;
    m_bReverse = 0;
    SortRows(nColumn);
  } else {
    // Each further click reverses what is shown.
    m_bReverse = 1;
  }
  RefillRowList();
}

// The rows already sit in m_listRows. Only the label, hover text and colour are read back here.
void CDlgAddMultiSwitch::OnOK() {
  m_strLabel = GetDlgItemText(IDC_LABEL);
  m_strHoverText = GetDlgItemText(IDC_HOVER_TEXT);
  m_nColor = ColorFromList(*this, IDC_COLORS);
  CDialog::OnOK();
}

}  // namespace tavrin
