/*
 * Keeps the list of pins to be held at a fixed level while the flash is programmed: each row names
 * a DUT, one of its pins, a boundary cell (IN, OUT or TRI), a value and a note. The DUT, Pin and
 * Cell combos cascade. FillDutCombo fills the devices, FillPinCombo gathers the device's offered
 * pins into m_apPins and m_nOfferedPins, and FillCellCombo lists only the cells the chosen pin
 * has. List item n always shows row n of m_listFlashStatics, because every rebuild walks the rows
 * in order and sorting reorders the rows themselves. Selecting rows snapshots the fields, and
 * Change applies only the fields that differ from that snapshot.
 */
#include "flash/setup/DlgFlashProgSetupStaticP4.h"

#include <iterator>
#include <memory>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "flash/setup/FlashSetupFile.h"
#include "flash/setup/FlashSetupRowSupport.h"

namespace tavrin {

namespace {

using Row = CScanFlashSetupInfo;

// One entry per list column, handed to SetUpRowColumns; the order must match the cases in
// ColumnText.
constexpr RowColumn kStaticColumnTable[CDlgFlashProgSetupStaticP4::kColumns] = {
    {"DUT", "MOTOROLA"}, {"Pin Num", "Pin Num"}, {"Cell", "Tristate"},
    {"Value", "Value"},  {"Note", "THis is a really long note"},
};
// Sorting by this column uses NameSortsAfter instead of a plain text comparison.
constexpr int kPinColumn = 1;

// A negative cell index means the pin lacks that cell; any cell text other than IN, OUT or TRI
// counts as missing.
int PinHasCell(const CScanPin& pin, const std::string& strCell) {
  if (strCell == "IN") return pin.m_nInputCell >= 0;
  if (strCell == "OUT") return pin.m_nOutputCell >= 0;
  if (strCell == "TRI") return pin.m_nControlCell >= 0;
  return 0;
}

// Becomes the row's m_nCellKind: IN gives 1, OUT gives 2, and anything else, TRI included, gives
// 4.
int StaticCellKind(const std::string& strCell) {
  if (strCell == "IN") return 1;
  if (strCell == "OUT") return 2;
  return 4;
}

// Serves both the list texts and the sort; any index above 3 yields the note.
const std::string& ColumnText(const Row& row, int nColumn) {
  switch (nColumn) {
    case 0: return row.m_strDut;
    case 1: return row.m_strPin;
    case 2: return row.m_strCell;
    case 3: return row.m_strValue;
    default: return row.m_strNote;
  }
}

// Gives "U1:12:OUT\n" for DUT U1, pin 12, cell OUT; the trailing newline puts each failure of a
// Change on its own line.
std::string PinCellText(const std::string& strDut, const Row& row) {
  return strDut + ":" + row.m_strPin + ":" + row.m_strCell + "\n";
}

}  // namespace

// Built once on first call; Change and Delete start disabled and stay so until
// OnItemchangedStaticList enables them for a selection.
const DialogLayout& CDlgFlashProgSetupStaticP4::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Setup Static Pins",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {IDC_FORCE_GROUP, ControlKind::GroupBox, "Force pins during programming", 0, 1, 0, 1, 4},
          {IDC_STATIC, ControlKind::Static, "DUT", IDC_FORCE_GROUP, 0, 0},
          {IDC_STATIC, ControlKind::Static, "Pin", IDC_FORCE_GROUP, 0, 1},
          {IDC_STATIC, ControlKind::Static, "Cell", IDC_FORCE_GROUP, 0, 2},
          {IDC_STATIC, ControlKind::Static, "Value", IDC_FORCE_GROUP, 0, 3},
          {IDC_STATIC, ControlKind::Static, "Note", IDC_FORCE_GROUP, 0, 4},
          {IDC_DUT, ControlKind::ComboBox, "", IDC_FORCE_GROUP, 1, 0, 1, 1, 0, 10},
          {IDC_PIN, ControlKind::ComboBox, "", IDC_FORCE_GROUP, 1, 1, 1, 1, 0, 6},
          {IDC_CELL, ControlKind::ComboBox, "", IDC_FORCE_GROUP, 1, 2, 1, 1, 0, 4},
          {IDC_VALUE, ControlKind::ComboBox, "", IDC_FORCE_GROUP, 1, 3, 1, 1, CS_DROPDOWN, 3},
          {IDC_NOTE, ControlKind::Edit, "", IDC_FORCE_GROUP, 1, 4, 1, 1, 0, 26},
          {IDC_ADD, ControlKind::PushButton, "Add", IDC_FORCE_GROUP, 2, 0},
          {IDC_CHANGE, ControlKind::PushButton, "Change", IDC_FORCE_GROUP, 2, 1, 1, 1, CS_DISABLED},
          {IDC_DELETE, ControlKind::PushButton, "Delete", IDC_FORCE_GROUP, 2, 2, 1, 1, CS_DISABLED},
          {IDC_STATIC_LIST, ControlKind::ListView, "", IDC_FORCE_GROUP, 3, 0, 1, 5, CS_MULTISELECT, 80, 10},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 2, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 2, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 2, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 2, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgFlashProgSetupStaticP4::GetMessageMap() const {
  using P = CDlgFlashProgSetupStaticP4;
  static const MessageMap map{
      On(IDC_DUT, CBN_SELCHANGE, &P::OnSelchangeDut),
      On(IDC_PIN, CBN_SELCHANGE, &P::OnSelchangePin),
      On(IDC_ADD, BN_CLICKED, &P::OnAdd),
      On(IDC_CHANGE, BN_CLICKED, &P::OnChange),
      On(IDC_DELETE, BN_CLICKED, &P::OnDelete),
      On(IDC_STATIC_LIST, LVN_ITEMCHANGED, &P::OnItemchangedStaticList),
      On(IDC_STATIC_LIST, LVN_COLUMNCLICK, &P::OnColumnclickStaticList),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &P::OnClearAllPages),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &P::OnClearThisPage),
      On(IDC_LOAD, BN_CLICKED, &P::OnLoad),
      On(IDC_SAVE, BN_CLICKED, &P::OnSave),
  };
  return map;
}

// ---- Showing ------------------------------------------------------------------------------

int CDlgFlashProgSetupStaticP4::OnInitDialog() {
  // The base page runs first so the controls exist before they are filled; filling the DUT combo
  // then fills Pin and Cell in turn.
  CPropertyPage::OnInitDialog();
  FillLevelCombo(GetComboBox(IDC_VALUE));
  SetUpRowColumns(GetListCtrl(IDC_STATIC_LIST), kStaticColumnTable, kColumns);
  FillDutCombo();
  return 1;
}

// Rows are listed in stored order, which keeps item n matched to row n.
void CDlgFlashProgSetupStaticP4::RefreshStaticPage() {
  ShowSetupFileName();
  GetListCtrl(IDC_STATIC_LIST).DeleteAllItems();
  for (const auto& pRow : m_pSetup->m_listFlashStatics) AppendListItem(*pRow);
}

void CDlgFlashProgSetupStaticP4::SetItemTexts(int nItem, const Row& row) {
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  // Column 0 is written by InsertItem, so only columns 1 to 4 are set here.
  for (int n = 1; n < kColumns; ++n) list.SetItemText(nItem, n, ColumnText(row, n));
}

void CDlgFlashProgSetupStaticP4::AppendListItem(const Row& row) {
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  // Inserting at the current count appends the item at the end.
  const int nItem = list.InsertItem(list.GetItemCount(), row.m_strDut, 0);
  SetItemTexts(nItem, row);
}

void CDlgFlashProgSetupStaticP4::FillDutCombo() {
  CComboBox combo = GetComboBox(IDC_DUT);
  combo.ResetContent();
  for (const CScanObj* pDevice : m_apDevices) combo.AddString(pDevice->m_strDeviceName);
  // With no devices, the Pin and Cell combos are cleared so no stale pin of an earlier chain can
  // be added.
  if (m_apDevices.empty()) {
    GetComboBox(IDC_PIN).ResetContent();
    GetComboBox(IDC_CELL).ResetContent();
    return;
  }
  combo.SetCurSel(0);
  FillPinCombo(m_apDevices.front());
  // The first showing selects the first cell, not the output cell.
  CComboBox cells = GetComboBox(IDC_CELL);
  // Overrides FillCellCombo's preference for OUT.
  if (cells.GetCount() > 0) cells.SetCurSel(0);
}

void CDlgFlashProgSetupStaticP4::FillPinCombo(CScanObj* pDevice) {
  // A null device offers no pins, so OfferedPin(0) below yields null and the Cell combo is left
  // empty.
  m_nOfferedPins = pDevice ? CollectOfferedPins(*pDevice, m_apPins) : 0;
  CComboBox combo = GetComboBox(IDC_PIN);
  combo.ResetContent();
  for (int n = 0; n < m_nOfferedPins; ++n) combo.AddString(OfferedPin(n)->m_strNumber);
  combo.SetCurSel(m_nOfferedPins > 0 ? 0 : -1);
  FillCellCombo(OfferedPin(0));
}

void CDlgFlashProgSetupStaticP4::FillCellCombo(const CScanPin* pPin) {
  CComboBox combo = GetComboBox(IDC_CELL);
  combo.ResetContent();
  if (!pPin) return;
  if (pPin->m_nInputCell >= 0) combo.AddString("IN");
  if (pPin->m_nOutputCell >= 0) combo.AddString("OUT");
  if (pPin->m_nControlCell >= 0) combo.AddString("TRI");
  const int nOut = combo.FindStringExact(-1, "OUT");
  // OUT is preferred; failing that the first cell, and with no cells, no selection.
  combo.SetCurSel(nOut >= 0 ? nOut : (combo.GetCount() > 0 ? 0 : -1));
}

const CScanPin* CDlgFlashProgSetupStaticP4::OfferedPin(int nIndex) const {
  // Also covers -1, the index read from a combo with no selection.
  if (nIndex < 0 || nIndex >= m_nOfferedPins) return nullptr;
  return m_apPins[static_cast<std::size_t>(nIndex)];
}

std::string CDlgFlashProgSetupStaticP4::ReadCombo(int nId) {
  CComboBox combo = GetComboBox(nId);
  // An empty combo reads as an empty string.
  return combo.GetCount() > 0 ? ComboReading(combo) : std::string();
}

int CDlgFlashProgSetupStaticP4::SelectExact(int nId, const std::string& strText) {
  CComboBox combo = GetComboBox(nId);
  // A text that is not found clears the selection and returns -1, which callers check.
  const int nFound = combo.FindStringExact(-1, strText);
  combo.SetCurSel(nFound);
  return nFound;
}

// ---- Fields -------------------------------------------------------------------------------

void CDlgFlashProgSetupStaticP4::OnSelchangeDut() {
  CComboBox pins = GetComboBox(IDC_PIN);
  CComboBox cells = GetComboBox(IDC_CELL);
  // The pin and cell are read before the refill so the same pin number stays chosen on the new
  // device. Example: pin 12 on OUT, new device offers pin 12 with IN and TRI only, so pin 12 stays
  // and the cell falls back to IN.
  const std::string strPin = pins.GetCount() > 0 ? pins.GetLBText(pins.GetCurSel()) : "";
  const std::string strCell = cells.GetCount() > 0 ? cells.GetLBText(cells.GetCurSel()) : "";
  const int nDut = GetComboBox(IDC_DUT).GetCurSel();
  FillPinCombo(nDut >= 0 && nDut < static_cast<int>(m_apDevices.size()) ? m_apDevices[static_cast<std::size_t>(nDut)]
                                                                        : nullptr);
  int nPin = SelectExact(IDC_PIN, strPin);
  if (nPin < 0) {
    // A pin the new device lacks falls back to its first offered pin, or to none.
    nPin = m_nOfferedPins > 0 ? 0 : -1;
    pins.SetCurSel(nPin);
  }
  FillCellCombo(OfferedPin(nPin));
  if (SelectExact(IDC_CELL, strCell) < 0 && cells.GetCount() > 0) cells.SetCurSel(0);
}

// No pin selected gives a null pin and an empty Cell combo.
void CDlgFlashProgSetupStaticP4::OnSelchangePin() { FillCellCombo(OfferedPin(GetComboBox(IDC_PIN).GetCurSel())); }

CDlgFlashProgSetupStaticP4::Snapshot CDlgFlashProgSetupStaticP4::ReadFields() {
  // Field order is DUT, Pin, Cell, Value, Note, the order OnAdd and OnChange read back.
  return {ReadCombo(IDC_DUT), ReadCombo(IDC_PIN), ReadCombo(IDC_CELL), ReadCombo(IDC_VALUE),
          GetDlgItemText(IDC_NOTE)};
}

void CDlgFlashProgSetupStaticP4::SnapshotStaticFields() {
  // Pin and cell are read as Change reads them: a row whose pin the combo does
  // not offer leaves the Pin combo without a selection, and that must not count
  // as a change to the combo's first pin.
  m_snapshot = ReadFields();
}

void CDlgFlashProgSetupStaticP4::OnItemchangedStaticList() {
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  const int nSelected = list.GetSelectedCount();
  // Only a single selection loads its row into the fields; with several rows the fields keep what
  // they show.
  EnableRowButtons(nSelected);
  if (nSelected == 1) {
    const int nItem = list.GetNextItem(-1, LVNI_SELECTED);
    auto it = m_pSetup->m_listFlashStatics.begin();
    // Item n of the list is row n of m_listFlashStatics, so the row is found by stepping the
    // iterator.
    if (nItem >= 0 && nItem < static_cast<int>(m_pSetup->m_listFlashStatics.size())) {
      std::advance(it, nItem);
      const Row& row = **it;
      int nDut = SelectExact(IDC_DUT, row.m_strDut);
      // A DUT no longer listed shows the first device's pins, as the combo reads.
      if (nDut < 0) nDut = 0;
      // With an empty device list nDut stays 0 and the pin combo is filled from a null device.
      FillPinCombo(nDut < static_cast<int>(m_apDevices.size()) ? m_apDevices[static_cast<std::size_t>(nDut)]
                                                               : nullptr);
      const int nPin = SelectExact(IDC_PIN, row.m_strPin);
      const CScanPin* pPin = OfferedPin(nPin);
      // A pin the combo does not offer (one with an input cell only, read from a
      // file) still shows its own cells.
      if (!pPin && row.m_pDevice && nDut < static_cast<int>(m_apDevices.size()) &&
          m_apDevices[static_cast<std::size_t>(nDut)] == row.m_pDevice)
        pPin = CFlashSetupFile::FindPin(*row.m_pDevice, row.m_strPin);
      FillCellCombo(pPin);
      SelectExact(IDC_CELL, row.m_strCell);
      SelectExact(IDC_VALUE, row.m_strValue);
      SetDlgItemText(IDC_NOTE, row.m_strNote);
    }
  }
  // Taken for every selection, so a Change on several rows applies only the fields edited after
  // they were selected.
  SnapshotStaticFields();
}

// ---- Rows ---------------------------------------------------------------------------------

CScanObj* CDlgFlashProgSetupStaticP4::DeviceAtDutItem(const std::string& strDut) {
  // A DUT text the combo lacks maps to the first device, as the combo itself shows; with no
  // devices the result is null.
  int nItem = GetComboBox(IDC_DUT).FindStringExact(-1, strDut);
  if (nItem < 0) nItem = 0;
  return nItem < static_cast<int>(m_apDevices.size()) ? m_apDevices[static_cast<std::size_t>(nItem)] : nullptr;
}

bool CDlgFlashProgSetupStaticP4::TakePinRecord(Row& row) const {
  // The device is found by its DUT name, not by the combo item, so a DUT missing from the chain
  // fails here.
  CScanObj* pDevice = FindDeviceByDut(m_apDevices, row.m_strDut);
  const CScanPin* pPin = pDevice ? CFlashSetupFile::FindPin(*pDevice, row.m_strPin) : nullptr;
  // A row whose cell the pin lacks would drive cell -1 in the run.
  if (!pPin || !PinHasCell(*pPin, row.m_strCell)) return false;
  // Only a resolved pin and cell fill the row's pin record and cell kind.
  CopyPinRecord(row, *pDevice, *pPin);
  row.m_nCellKind = StaticCellKind(row.m_strCell);
  return true;
}

void CDlgFlashProgSetupStaticP4::OnAdd() {
  EnableEditButtons(0, 0);
  if (m_apDevices.empty()) {
    AfxMessageBox(kMsgNoDevices, MB_ICONINFORMATION);
    return;
  }
  auto pRow = std::make_unique<Row>();
  const Snapshot fields = ReadFields();
  pRow->m_strDut = fields.strDut;
  pRow->m_strPin = fields.strPin;
  pRow->m_strCell = fields.strCell;
  pRow->m_strValue = fields.strValue;
  pRow->m_strNote = fields.strNote;
  if (!TakePinRecord(*pRow)) {
    // The chosen device offers no pin, or the pin has no such cell.
    CScanObj* pDevice = FindDeviceByDut(m_apDevices, pRow->m_strDut);
    const bool bPin = pDevice && CFlashSetupFile::FindPin(*pDevice, pRow->m_strPin);
    // Example: "Invalid Cell for U1:12:TRI"; pop_back strips the newline PinCellText adds for
    // lists of failures.
    std::string strText = (bPin ? "Invalid Cell for " : "Invalid PinNum for ") + PinCellText(pRow->m_strDut, *pRow);
    strText.pop_back();
    AfxMessageBox(strText, MB_ICONINFORMATION);
    return;
  }
  const CFlashSetupRecord& s = *m_pSetup;
  // A clash with a Signal row, a Bank row or another Static row ends the Add before the row is
  // listed or stored.
  if (CFlashSetupFile::IsSignalRowTaken(s, *pRow, 1) || CFlashSetupFile::IsPinInBankRows(s, *pRow, 1) ||
      CFlashSetupFile::IsPinCellInStaticRows(s, *pRow, 1))
    return;
  // Listed before the move, since pRow is empty afterwards.
  AppendListItem(*pRow);
  m_pSetup->m_listFlashStatics.push_back(std::move(pRow));
  SnapshotStaticFields();
}

void CDlgFlashProgSetupStaticP4::OnChange() {
  const Snapshot fields = ReadFields();
  // Each flag marks a field edited since the snapshot. Example: two rows selected and only Value
  // moved from 0 to 1, so each row keeps its DUT, pin and cell and takes value 1.
  const bool bDut = fields.strDut != m_snapshot.strDut;
  const bool bPin = fields.strPin != m_snapshot.strPin;
  const bool bCell = fields.strCell != m_snapshot.strCell;
  const bool bValue = fields.strValue != m_snapshot.strValue;
  const bool bNote = fields.strNote != m_snapshot.strNote;
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  auto& rows = m_pSetup->m_listFlashStatics;
  std::string strFailures;
  int nItem = 0;
  for (auto it = rows.begin(); it != rows.end(); ++it, ++nItem) {
    // nItem advances together with the row iterator, relying on the list and the rows sharing one
    // order.
    if (!list.GetItemState(nItem, LVIS_SELECTED)) continue;
    Row& row = **it;
    Row changed = row;
    std::string strReason;
    changed.m_strDut = bDut ? fields.strDut : row.m_strDut;
    changed.m_strPin = bPin ? fields.strPin : row.m_strPin;
    if (bPin || bDut) {
      // The pin is checked only when the DUT or pin changed; the message names the new DUT with
      // the row's present pin and cell.
      CScanObj* pDevice = DeviceAtDutItem(changed.m_strDut);
      if (!pDevice || !CFlashSetupFile::FindPin(*pDevice, changed.m_strPin))
        strReason += "Invalid PinNum for " + PinCellText(changed.m_strDut, row);
    }
    changed.m_strCell = bCell ? fields.strCell : row.m_strCell;
    // The cell is checked only when the pin resolved.
    if (strReason.empty() && (bCell || bPin || bDut)) {
      CScanObj* pDevice = DeviceAtDutItem(changed.m_strDut);
      const CScanPin* pPin = pDevice ? CFlashSetupFile::FindPin(*pDevice, changed.m_strPin) : nullptr;
      if (!pPin || !PinHasCell(*pPin, changed.m_strCell))
        strReason += "Invalid Cell for " + PinCellText(changed.m_strDut, row);
    }
    // Value and note change only for a row with no failure.
    if (strReason.empty() && bValue) changed.m_strValue = fields.strValue;
    if (strReason.empty() && bNote) changed.m_strNote = fields.strNote;
    // A row whose pin was not touched keeps its record when its device has gone
    // from the chain; one that moved must resolve, or it would drive no cell.
    if (strReason.empty() && !TakePinRecord(changed) && (bCell || bPin || bDut))
      strReason += "Invalid Cell for " + PinCellText(changed.m_strDut, row);
    if (strReason.empty()) {
      // Another Static row with the same device, pin and cell blocks the change; the row itself is
      // skipped.
      for (const auto& pOther : rows)
        if (pOther.get() != &row && pOther->m_strDevice == changed.m_strDevice &&
            pOther->m_strPin == changed.m_strPin && pOther->m_strCell == changed.m_strCell)
          strReason += EntryTakenText("an", changed, true);
      if (CFlashSetupFile::IsSignalRowTaken(*m_pSetup, changed, 0))
        strReason += EntryTakenText("a Signal", changed, true);
      if (CFlashSetupFile::IsPinInBankRows(*m_pSetup, changed, 0)) strReason += EntryTakenText("a Bank", changed, true);
    }
    // A failed row is left as it was; the other selected rows are still changed.
    if (!strReason.empty()) {
      strFailures += strReason;
      continue;
    }
    // The item is replaced at the same index so list and rows keep the same order.
    row = changed;
    list.DeleteItem(nItem);
    list.InsertItem(nItem, row.m_strDut, 0);
    SetItemTexts(nItem, row);
    list.EnsureVisible(nItem, 0);
  }
  // The fields become the new base, so a second Change does not reapply the same edits.
  SnapshotStaticFields();
  EndChange(strFailures, -1);
}

void CDlgFlashProgSetupStaticP4::OnDelete() {
  EnableEditButtons(0, 0);
  // Removes the selected items from the list and their rows from the setup.
  DeleteSelectedRows(GetListCtrl(IDC_STATIC_LIST), m_pSetup->m_listFlashStatics);
  SnapshotStaticFields();
}

// ---- Sorting ------------------------------------------------------------------------------

void CDlgFlashProgSetupStaticP4::OnColumnclickStaticList() {
  const int nColumn = Control(IDC_STATIC_LIST).clickedColumn;
  // A click outside the known columns is ignored.
  if (nColumn < 0 || nColumn >= kColumns) return;
  // An index of -1 deselects every item.
  GetListCtrl(IDC_STATIC_LIST).SetItemState(-1, 0, LVIS_SELECTED);
  // The list reports every deselected item, which sets the buttons for no selection.
  OnItemchangedStaticList();
  // Each further click reverses what is shown now.
  if (PickSortColumn(nColumn, kColumns)) {
    // Rows that compare equal keep their relative order.
    StableSortRows(m_pSetup->m_listFlashStatics, [nColumn](const Row& a, const Row& b) {
      if (nColumn == kPinColumn) return NameSortsAfter(a.m_strPin, b.m_strPin);
      return ColumnText(a, nColumn) > ColumnText(b, nColumn);
    });
  }
  RebuildStaticList();
}

void CDlgFlashProgSetupStaticP4::RebuildStaticList() {
  GetListCtrl(IDC_STATIC_LIST).DeleteAllItems();
  // The rows themselves are reordered, so the file is saved in the order shown.
  if (m_bReverse) m_pSetup->m_listFlashStatics.reverse();
  for (const auto& pRow : m_pSetup->m_listFlashStatics) AppendListItem(*pRow);
}

// ---- Buttons ------------------------------------------------------------------------------

void CDlgFlashProgSetupStaticP4::OnClearThisPage() {
  // Only this page's rows are dropped; the DUT, Pin, Cell, Value and Note fields and the snapshot
  // keep their contents.
  m_pSetup->m_listFlashStatics.clear();
  RefreshStaticPage();
}

}  // namespace tavrin
