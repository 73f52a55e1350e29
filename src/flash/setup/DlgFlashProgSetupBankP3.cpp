/*
 * Runs the Bank selects page. Each row ties a device pin and a level to a hex address range; rows
 * are kept in the setup's m_listFlashBanks and shown in a list view whose item index always
 * matches the row's position in that list. Selecting exactly one item copies its row into the edit
 * fields, and every selection change snapshots the fields. Add builds a row from the fields, binds
 * it to a pin of the chosen device, and checks its range and pin use before appending it. Change
 * applies to every selected row only the fields that now differ from the snapshot, and collects
 * the failures per row.
 */
#include "flash/setup/DlgFlashProgSetupBankP3.h"

#include <algorithm>
#include <iterator>

#include "device/ScanObj.h"
#include "flash/setup/FlashSetupFile.h"
#include "flash/setup/FlashSetupRowSupport.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

using BankPage = CDlgFlashProgSetupBankP3;

// The layout uses this id as the parent of every control drawn inside the group box.
constexpr int kBankGroup = 2131;  // the group box, which no handler addresses

// Header text paired with a sample string for each column. The order must match the subitem
// indices in InsertRowItem and the cases in SortBankRowsByColumn.
constexpr RowColumn kBankColumnTable[BankPage::kColumns] = {
    {"DUT", "MOTOROLA"},
    {"Pin Num", "Pin Num"},
    {"Start Addr (Hex)", "Start Addr (Hex)"},
    {"End Addr (hex)", "Start Addr (Hex)"},
    {"Value", "Value"},
    {"Note", "THis is a really long note"},
};

// Indices into m_astrSnapshot and into OnChange's field array. Both arrays must be filled in this
// order: DUT, Pin, Start, End, Value, Note.
enum Field { kDut, kPin, kStart, kEnd, kValue, kNote };

// Strips the prefix before converting, so "0x1F" and "1F" give the same number. Used by the
// address sort comparators.
std::uint32_t AddressValue(const std::string& strText) {
  return CFlashSetupFile::HexAddressToUInt(CFlashSetupFile::StripHexPrefix(strText));
}

}  // namespace

// Fills the pin error text and the row control ids that CFlashSetupPage's shared row helpers read.
CDlgFlashProgSetupBankP3::CDlgFlashProgSetupBankP3() : CFlashSetupPage(IDD, IDC_SETUP_FILE) {
  m_pszSignalPinError = "<signal> <invalid DUT, PinNum, or no OUTPUT cell> ";
  m_rowIds = {IDC_DUT, IDC_PIN, IDC_ADD, IDC_CHANGE, IDC_DELETE};
}

// The layout is built once, on first call, into a function-local static. Change and Delete start
// disabled (CS_DISABLED) and are only switched by the shared row-button helpers.
const DialogLayout& CDlgFlashProgSetupBankP3::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Setup Bank Selects",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {kBankGroup, ControlKind::GroupBox, "Define signals that change as a function of address", 0, 1, 0, 1, 4},
          {IDC_STATIC, ControlKind::Static, "DUT", kBankGroup, 0, 0},
          {IDC_DUT, ControlKind::ComboBox, "", kBankGroup, 0, 1, 1, 1, 0, 16, 8},
          {IDC_STATIC, ControlKind::Static, "Pin", kBankGroup, 0, 2},
          {IDC_PIN, ControlKind::ComboBox, "", kBankGroup, 0, 3, 1, 1, 0, 6, 12},
          {IDC_STATIC, ControlKind::Static, "Value", kBankGroup, 0, 4},
          {IDC_VALUE, ControlKind::ComboBox, "", kBankGroup, 0, 5, 1, 1, CS_DROPDOWN, 3, 2},
          {IDC_STATIC, ControlKind::Static, "Start Addr (hex)", kBankGroup, 1, 0},
          {IDC_START, ControlKind::Edit, "", kBankGroup, 1, 1, 1, 1, 0, 10},
          {IDC_STATIC, ControlKind::Static, "End Addr (hex)", kBankGroup, 1, 2},
          {IDC_END, ControlKind::Edit, "", kBankGroup, 1, 3, 1, 1, 0, 10},
          {IDC_STATIC, ControlKind::Static, "Note", kBankGroup, 1, 4},
          {IDC_NOTE, ControlKind::Edit, "", kBankGroup, 1, 5, 1, 1, 0, 24},
          {IDC_ADD, ControlKind::PushButton, "Add", kBankGroup, 2, 0},
          {IDC_CHANGE, ControlKind::PushButton, "Change", kBankGroup, 2, 1, 1, 1, CS_DISABLED},
          {IDC_DELETE, ControlKind::PushButton, "Delete", kBankGroup, 2, 2, 1, 1, CS_DISABLED},
          {IDC_BANK_LIST, ControlKind::ListView, "", kBankGroup, 3, 0, 1, 6, CS_MULTISELECT, 80, 8},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 2, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 2, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 2, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 2, 3},
      }};
  return layout;
}

// Start, End, Value and Note have no handlers. Their text only matters when Add or Change reads
// it.
const CDialog::MessageMap& CDlgFlashProgSetupBankP3::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_DUT, CBN_SELCHANGE, &BankPage::OnSelchangeDut),
      On(IDC_PIN, CBN_SELCHANGE, &BankPage::OnSelchangePin),
      On(IDC_ADD, BN_CLICKED, &BankPage::OnAdd),
      On(IDC_CHANGE, BN_CLICKED, &BankPage::OnChange),
      On(IDC_DELETE, BN_CLICKED, &BankPage::OnDelete),
      On(IDC_BANK_LIST, LVN_ITEMCHANGED, &BankPage::OnItemchangedBankList),
      On(IDC_BANK_LIST, LVN_COLUMNCLICK, &BankPage::OnColumnclickBankList),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &BankPage::OnClearAllPages),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &BankPage::OnClearThisPage),
      On(IDC_LOAD, BN_CLICKED, &BankPage::OnLoad),
      On(IDC_SAVE, BN_CLICKED, &BankPage::OnSave),
  };
  return map;
}

// The base call runs first, so the Value combo, the list columns and the DUT list are filled into
// controls that already exist.
int CDlgFlashProgSetupBankP3::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  FillLevelCombo(GetComboBox(IDC_VALUE));
  SetUpRowColumns(GetListCtrl(IDC_BANK_LIST), kBankColumnTable, kColumns);
  FillRowDuts();
  return 1;
}

// Each address is stripped of its prefix and validated in turn; an invalid start returns 0 before
// the end is looked at. For example, "0x100" to "0x1FF" passes because 0x1FF > 0x100, while "100"
// to "100" fails and shows kMsgEndNotAfterStart when bReport is set.
int CDlgFlashProgSetupBankP3::CheckAddressRange(const std::string& strStart, const std::string& strEnd, int bReport) {
  const std::string strS = CFlashSetupFile::StripHexPrefix(strStart);
  if (!CFlashSetupFile::IsValidHexAddress(strS, bReport)) return 0;
  const std::string strE = CFlashSetupFile::StripHexPrefix(strEnd);
  if (!CFlashSetupFile::IsValidHexAddress(strE, bReport)) return 0;
  // The comparison is strict, so a one-address range with equal start and end is refused.
  if (CFlashSetupFile::HexAddressToUInt(strE) > CFlashSetupFile::HexAddressToUInt(strS)) return 1;
  if (bReport) AfxMessageBox(kMsgEndNotAfterStart, MB_ICONINFORMATION);
  return 0;
}

// Records what the fields show after a list or row event. OnChange counts a field as altered only
// when its present text differs from this record.
void CDlgFlashProgSetupBankP3::SnapshotBankFields() {
  m_astrSnapshot[kDut] = ComboReading(GetComboBox(IDC_DUT));
  m_astrSnapshot[kPin] = ComboSelection(GetComboBox(IDC_PIN));
  m_astrSnapshot[kStart] = GetDlgItemText(IDC_START);
  m_astrSnapshot[kEnd] = GetDlgItemText(IDC_END);
  m_astrSnapshot[kValue] = ComboSelection(GetComboBox(IDC_VALUE));
  m_astrSnapshot[kNote] = GetDlgItemText(IDC_NOTE);
}

// Inserts at nIndex and fills subitems 1 to 5 in column order. bUpperAddresses changes only the
// displayed address text; the row keeps its addresses as typed.
void CDlgFlashProgSetupBankP3::InsertRowItem(int nIndex, const CScanFlashSetupInfo& row, bool bUpperAddresses) {
  CListCtrl list = GetListCtrl(IDC_BANK_LIST);
  const int n = list.InsertItem(nIndex, row.m_strDut, 0);
  list.SetItemText(n, 1, row.m_strPin);
  list.SetItemText(n, 2, bUpperAddresses ? AsciiUpper(row.m_strStartAddress) : row.m_strStartAddress);
  list.SetItemText(n, 3, bUpperAddresses ? AsciiUpper(row.m_strEndAddress) : row.m_strEndAddress);
  list.SetItemText(n, 4, row.m_strValue);
  list.SetItemText(n, 5, row.m_strNote);
  list.EnsureVisible(n, 0);
}

// Redraws the whole list from the setup with addresses upper-cased. ShowPage and OnClearThisPage
// both use it.
void CDlgFlashProgSetupBankP3::RefreshBankPage() {
  ShowSetupFileName();
  GetListCtrl(IDC_BANK_LIST).DeleteAllItems();
  int n = 0;
  // Counting n up from 0 keeps each list index equal to the row's position in the setup list.
  for (const auto& pRow : m_pSetup->m_listFlashBanks) InsertRowItem(n++, *pRow, true);
}

// The buttons follow the selection count. The fields are loaded only when exactly one item is
// selected, but the snapshot is retaken for any count, so with several items selected it records
// whatever the fields happen to show.
void CDlgFlashProgSetupBankP3::OnItemchangedBankList() {
  CListCtrl list = GetListCtrl(IDC_BANK_LIST);
  const int nSelected = list.GetSelectedCount();
  EnableRowButtons(nSelected);
  const int nItem = list.GetNextItem(-1, LVNI_SELECTED);
  // The bounds check protects the std::next walk, which advances nItem steps from the start of the
  // setup list.
  if (nSelected == 1 && nItem >= 0 && nItem < static_cast<int>(m_pSetup->m_listFlashBanks.size())) {
    const CScanFlashSetupInfo& row = **std::next(m_pSetup->m_listFlashBanks.begin(), nItem);
    ShowRowDevice(row);
    GetComboBox(IDC_VALUE).SetCurSel(FindExactItem(GetComboBox(IDC_VALUE), row.m_strValue));
    SetDlgItemText(IDC_START, row.m_strStartAddress);
    SetDlgItemText(IDC_END, row.m_strEndAddress);
    SetDlgItemText(IDC_NOTE, row.m_strNote);
  }
  SnapshotBankFields();
}

// The checks run in this order: devices, pin binding, range, then pin use. The row is pushed only
// at the end, so each early return leaves both the list and the setup untouched, and the
// unique_ptr frees the rejected row.
void CDlgFlashProgSetupBankP3::OnAdd() {
  EnableEditButtons(0, 0);
  if (m_apDevices.empty()) {
    AfxMessageBox(kMsgNoDevices, MB_ICONINFORMATION);
    return;
  }
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  pRow->m_strDut = ComboReading(GetComboBox(IDC_DUT));
  pRow->m_strPin = ComboReading(GetComboBox(IDC_PIN));
  pRow->m_strValue = ComboReading(GetComboBox(IDC_VALUE));
  pRow->m_strStartAddress = GetDlgItemText(IDC_START);
  pRow->m_strEndAddress = GetDlgItemText(IDC_END);
  pRow->m_strNote = GetDlgItemText(IDC_NOTE);
  // The DUT list holds the devices in list order, so its index is the device.
  const int nDevice = std::max(0, GetComboBox(IDC_DUT).GetCurSel());
  // On a false result the message names the DUT text as read from the combo, and the row is
  // discarded.
  if (!BindRowToPin(*pRow, *m_apDevices[static_cast<std::size_t>(nDevice)])) {
    AfxMessageBox("DUT:" + pRow->m_strDut + " has no Pin with an OUTPUT cell to drive a Bank select.",
                  MB_ICONINFORMATION);
    return;
  }
  // The range is checked with reporting on, so the user sees why nothing was added.
  if (!CheckAddressRange(pRow->m_strStartAddress, pRow->m_strEndAddress, 1)) return;
  // The || stops at the first check that returns true, so later checks do not run.
  if (CFlashSetupFile::IsSignalRowTaken(*m_pSetup, *pRow, 1) || CFlashSetupFile::IsPinInBankRows(*m_pSetup, *pRow, 1) ||
      CFlashSetupFile::IsPinInStaticRows(*m_pSetup, *pRow, 1))
    return;
  // The item goes in at the current count before push_back, so the new list item and the new last
  // row share an index.
  InsertRowItem(GetListCtrl(IDC_BANK_LIST).GetItemCount(), *pRow, true);
  m_pSetup->m_listFlashBanks.push_back(std::move(pRow));
  SnapshotBankFields();
}

// The typed address pair is validated once before any row is touched, even when neither address
// differs from the snapshot. An invalid pair in the boxes therefore blocks the whole change.
void CDlgFlashProgSetupBankP3::OnChange() {
  const std::array<std::string, 6> astrField = {
      ComboReading(GetComboBox(IDC_DUT)), ComboReading(GetComboBox(IDC_PIN)),   GetDlgItemText(IDC_START),
      GetDlgItemText(IDC_END),            ComboReading(GetComboBox(IDC_VALUE)), GetDlgItemText(IDC_NOTE),
  };
  std::array<bool, 6> abAltered{};
  // Example: if only the note was edited, abAltered is {false, false, false, false, false, true}.
  // Every selected row then keeps its own DUT, pin, addresses and value and takes only the new
  // note.
  for (std::size_t i = 0; i < abAltered.size(); ++i) abAltered[i] = astrField[i] != m_astrSnapshot[i];
  if (!CheckAddressRange(astrField[kStart], astrField[kEnd], 1)) return;
  // This index is handed to RebindChangedRow only when the DUT was altered; otherwise -1 is
  // passed.
  const int nDutItem = std::max(0, GetComboBox(IDC_DUT).GetCurSel());

  CListCtrl list = GetListCtrl(IDC_BANK_LIST);
  std::string strFailures;
  int nItem = 0;
  // The setup rows and the list items are walked in step, so n is the same index in both.
  for (auto& pRow : m_pSetup->m_listFlashBanks) {
    const int n = nItem++;
    if (!list.GetItemState(n, LVIS_SELECTED)) continue;
    // The row is edited as a copy. A rejected row leaves *pRow as it was, because it is assigned
    // only after every check passes.
    CScanFlashSetupInfo work = *pRow;
    work.m_strDut = abAltered[kDut] ? astrField[kDut] : pRow->m_strDut;
    work.m_strPin = abAltered[kPin] ? astrField[kPin] : pRow->m_strPin;
    // An empty returned string means the rebind succeeded; any text is kept as this row's failure
    // reason.
    std::string strReason = RebindChangedRow(work, *pRow, abAltered[kDut] ? nDutItem : -1, list, n);
    if (strReason.empty()) {
      if (abAltered[kStart]) work.m_strStartAddress = astrField[kStart];
      if (abAltered[kEnd]) work.m_strEndAddress = astrField[kEnd];
      if (abAltered[kValue]) work.m_strValue = astrField[kValue];
      if (abAltered[kNote]) work.m_strNote = astrField[kNote];
      // A new start (or end) meets each row's own other end: a row whose range
      // turned round would be refused when the saved setup is read back.
      if (!CheckAddressRange(work.m_strStartAddress, work.m_strEndAddress, 0))
        strReason = "Invalid Addresses for " + work.m_strDut + ":" + list.GetItemText(n, 1) + ":" +
                    list.GetItemText(n, 2) + "\n";
    }
    // Comparing the unique_ptrs skips the row itself. Reasons are appended, so one row can report
    // several clashes at once.
    if (strReason.empty()) {
      for (const auto& pOther : m_pSetup->m_listFlashBanks)
        if (pOther != pRow && pOther->m_strDevice == work.m_strDevice && pOther->m_strPin == work.m_strPin)
          strReason += EntryTakenText("an", work, false);
      if (CFlashSetupFile::IsSignalRowTaken(*m_pSetup, work, 0)) strReason += EntryTakenText("a Signal", work, true);
      if (CFlashSetupFile::IsPinInStaticRows(*m_pSetup, work, 0)) strReason += EntryTakenText("a Static", work, true);
    }
    // A failed row is only skipped. The other selected rows still take the change.
    if (!strReason.empty()) {
      strFailures += strReason;
      continue;
    }
    *pRow = work;
    // The item is deleted and reinserted at the same index n, which keeps the index pairing. The
    // addresses are shown as typed, not upper-cased.
    list.DeleteItem(n);
    InsertRowItem(n, *pRow, false);
  }
  // The snapshot is retaken, so a second Change counts only edits made after this one.
  SnapshotBankFields();
  // Changed rows come back unselected.
  EndChange(strFailures, list.GetSelectedCount());
}

// DeleteSelectedRows is given both the list view and the setup list. Add is re-enabled afterwards.
void CDlgFlashProgSetupBankP3::OnDelete() {
  EnableEditButtons(0, 0);
  DeleteSelectedRows(GetListCtrl(IDC_BANK_LIST), m_pSetup->m_listFlashBanks);
  GetDlgItem(IDC_ADD)->EnableWindow(1);
  SnapshotBankFields();
}

// An unknown column leaves the order unchanged. Text columns compare with > or NameSortsAfter;
// address columns compare as numbers, so "FF" (255) orders against "0x100" (256) by value, not by
// text.
void CDlgFlashProgSetupBankP3::SortBankRowsByColumn(int nColumn) {
  auto& rows = m_pSetup->m_listFlashBanks;
  using Row = CScanFlashSetupInfo;
  switch (nColumn) {
    case 0: StableSortRows(rows, [](const Row& a, const Row& b) { return a.m_strDut > b.m_strDut; }); break;
    case 1:
      StableSortRows(rows, [](const Row& a, const Row& b) { return NameSortsAfter(a.m_strPin, b.m_strPin); });
      break;
    // Addresses list highest first.
    case 2:
      StableSortRows(rows, [](const Row& a, const Row& b) {
        return AddressValue(a.m_strStartAddress) < AddressValue(b.m_strStartAddress);
      });
      break;
    case 3:
      StableSortRows(rows, [](const Row& a, const Row& b) {
        return AddressValue(a.m_strEndAddress) < AddressValue(b.m_strEndAddress);
      });
      break;
    case 4: StableSortRows(rows, [](const Row& a, const Row& b) { return a.m_strValue > b.m_strValue; }); break;
    case 5: StableSortRows(rows, [](const Row& a, const Row& b) { return a.m_strNote > b.m_strNote; }); break;
    default: break;
  }
}

// Reversing the setup list in place means the stored order, not only the view, follows m_bReverse
// before the list is redrawn.
void CDlgFlashProgSetupBankP3::RebuildBankList() {
  GetListCtrl(IDC_BANK_LIST).DeleteAllItems();
  if (m_bReverse) m_pSetup->m_listFlashBanks.reverse();
  int n = 0;
  for (const auto& pRow : m_pSetup->m_listFlashBanks) InsertRowItem(n++, *pRow, false);
}

// Out-of-range columns are ignored.
void CDlgFlashProgSetupBankP3::OnColumnclickBankList() {
  const int nColumn = Control(IDC_BANK_LIST).clickedColumn;
  if (nColumn < 0 || nColumn >= kColumns) return;
  CListCtrl list = GetListCtrl(IDC_BANK_LIST);
  // Whether anything was selected is recorded before index -1 clears the selection on every item.
  // The rebuilt rows therefore start unselected.
  const bool bHadSelection = list.GetSelectedCount() > 0;
  list.SetItemState(-1, 0, LVIS_SELECTED);
  // The rows are re-sorted only when PickSortColumn returns true, but the list is rebuilt either
  // way.
  if (PickSortColumn(nColumn, kColumns)) SortBankRowsByColumn(nColumn);
  RebuildBankList();
  // Clearing the selection is a change of every selected item's state.
  if (bHadSelection) OnItemchangedBankList();
}

// Only the bank rows are cleared; the other pages' data in the setup stays.
void CDlgFlashProgSetupBankP3::OnClearThisPage() {
  m_pSetup->m_listFlashBanks.clear();
  RefreshBankPage();
}

}  // namespace tavrin
