/*
 * Runs the Signal pins page. Each row ties a bus line name from the System list to a device pin,
 * with an active level and a note, and is kept in the setup's m_listFlashSignals alongside four
 * "required" flags. The list view's item index always matches the row's position in that list.
 * Selecting exactly one item loads its row into the fields, and every selection change snapshots
 * them; Change then applies only the fields that differ from the snapshot to each selected row.
 * The Active combo is enabled only for lines not classed as address or data, and it reads empty
 * while disabled. When ALE is required, an address line and a data line may share one pin.
 */
#include "flash/setup/DlgFlashProgSetupSignalP2.h"

#include <algorithm>
#include <iterator>

#include "device/ScanObj.h"
#include "flash/setup/FlashSetupFile.h"
#include "flash/setup/FlashSetupRowSupport.h"

namespace tavrin {

namespace {

using SignalPage = CDlgFlashProgSetupSignalP2;

// The layout uses this id as the parent of every control drawn inside the group box.
constexpr int kSignalGroup = 2131;  // the group box, which no handler addresses

// Header text paired with a sample string for each column. The order must match InsertRowItem's
// subitems and the cases in SortSignalRows.
constexpr RowColumn kSignalColumnTable[SignalPage::kColumns] = {
    {"System", "System"}, {"DUT", "MOTOROLA"}, {"Pin Num", "Pin Num"}, {"Active", "Active"},
    {"Note", "THis is a really long note"},
};

// The bus line names in the order the System list offers them.
std::vector<std::string> SystemNames() {
  // Builds 161 names: A0 to A31, ALE, then CE, D, OE and WE, each numbered 0 to 31. The combo's
  // item index follows this order.
  std::vector<std::string> astr;
  auto group = [&astr](const char* pszPrefix) {
    for (int n = 0; n < 32; ++n) astr.push_back(pszPrefix + std::to_string(n));
  };
  group("A");
  astr.push_back("ALE");
  group("CE");
  group("D");
  group("OE");
  group("WE");
  return astr;
}

// True when one name is an address signal and the other a data signal, in either order.
// ChangeCollisions uses it only while ALE is required.
bool SharesMultiplexedPin(const std::string& strA, const std::string& strB) {
  return (IsAddressSignal(strA) && IsDataSignal(strB)) || (IsAddressSignal(strB) && IsDataSignal(strA));
}

}  // namespace

// Fills the pin error text and the row control ids that CFlashSetupPage's shared row helpers read.
CDlgFlashProgSetupSignalP2::CDlgFlashProgSetupSignalP2() : CFlashSetupPage(IDD, IDC_SETUP_FILE) {
  m_pszSignalPinError = "<signal> <invalid DUT, PinNum, or no OUTPUT cell> ";
  m_rowIds = {IDC_DUT, IDC_PIN, IDC_ADD, IDC_CHANGE, IDC_DELETE};
}

// The layout is built once, on first call, into a function-local static. The Active combo starts
// both drop-down and disabled.
const DialogLayout& CDlgFlashProgSetupSignalP2::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Setup Signal Pins",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {kSignalGroup, ControlKind::GroupBox, "Define Address, Data, Enables", 0, 1, 0, 1, 4},
          {IDC_STATIC, ControlKind::Static, "System", kSignalGroup, 0, 0},
          {IDC_SYSTEM, ControlKind::ComboBox, "", kSignalGroup, 0, 1, 1, 1, 0, 6, 12},
          {IDC_STATIC, ControlKind::Static, "DUT", kSignalGroup, 0, 2},
          {IDC_DUT, ControlKind::ComboBox, "", kSignalGroup, 0, 3, 1, 1, 0, 16, 8},
          {IDC_STATIC, ControlKind::Static, "Pin", kSignalGroup, 0, 4},
          {IDC_PIN, ControlKind::ComboBox, "", kSignalGroup, 0, 5, 1, 1, 0, 6, 12},
          {IDC_STATIC, ControlKind::Static, "Active", kSignalGroup, 1, 0},
          {IDC_ACTIVE, ControlKind::ComboBox, "", kSignalGroup, 1, 1, 1, 1, CS_DROPDOWN | CS_DISABLED, 3, 2},
          {IDC_STATIC, ControlKind::Static, "Note", kSignalGroup, 1, 2},
          {IDC_NOTE, ControlKind::Edit, "", kSignalGroup, 1, 3, 1, 3, 0, 30},
          {IDC_ADD, ControlKind::PushButton, "Add", kSignalGroup, 2, 0},
          {IDC_CHANGE, ControlKind::PushButton, "Change", kSignalGroup, 2, 1, 1, 1, CS_DISABLED},
          {IDC_DELETE, ControlKind::PushButton, "Delete", kSignalGroup, 2, 2, 1, 1, CS_DISABLED},
          {IDC_SIGNAL_LIST, ControlKind::ListView, "", kSignalGroup, 3, 0, 1, 6, CS_MULTISELECT, 70, 8},
          {IDC_CE_REQUIRED, ControlKind::CheckBox, "CE Required", 0, 2, 0},
          {IDC_OE_REQUIRED, ControlKind::CheckBox, "OE Required", 0, 2, 1},
          {IDC_WE_REQUIRED, ControlKind::CheckBox, "WE Required", 0, 2, 2},
          {IDC_ALE_REQUIRED, ControlKind::CheckBox, "ALE Required", 0, 2, 3},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 3, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 3, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 3, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 3, 3},
      }};
  return layout;
}

// Each required check box has its own handler. System, DUT and Pin selection changes are handled;
// Active and Note are only read by Add and Change.
const CDialog::MessageMap& CDlgFlashProgSetupSignalP2::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SYSTEM, CBN_SELCHANGE, &SignalPage::OnSelchangeSystem),
      On(IDC_DUT, CBN_SELCHANGE, &SignalPage::OnSelchangeDut),
      On(IDC_PIN, CBN_SELCHANGE, &SignalPage::OnSelchangePin),
      On(IDC_ADD, BN_CLICKED, &SignalPage::OnAdd),
      On(IDC_CHANGE, BN_CLICKED, &SignalPage::OnChange),
      On(IDC_DELETE, BN_CLICKED, &SignalPage::OnDelete),
      On(IDC_SIGNAL_LIST, LVN_ITEMCHANGED, &SignalPage::OnItemchangedSignalList),
      On(IDC_SIGNAL_LIST, LVN_COLUMNCLICK, &SignalPage::OnColumnclickSignalList),
      On(IDC_CE_REQUIRED, BN_CLICKED, &SignalPage::OnCeRequired),
      On(IDC_OE_REQUIRED, BN_CLICKED, &SignalPage::OnOeRequired),
      On(IDC_WE_REQUIRED, BN_CLICKED, &SignalPage::OnWeRequired),
      On(IDC_ALE_REQUIRED, BN_CLICKED, &SignalPage::OnAleRequired),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &SignalPage::OnClearAllPages),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &SignalPage::OnClearThisPage),
      On(IDC_LOAD, BN_CLICKED, &SignalPage::OnLoad),
      On(IDC_SAVE, BN_CLICKED, &SignalPage::OnSave),
  };
  return map;
}

// The System combo is refilled and its first name selected. The Active combo is filled with levels
// and kept disabled until a system or row choice enables it.
int CDlgFlashProgSetupSignalP2::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CComboBox system = GetComboBox(IDC_SYSTEM);
  system.ResetContent();
  for (const std::string& strName : SystemNames()) system.AddString(strName);
  system.SetCurSel(0);

  FillLevelCombo(GetComboBox(IDC_ACTIVE));
  GetComboBox(IDC_ACTIVE).EnableWindow(0);

  SetUpRowColumns(GetListCtrl(IDC_SIGNAL_LIST), kSignalColumnTable, kColumns);

  FillRowDuts();
  // The required boxes are set from the setup here, and again on every RefreshSignalPage.
  CheckDlgButton(IDC_CE_REQUIRED, m_pSetup->m_bCeRequired);
  CheckDlgButton(IDC_OE_REQUIRED, m_pSetup->m_bOeRequired);
  CheckDlgButton(IDC_WE_REQUIRED, m_pSetup->m_bWeRequired);
  CheckDlgButton(IDC_ALE_REQUIRED, m_pSetup->m_bAleRequired);
  return 1;
}

void CDlgFlashProgSetupSignalP2::EnableActiveFor(const std::string& strSignal) {
  // Address and data lines have no level, so the Active combo is disabled for them and enabled for
  // every other line.
  GetDlgItem(IDC_ACTIVE)->EnableWindow(IsAddressOrDataSignal(strSignal) ? 0 : 1);
}

void CDlgFlashProgSetupSignalP2::OnSelchangeSystem() { EnableActiveFor(ComboReading(GetComboBox(IDC_SYSTEM))); }

// A disabled Active box stands for an address or data line, which has no level.
std::string CDlgFlashProgSetupSignalP2::ActiveReading() {
  // Returns empty while the combo is disabled, so Add stores no level and Change compares against
  // the snapshot's empty text.
  if (!GetDlgItem(IDC_ACTIVE)->IsWindowEnabled()) return {};
  return ComboReading(GetComboBox(IDC_ACTIVE));
}

void CDlgFlashProgSetupSignalP2::SnapshotSignalFields() {
  m_strSnapDut = ComboReading(GetComboBox(IDC_DUT));
  m_strSnapSystem = ComboReading(GetComboBox(IDC_SYSTEM));
  m_strSnapPin = ComboSelection(GetComboBox(IDC_PIN));
  // Follows the same rule as ActiveReading, recording empty while Active is disabled.
  m_strSnapActive = GetDlgItem(IDC_ACTIVE)->IsWindowEnabled() ? ComboSelection(GetComboBox(IDC_ACTIVE)) : "";
  m_strSnapNote = GetDlgItemText(IDC_NOTE);
}

void CDlgFlashProgSetupSignalP2::InsertRowItem(int nIndex, const CScanFlashSetupInfo& row) {
  CListCtrl list = GetListCtrl(IDC_SIGNAL_LIST);
  const int n = list.InsertItem(nIndex, row.m_strSignal, 0);
  list.SetItemText(n, 1, row.m_strDut);
  list.SetItemText(n, 2, row.m_strPin);
  // The Active column is blank for address and data lines even when the row holds a level.
  list.SetItemText(n, 3, IsAddressOrDataSignal(row.m_strSignal) ? std::string() : row.m_strActive);
  list.SetItemText(n, 4, row.m_strNote);
  list.EnsureVisible(n, 0);
}

// Redraws every row from the setup and resets the four required boxes from its flags.
void CDlgFlashProgSetupSignalP2::RefreshSignalPage() {
  ShowSetupFileName();
  GetListCtrl(IDC_SIGNAL_LIST).DeleteAllItems();
  int n = 0;
  for (const auto& pRow : m_pSetup->m_listFlashSignals) InsertRowItem(n++, *pRow);
  CheckDlgButton(IDC_CE_REQUIRED, m_pSetup->m_bCeRequired);
  CheckDlgButton(IDC_OE_REQUIRED, m_pSetup->m_bOeRequired);
  CheckDlgButton(IDC_WE_REQUIRED, m_pSetup->m_bWeRequired);
  CheckDlgButton(IDC_ALE_REQUIRED, m_pSetup->m_bAleRequired);
}

// The System entry is selected first, so that EnableActiveFor sets the Active combo's state before
// the level is shown. A row with no level clears the Active selection with -1.
void CDlgFlashProgSetupSignalP2::ShowRowInFields(const CScanFlashSetupInfo& row) {
  GetComboBox(IDC_SYSTEM).SetCurSel(FindExactItem(GetComboBox(IDC_SYSTEM), row.m_strSignal));
  EnableActiveFor(row.m_strSignal);
  ShowRowDevice(row);
  CComboBox active = GetComboBox(IDC_ACTIVE);
  active.SetCurSel(row.m_strActive.empty() ? -1 : FindExactItem(active, row.m_strActive));
  SetDlgItemText(IDC_NOTE, row.m_strNote);
}

// The fields are loaded only when exactly one item is selected, but the snapshot is retaken for
// any selection count.
void CDlgFlashProgSetupSignalP2::OnItemchangedSignalList() {
  CListCtrl list = GetListCtrl(IDC_SIGNAL_LIST);
  const int nSelected = list.GetSelectedCount();
  EnableRowButtons(nSelected);
  if (nSelected == 1) {
    const int nItem = list.GetNextItem(-1, LVNI_SELECTED);
    if (nItem >= 0 && nItem < static_cast<int>(m_pSetup->m_listFlashSignals.size()))
      ShowRowInFields(**std::next(m_pSetup->m_listFlashSignals.begin(), nItem));
  }
  SnapshotSignalFields();
}

// Checks run in this order: devices, pin binding, then signal, bank and static use. The row is
// pushed only after all of them pass, so an early return leaves the list and the setup unchanged.
void CDlgFlashProgSetupSignalP2::OnAdd() {
  EnableEditButtons(0, 0);
  if (m_apDevices.empty()) {
    AfxMessageBox(kMsgNoDevices, MB_ICONINFORMATION);
    return;
  }
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  pRow->m_strSignal = ComboReading(GetComboBox(IDC_SYSTEM));
  pRow->m_strDut = ComboReading(GetComboBox(IDC_DUT));
  pRow->m_strPin = ComboReading(GetComboBox(IDC_PIN));
  pRow->m_strActive = ActiveReading();
  pRow->m_strNote = GetDlgItemText(IDC_NOTE);
  // The DUT list holds the devices in list order, so its index is the device.
  const int nDevice = std::max(0, GetComboBox(IDC_DUT).GetCurSel());
  if (!BindRowToPin(*pRow, *m_apDevices[static_cast<std::size_t>(nDevice)])) {
    AfxMessageBox("DUT:" + pRow->m_strDut + " has no Pin with an OUTPUT cell to carry a Signal.",
                  MB_ICONINFORMATION);
    return;
  }
  if (CFlashSetupFile::IsSignalRowTaken(*m_pSetup, *pRow, 1) || CFlashSetupFile::IsPinInBankRows(*m_pSetup, *pRow, 1) ||
      CFlashSetupFile::IsPinInStaticRows(*m_pSetup, *pRow, 1))
    return;
  // The reference stays valid after the move, because only ownership passes to the list; the row
  // object itself stays where it is.
  const CScanFlashSetupInfo& row = *pRow;
  m_pSetup->m_listFlashSignals.push_back(std::move(pRow));
  // With no sort column the row is appended to the view. Otherwise the whole list is re-sorted and
  // rebuilt, so the new row lands in its sorted place.
  if (m_nSortColumn < 0)
    InsertRowItem(GetListCtrl(IDC_SIGNAL_LIST).GetItemCount(), row);
  else
    ResortSignalRows();
  SnapshotSignalFields();
}

// Gathers every clash for a candidate row, skipping pSelf. A signal name used by another row
// always clashes. A shared device and pin clashes unless ALE is required and the pair is one
// address and one data line: with ALE required, A3 and D3 may share a pin, but A3 and A4 may not.
std::string CDlgFlashProgSetupSignalP2::ChangeCollisions(const CScanFlashSetupInfo& row,
                                                         const CScanFlashSetupInfo* pSelf) const {
  std::string strText;
  for (const auto& pOther : m_pSetup->m_listFlashSignals) {
    if (pOther.get() == pSelf) continue;
    if (pOther->m_strSignal == row.m_strSignal) {
      strText += "There is already an entry for Signal:" + row.m_strSignal + ".";
    } else if (pOther->m_strDevice == row.m_strDevice && pOther->m_strPin == row.m_strPin &&
               !(m_pSetup->m_bAleRequired && SharesMultiplexedPin(pOther->m_strSignal, row.m_strSignal))) {
      strText += EntryTakenText("an", row, false);
    }
  }
  // The bank and static checks run without reporting, so their clashes join the returned text
  // instead of showing their own messages.
  if (CFlashSetupFile::IsPinInBankRows(*m_pSetup, row, 0)) strText += EntryTakenText("a Bank", row, true);
  if (CFlashSetupFile::IsPinInStaticRows(*m_pSetup, row, 0)) strText += EntryTakenText("a Static", row, true);
  return strText;
}

// Each field is compared with its snapshot, and only differing fields are applied to the selected
// rows. Unlike the bank page, there is no address range check here.
void CDlgFlashProgSetupSignalP2::OnChange() {
  CComboBox dut = GetComboBox(IDC_DUT);
  const std::string strDut = ComboReading(dut);
  const std::string strPin = ComboReading(GetComboBox(IDC_PIN));
  const std::string strSystem = ComboReading(GetComboBox(IDC_SYSTEM));
  const std::string strActive = ActiveReading();
  const std::string strNote = GetDlgItemText(IDC_NOTE);
  const bool bDut = strDut != m_strSnapDut;
  const bool bPin = strPin != m_strSnapPin;
  const bool bSystem = strSystem != m_strSnapSystem;
  const bool bActive = strActive != m_strSnapActive;
  const bool bNote = strNote != m_strSnapNote;
  // std::max turns a missing DUT selection (-1) into 0. The index is passed on only when the DUT
  // changed.
  const int nDutItem = std::max(0, dut.GetCurSel());

  CListCtrl list = GetListCtrl(IDC_SIGNAL_LIST);
  std::string strFailures;
  int nItem = 0;
  // The setup rows and the list items are walked in step, so n is the same index in both.
  for (auto& pRow : m_pSetup->m_listFlashSignals) {
    const int n = nItem++;
    if (!list.GetItemState(n, LVIS_SELECTED)) continue;
    CScanFlashSetupInfo work = *pRow;
    work.m_strDut = bDut ? strDut : pRow->m_strDut;
    work.m_strPin = bPin ? strPin : pRow->m_strPin;
    // The row is bound afresh even when only its note changes, so it always
    // carries its pin's present cells.
    std::string strReason = RebindChangedRow(work, *pRow, bDut ? nDutItem : -1, list, n);
    if (strReason.empty()) {
      if (bSystem) work.m_strSignal = strSystem;
      if (bActive) work.m_strActive = strActive;
      if (bNote) work.m_strNote = strNote;
      // The clash check runs on the fully updated copy, so a new signal name is checked together
      // with the new pin.
      strReason = ChangeCollisions(work, pRow.get());
    }
    // A failed row is only skipped. The other selected rows still take the change.
    if (!strReason.empty()) {
      strFailures += strReason;
      continue;
    }
    *pRow = work;
    // The item is deleted and reinserted at index n, which keeps the list items in setup order.
    list.DeleteItem(n);
    InsertRowItem(n, *pRow);
  }
  SnapshotSignalFields();
  // Changed rows come back unselected.
  EndChange(strFailures, list.GetSelectedCount());
}

// DeleteSelectedRows is given both the list view and the setup list. Add is re-enabled afterwards.
void CDlgFlashProgSetupSignalP2::OnDelete() {
  EnableEditButtons(0, 0);
  DeleteSelectedRows(GetListCtrl(IDC_SIGNAL_LIST), m_pSetup->m_listFlashSignals);
  GetDlgItem(IDC_ADD)->EnableWindow(1);
  SnapshotSignalFields();
}

// An unknown column leaves the order unchanged. Signal and pin names compare through
// NameSortsAfter; the other columns compare their text with >.
void CDlgFlashProgSetupSignalP2::SortSignalRows(int nColumn) {
  auto& rows = m_pSetup->m_listFlashSignals;
  using Row = CScanFlashSetupInfo;
  switch (nColumn) {
    case 0:
      StableSortRows(rows, [](const Row& a, const Row& b) { return NameSortsAfter(a.m_strSignal, b.m_strSignal); });
      break;
    case 1: StableSortRows(rows, [](const Row& a, const Row& b) { return a.m_strDut > b.m_strDut; }); break;
    case 2:
      StableSortRows(rows, [](const Row& a, const Row& b) { return NameSortsAfter(a.m_strPin, b.m_strPin); });
      break;
    case 3: StableSortRows(rows, [](const Row& a, const Row& b) { return a.m_strActive > b.m_strActive; }); break;
    case 4: StableSortRows(rows, [](const Row& a, const Row& b) { return a.m_strNote > b.m_strNote; }); break;
    default: break;
  }
}

// Reversing the setup list in place means the stored order, not only the view, follows m_bReverse.
void CDlgFlashProgSetupSignalP2::RebuildSignalList() {
  GetListCtrl(IDC_SIGNAL_LIST).DeleteAllItems();
  if (m_bReverse) m_pSetup->m_listFlashSignals.reverse();
  int n = 0;
  for (const auto& pRow : m_pSetup->m_listFlashSignals) InsertRowItem(n++, *pRow);
}

// Re-applies the remembered sort column, and then the reversal inside RebuildSignalList. OnAdd
// calls it to place a new row.
void CDlgFlashProgSetupSignalP2::ResortSignalRows() {
  SortSignalRows(m_nSortColumn);
  RebuildSignalList();
}

// Out-of-range columns are ignored. The selection is cleared on every item (index -1) before the
// rebuild, and the rows are re-sorted only when PickSortColumn returns true.
void CDlgFlashProgSetupSignalP2::OnColumnclickSignalList() {
  const int nColumn = Control(IDC_SIGNAL_LIST).clickedColumn;
  if (nColumn < 0 || nColumn >= kColumns) return;
  CListCtrl list = GetListCtrl(IDC_SIGNAL_LIST);
  const bool bHadSelection = list.GetSelectedCount() > 0;
  list.SetItemState(-1, 0, LVIS_SELECTED);
  if (PickSortColumn(nColumn, kColumns)) SortSignalRows(nColumn);
  RebuildSignalList();
  // Clearing the selection is a change of every selected item's state.
  if (bHadSelection) OnItemchangedSignalList();
}

// Any nonzero flag becomes 0 and zero becomes 1, and the box is checked to match.
void CDlgFlashProgSetupSignalP2::ToggleRequired(int nBox, int& bFlag) {
  bFlag = bFlag ? 0 : 1;
  CheckDlgButton(nBox, bFlag);
}

// Clearing empties only the signal rows and restores CE, OE and WE required with ALE not required;
// RefreshSignalPage then redraws the list and the boxes.
void CDlgFlashProgSetupSignalP2::OnClearThisPage() {
  m_pSetup->m_listFlashSignals.clear();
  m_pSetup->m_bCeRequired = m_pSetup->m_bOeRequired = m_pSetup->m_bWeRequired = 1;
  m_pSetup->m_bAleRequired = 0;
  RefreshSignalPage();
}

}  // namespace tavrin
