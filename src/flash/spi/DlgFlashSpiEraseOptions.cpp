/*
 * Holds the erase choice for an SPI flash part: either a bulk erase of the whole device or a list
 * of address ranges to be erased by page, block or sector. The opener sets the sizes, commands and
 * starting ranges before showing it. On leaving, one of the m_b...Requested flags is set by
 * EndWith, and m_listRanges holds the ranges. Row n of the list control always shows
 * m_listRanges[n], and every edit of the list keeps the two in step. Ranges can also be saved to
 * and loaded from a text file of address pairs.
 */
#include "flash/spi/DlgFlashSpiEraseOptions.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "flash/devicebuilder/FlashText.h"
#include "platform/CommonDialogs.h"
#include "platform/Keys.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

using EraseOptionsDlg = CDlgFlashSpiEraseOptions;

// Upper-case hex without a prefix, used for the list rows, the address edits and the file; 16
// chars hold the eight digits of any 32-bit value.
std::string HexUpper(std::uint32_t n) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%X", n);
  return sz;
}

// Lower-case hex, used only for the read-only size fields.
std::string HexLower(std::uint32_t n) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%x", n);
  return sz;
}

// Pads with blanks to nWidth but never cuts: LeftIn("0x1F00", 18) adds 12 blanks, while a longer
// text comes back as it is.
std::string LeftIn(const std::string& str, std::size_t nWidth) {
  return str.size() >= nWidth ? str : str + std::string(nWidth - str.size(), ' ');
}

// More than eight digits cannot be a 32-bit address; such text reads as past
// any device, so the range checks refuse it.
constexpr std::uint32_t kTooLong = 0xFFFFFFFFu;

}  // namespace

CDlgFlashSpiEraseOptions::CDlgFlashSpiEraseOptions() : CDialog(IDD) {}

// Most range controls start disabled; OnInitDialog enables them to match the erase choice the
// opener set.
const DialogLayout& EraseOptionsDlg::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "SPI Flash Erase Options",
      {
          {IDC_ERASE_ENTIRE, ControlKind::Radio, "Erase Entire Device", 0, 0, 0, 1, 2, CS_GROUP},
          {IDC_ERASE, ControlKind::PushButton, "Erase", 0, 0, 2, 1, 1, CS_DISABLED},
          {IDC_STATIC, ControlKind::Static, "Device Size (Bytes) 0x:", 0, 1, 0},
          {IDC_DEVICE_SIZE, ControlKind::Edit, "", 0, 1, 1, 1, 1, CS_READONLY, 10},
          {IDC_STATIC, ControlKind::Static, "Page Size (Bytes) 0x:", 0, 2, 0},
          {IDC_PAGE_SIZE, ControlKind::Edit, "", 0, 2, 1, 1, 1, CS_READONLY, 10},
          {IDC_STATIC, ControlKind::Static, "Block Size (Bytes) 0x:", 0, 3, 0},
          {IDC_BLOCK_SIZE, ControlKind::Edit, "", 0, 3, 1, 1, 1, CS_READONLY, 10},
          {IDC_STATIC, ControlKind::Static, "Sector Size (Bytes) 0x:", 0, 4, 0},
          {IDC_SECTOR_SIZE, ControlKind::Edit, "", 0, 4, 1, 1, 1, CS_READONLY, 10},
          {IDC_ERASE_PART, ControlKind::Radio, "Erase Part of Device", 0, 5, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Start Address 0x:", 0, 6, 0},
          {IDC_START_ADDRESS, ControlKind::Edit, "", 0, 6, 1, 1, 1, CS_DISABLED, 10},
          {IDC_STATIC, ControlKind::Static, "End Address 0x:", 0, 7, 0},
          {IDC_END_ADDRESS, ControlKind::Edit, "", 0, 7, 1, 1, 1, CS_DISABLED, 10},
          {IDC_ADD, ControlKind::PushButton, "Add", 0, 6, 2, 1, 1, CS_DEFAULT | CS_DISABLED},
          {IDC_CHANGE, ControlKind::PushButton, "Change", 0, 7, 2, 1, 1, CS_DISABLED},
          {IDC_DELETE, ControlKind::PushButton, "Delete", 0, 8, 2, 1, 1, CS_DISABLED},
          {IDC_RANGE_LIST, ControlKind::ListView, "", 0, 8, 0, 4, 2, CS_MULTISELECT | CS_DISABLED, 34, 8},
          {IDC_PAGE_ERASE, ControlKind::PushButton, "Page Erase", 0, 12, 0, 1, 1, CS_DISABLED},
          {IDC_BLOCK_ERASE, ControlKind::PushButton, "Block Erase", 0, 12, 1, 1, 1, CS_DISABLED},
          {IDC_SECTOR_ERASE, ControlKind::PushButton, "Sector Erase", 0, 12, 2, 1, 1, CS_DISABLED},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 13, 0, 1, 1, CS_DISABLED},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 13, 1, 1, 1, CS_DISABLED},
          {IDC_AUTO_CLEAR, ControlKind::CheckBox, "Automatically Clear Protection Bit", 0, 14, 0, 1, 3},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 15, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 15, 2},
      }};
  return layout;
}

const CDialog::MessageMap& EraseOptionsDlg::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_ERASE_ENTIRE, BN_CLICKED, &EraseOptionsDlg::OnEraseEntireDevice),
      On(IDC_ERASE_PART, BN_CLICKED, &EraseOptionsDlg::OnErasePartOfDevice),
      On(IDC_AUTO_CLEAR, BN_CLICKED, &EraseOptionsDlg::OnAutoClearProtection),
      On(IDC_ERASE, BN_CLICKED, &EraseOptionsDlg::OnErase),
      On(IDC_PAGE_ERASE, BN_CLICKED, &EraseOptionsDlg::OnPageErase),
      On(IDC_BLOCK_ERASE, BN_CLICKED, &EraseOptionsDlg::OnBlockErase),
      On(IDC_SECTOR_ERASE, BN_CLICKED, &EraseOptionsDlg::OnSectorErase),
      On(IDC_ADD, BN_CLICKED, &EraseOptionsDlg::OnAdd),
      On(IDC_CHANGE, BN_CLICKED, &EraseOptionsDlg::OnChange),
      On(IDC_DELETE, BN_CLICKED, &EraseOptionsDlg::OnDelete),
      On(IDC_RANGE_LIST, LVN_ITEMCHANGED, &EraseOptionsDlg::OnRangeItemChanged),
      On(IDC_RANGE_LIST, LVN_COLUMNCLICK, &EraseOptionsDlg::OnColumnClick),
      On(IDC_RANGE_LIST, LVN_KEYDOWN, &EraseOptionsDlg::OnRangeKeyDown),
      On(IDC_LOAD, BN_CLICKED, &EraseOptionsDlg::LoadEraseFile),
      On(IDC_SAVE, BN_CLICKED, &EraseOptionsDlg::SaveEraseFile),
  };
  return map;
}

// ---- Showing --------------------------------------------------------------------------------

int EraseOptionsDlg::OnInitDialog() {
  // Columns get 15 * 7 + 19 = 124 pixels each.
  CDialog::OnInitDialog();
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  // "0xSTART ADDRESS" at the list's average character width, plus the margin.
  const int nWidth = static_cast<int>(std::string("0xSTART ADDRESS").size()) * 7 + 19;
  list.InsertColumn(0, "Start Address", LVCFMT_LEFT, nWidth);
  list.InsertColumn(1, "End Address", LVCFMT_LEFT, nWidth);
  CheckDlgButton(IDC_AUTO_CLEAR, m_bAutoClearProtection ? 1 : 0);
  // Only exactly 1 selects a whole-device erase; any other value opens on the range list.
  if (m_bEraseEntireDevice == 1) {
    CheckRadioButton(IDC_ERASE_ENTIRE, IDC_ERASE_PART, IDC_ERASE_ENTIRE);
    GetDlgItem(IDC_ERASE)->EnableWindow(m_nCmdBulkErase != 0);
    EnableRangeControls(0);
  } else {
    CheckRadioButton(IDC_ERASE_ENTIRE, IDC_ERASE_PART, IDC_ERASE_PART);
    GetDlgItem(IDC_ERASE)->EnableWindow(0);
    EnableRangeControls(1);
  }
  // The block and sector sizes are shown only when the part has that erase command; otherwise
  // their fields stay blank.
  SetDlgItemText(IDC_DEVICE_SIZE, HexLower(m_nDeviceSize));
  SetDlgItemText(IDC_PAGE_SIZE, HexLower(m_nPageSize));
  if (m_nCmdBlockErase) SetDlgItemText(IDC_BLOCK_SIZE, HexLower(m_nBlockSize));
  if (m_nCmdSectorErase) SetDlgItemText(IDC_SECTOR_SIZE, HexLower(m_nSectorSize));
  // Rows are added in vector order, so row n starts as m_listRanges[n].
  for (std::size_t n = 0; n < m_listRanges.size(); ++n) AddRangeRow(static_cast<int>(n), m_listRanges[n]);
  return 1;
}

// The row's position is the one the list control returns for the inserted item, so the end-address
// text lands in the same row as the start-address text.
void EraseOptionsDlg::AddRangeRow(int nIndex, const SpiEraseRange& range) {
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  const int nRow = list.InsertItem(nIndex, "0x" + HexUpper(range.m_nStart));
  list.SetItemText(nRow, 1, "0x" + HexUpper(range.m_nEnd));
}

// The unit-erase rules run after everything is enabled, so a unit button that cannot be used ends
// up disabled again.
void EraseOptionsDlg::EnableRangeControls(int bEnable) {
  for (int nId : {IDC_ADD, IDC_PAGE_ERASE, IDC_BLOCK_ERASE, IDC_SECTOR_ERASE, IDC_LOAD, IDC_SAVE, IDC_START_ADDRESS,
                  IDC_END_ADDRESS, IDC_RANGE_LIST})
    GetDlgItem(nId)->EnableWindow(bEnable);
  if (bEnable) ApplyUnitButtonRules();
}

// Each unit erase needs at least one range, a nonzero command byte and a nonzero unit size; for
// example, a part with m_nCmdBlockErase of 0 never gets Block Erase.
void EraseOptionsDlg::ApplyUnitButtonRules() {
  const bool bEmpty = m_listRanges.empty();
  if (bEmpty || m_nCmdPageErase == 0 || m_nPageSize == 0) GetDlgItem(IDC_PAGE_ERASE)->EnableWindow(0);
  else GetDlgItem(IDC_PAGE_ERASE)->EnableWindow(1);
  if (bEmpty || m_nCmdBlockErase == 0 || m_nBlockSize == 0) GetDlgItem(IDC_BLOCK_ERASE)->EnableWindow(0);
  else GetDlgItem(IDC_BLOCK_ERASE)->EnableWindow(1);
  if (bEmpty || m_nCmdSectorErase == 0 || m_nSectorSize == 0) GetDlgItem(IDC_SECTOR_ERASE)->EnableWindow(0);
  else GetDlgItem(IDC_SECTOR_ERASE)->EnableWindow(1);
}

// ---- Choices ---------------------------------------------------------------------------------

void EraseOptionsDlg::OnEraseEntireDevice() {
  // Bulk erase is offered only when the part has a bulk-erase command; the range controls are
  // disabled either way.
  m_bEraseEntireDevice = 1;
  CheckRadioButton(IDC_ERASE_ENTIRE, IDC_ERASE_PART, IDC_ERASE_ENTIRE);
  GetDlgItem(IDC_ERASE)->EnableWindow(m_nCmdBulkErase != 0);
  EnableRangeControls(0);
}

void EraseOptionsDlg::OnErasePartOfDevice() {
  m_bEraseEntireDevice = 0;
  CheckRadioButton(IDC_ERASE_ENTIRE, IDC_ERASE_PART, IDC_ERASE_PART);
  GetDlgItem(IDC_ERASE)->EnableWindow(0);
  EnableRangeControls(1);
}

void EraseOptionsDlg::OnAutoClearProtection() {
  // Tracks the check box by toggling, so it relies on every click reaching this handler.
  m_bAutoClearProtection = m_bAutoClearProtection ? 0 : 1;
  CheckDlgButton(IDC_AUTO_CLEAR, m_bAutoClearProtection);
}

// Each erase button sets its own request flag and closes with IDOK; the opener reads which flag is
// 1.
void EraseOptionsDlg::EndWith(int& bRequest) {
  bRequest = 1;
  EndDialog(IDOK);
}

void EraseOptionsDlg::OnErase() { EndWith(m_bEraseRequested); }
void EraseOptionsDlg::OnPageErase() { EndWith(m_bPageEraseRequested); }
void EraseOptionsDlg::OnBlockErase() { EndWith(m_bBlockEraseRequested); }
void EraseOptionsDlg::OnSectorErase() { EndWith(m_bSectorEraseRequested); }

// ---- Address text ----------------------------------------------------------------------------

bool EraseOptionsDlg::IsHexDigits(const std::string& strText) {
  // An empty text passes; callers check for empty text before calling this.
  const std::string strUpper = AsciiUpper(strText);
  return strUpper.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

std::string EraseOptionsDlg::StripHexPrefix(const std::string& strText) {
  // Only an upper-case "0X" is removed, so HexTextToUInt upper-cases the text first and "0x1a"
  // becomes "1A".
  if (strText.size() > 1 && strText.compare(0, 2, "0X") == 0) return strText.substr(2);
  return strText;
}

// "0x1A" reads as 26 and "" reads as 0; a character that is not a hex digit adds a 0 digit, so
// callers that need a clean number also check IsHexDigits.
std::uint32_t EraseOptionsDlg::HexTextToUInt(const std::string& strText) {
  const std::string strDigits = StripHexPrefix(AsciiUpper(strText));
  // Nine or more digits after the prefix give kTooLong, which RangeError refuses against any
  // smaller device size.
  if (strDigits.size() > 8) return kTooLong;
  std::uint32_t nValue = 0;
  for (char c : strDigits) {
    int nDigit = 0;
    if (c >= '0' && c <= '9') nDigit = c - '0';
    else if (c >= 'A' && c <= 'F') nDigit = c - 'A' + 10;
    // At most eight digits reach this loop, so the value fits in 32 bits.
    nValue = nValue * 16 + static_cast<std::uint32_t>(nDigit);
  }
  return nValue;
}

// Used for file lines, where a bad pair is dropped silently rather than reported.
bool EraseOptionsDlg::IsValidRange(std::uint32_t nStart, std::uint32_t nEnd) const {
  return RangeError(nStart, nEnd) == nullptr;
}

// Records what the edits show, so OnChange can tell which of the two the user has since typed
// over.
void EraseOptionsDlg::ReadShownRange() {
  m_nShownStart = HexTextToUInt(GetDlgItemText(IDC_START_ADDRESS));
  m_nShownEnd = HexTextToUInt(GetDlgItemText(IDC_END_ADDRESS));
}

namespace {

constexpr const char* kMsgStartTooLarge = "Start Address must smaller than the Device Size.";
constexpr const char* kMsgEndTooLarge = "End Address must smaller than or equal to Device Size.";
constexpr const char* kMsgEndBeforeStart = "End Address must greater than Start Address.";

}  // namespace

// End addresses are inclusive: with a device size of 0x1000 the largest range is 0 to 0xFFF, and
// an end equal to the start gives a one-byte range.
const char* EraseOptionsDlg::RangeError(std::uint32_t nStart, std::uint32_t nEnd) const {
  if (nStart >= m_nDeviceSize) return kMsgStartTooLarge;
  if (nEnd >= m_nDeviceSize) return kMsgEndTooLarge;
  if (nEnd < nStart) return kMsgEndBeforeStart;
  return nullptr;
}

// Fills nStart and nEnd even when it fails; it returns true only when both texts pass and form a
// valid range.
bool EraseOptionsDlg::ReadTypedRange(std::uint32_t& nStart, std::uint32_t& nEnd) {
  const std::string strStart = GetDlgItemText(IDC_START_ADDRESS);
  const std::string strEnd = GetDlgItemText(IDC_END_ADDRESS);
  const char* pszError = nullptr;
  nStart = HexTextToUInt(strStart);
  nEnd = HexTextToUInt(strEnd);
  // The start is checked against the device size before the end is read, so a start that is too
  // large is reported even while the end is still empty.
  if (strStart.empty()) pszError = "Both fields must be filled to add.";
  else if (!IsHexDigits(strStart)) pszError = "Start Address must be a hex number.";
  else if (nStart >= m_nDeviceSize) pszError = kMsgStartTooLarge;
  else if (strEnd.empty()) pszError = "Both fields must be filled to add.";
  else if (!IsHexDigits(strEnd)) pszError = "End Address must be a hex number.";
  else pszError = RangeError(nStart, nEnd);
  if (!pszError) return true;
  AfxMessageBox(pszError, MB_OK);
  return false;
}

// ---- The list --------------------------------------------------------------------------------

void EraseOptionsDlg::OnAdd() {
  std::uint32_t nStart = 0;
  std::uint32_t nEnd = 0;
  if (!ReadTypedRange(nStart, nEnd)) return;
  m_listRanges.push_back({nStart, nEnd});
  // With no sort column the new range is appended as the last row; otherwise the whole list is
  // re-sorted so the new range takes its sorted place.
  if (m_nSortColumn == -1) {
    AddRangeRow(static_cast<int>(m_listRanges.size()) - 1, m_listRanges.back());
  } else {
    ResortRanges();
  }
  // The edits keep the added range, which now counts as the shown one for a later Change.
  ReadShownRange();
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  // Clearing the selection is why Change and Delete are disabled right after.
  for (int n = 0; n < list.GetItemCount(); ++n) list.SetItemState(n, 0, LVIS_SELECTED);
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
  ApplyUnitButtonRules();
}

void EraseOptionsDlg::OnChange() {
  std::uint32_t nStart = 0;
  std::uint32_t nEnd = 0;
  if (!ReadTypedRange(nStart, nEnd)) return;
  // A field counts as edited when its value differs from the one last shown; if the user retypes
  // the same value, the field still counts as unchanged.
  const bool bStartEdited = nStart != m_nShownStart;
  const bool bEndEdited = nEnd != m_nShownEnd;
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  const int nRows = std::min(list.GetItemCount(), static_cast<int>(m_listRanges.size()));
  // A row keeps its own start or end where only the other was typed, so the
  // range it becomes must pass the checks too; one that fails changes nothing.
  std::vector<std::pair<int, SpiEraseRange>> aChanged;
  // Example: the edits show 0x100 and 0x1FF, and the user types 0x2FF as the end with rows
  // 0x100-0x1FF and 0x300-0x3FF selected. The first row would become 0x100-0x2FF, but the second
  // would become 0x300-0x2FF, so it fails and neither row changes.
  for (int n = 0; n < nRows; ++n) {
    if (!(list.GetItemState(n, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    SpiEraseRange range = m_listRanges[static_cast<std::size_t>(n)];
    if (bStartEdited) range.m_nStart = nStart;
    if (bEndEdited) range.m_nEnd = nEnd;
    if (const char* pszError = RangeError(range.m_nStart, range.m_nEnd)) {
      AfxMessageBox(pszError, MB_OK);
      return;
    }
    aChanged.emplace_back(n, range);
  }
  // Each row is replaced at its own index, so the list and the vector stay in the same order;
  // changed rows are not re-sorted.
  for (const auto& [n, range] : aChanged) {
    m_listRanges[static_cast<std::size_t>(n)] = range;
    list.DeleteItem(n);
    AddRangeRow(n, range);
  }
  ReadShownRange();
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
}

void EraseOptionsDlg::OnDelete() {
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  // Deleting from the last row down keeps the indices of the rows still to be visited valid in
  // both the list and the vector.
  for (int n = list.GetItemCount() - 1; n >= 0; --n) {
    if (!(list.GetItemState(n, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    list.DeleteItem(n);
    if (static_cast<std::size_t>(n) < m_listRanges.size())
      m_listRanges.erase(m_listRanges.begin() + n);
  }
  // With nothing selected after a delete, Change and Delete are disabled; the unit buttons are
  // updated because the list may now be empty.
  GetDlgItem(IDC_ADD)->EnableWindow(1);
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
  ReadShownRange();
  ApplyUnitButtonRules();
}

void EraseOptionsDlg::OnRangeKeyDown() {
  // Pressing Delete in the list does the same as the Delete button.
  if (Control(IDC_RANGE_LIST).pressedKey == VK_DELETE) OnDelete();
}

void EraseOptionsDlg::OnRangeItemChanged() {
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  const int nSelected = list.GetSelectedCount();
  GetDlgItem(IDC_ADD)->EnableWindow(1);
  GetDlgItem(IDC_CHANGE)->EnableWindow(nSelected > 0);
  GetDlgItem(IDC_DELETE)->EnableWindow(nSelected > 0);
  // The edits are filled only for a single selection; with several rows selected they keep their
  // text, which then serves as the shown values for OnChange.
  if (nSelected == 1) {
    const int nRow = list.GetNextItem(-1, LVNI_SELECTED);
    if (nRow >= 0 && static_cast<std::size_t>(nRow) < m_listRanges.size()) {
      SetDlgItemText(IDC_START_ADDRESS, HexUpper(m_listRanges[static_cast<std::size_t>(nRow)].m_nStart));
      SetDlgItemText(IDC_END_ADDRESS, HexUpper(m_listRanges[static_cast<std::size_t>(nRow)].m_nEnd));
    }
  }
  ReadShownRange();
}

void EraseOptionsDlg::OnColumnClick() {
  // Clicks outside the two columns are ignored.
  const int nColumn = Control(IDC_RANGE_LIST).clickedColumn;
  if (nColumn != 0 && nColumn != 1) return;
  CWaitCursor wait;
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  for (int n = 0; n < list.GetItemCount(); ++n) list.SetItemState(n, 0, LVIS_SELECTED);
  // Clicking one column forgets the other's sort. The first click on a column sorts its key in
  // ascending order. Each later click on the same column reverses the stored order again, so
  // repeated clicks alternate between ascending and descending.
  int& bSortedThis = nColumn == 0 ? m_bSortedByStart : m_bSortedByEnd;
  int& bSortedOther = nColumn == 0 ? m_bSortedByEnd : m_bSortedByStart;
  m_nSortColumn = nColumn;
  bSortedOther = 0;
  if (bSortedThis) {
    m_bReverseOrder = 1;
  } else {
    bSortedThis = 1;
    m_bReverseOrder = 0;
    SortRanges(nColumn);
  }
  FillRangeList();
}

// Stable, so ranges with equal keys keep their order.
void EraseOptionsDlg::SortRanges(int nColumn) {
  const auto key = [nColumn](const SpiEraseRange& r) { return nColumn == 0 ? r.m_nStart : r.m_nEnd; };
  std::stable_sort(m_listRanges.begin(), m_listRanges.end(),
                   [&key](const SpiEraseRange& a, const SpiEraseRange& b) { return key(a) < key(b); });
}

void EraseOptionsDlg::FillRangeList() {
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  list.DeleteAllItems();
  // Reverses m_listRanges itself, not just the rows shown, so row n still shows m_listRanges[n].
  if (m_bReverseOrder) std::reverse(m_listRanges.begin(), m_listRanges.end());
  for (std::size_t n = 0; n < m_listRanges.size(); ++n) AddRangeRow(static_cast<int>(n), m_listRanges[n]);
}

// Sorts ascending and then reverses when m_bReverseOrder is set, which puts a newly added range in
// its place in the current order.
void EraseOptionsDlg::ResortRanges() {
  CWaitCursor wait;
  SortRanges(m_nSortColumn);
  FillRangeList();
}

// ---- The erase-range file --------------------------------------------------------------------

std::string EraseOptionsDlg::PromptEraseFileName(const std::string& strMode) {
  // Any mode other than "LOAD" opens a save dialog with an overwrite prompt.
  const bool bLoad = strMode == "LOAD";
  CFileDialog dlg(bLoad ? 1 : 0, "TXT", "",
                  bLoad ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "SPI Flash Erase Files (*.erase)|*.erase|Text Files (*.txt)|*.txt||");
  dlg.m_strTitle = bLoad ? "Load SPI Flash Erase File" : "Save SPI Flash Erase File";
  if (m_pstrDefaultFlashDir) dlg.m_strInitialDir = *m_pstrDefaultFlashDir;
  if (dlg.DoModal() != IDOK) return "";
  const std::string strPath = dlg.GetPathName();
  // The chosen folder becomes the shared default folder, taken as the text before the last '/'.
  if (m_pstrDefaultFlashDir) {
    const auto nSlash = strPath.find_last_of('/');
    if (nSlash != std::string::npos) *m_pstrDefaultFlashDir = strPath.substr(0, nSlash);
  }
  return strPath;
}

// Every line ends with "\n", which SaveEraseFile relies on to split the text. The heading lines
// start with "//" so the parser skips them, and each range line starts with blanks.
std::string EraseOptionsDlg::EraseFileText(const std::vector<SpiEraseRange>& aRanges) {
  std::string strText;
  const auto line = [&strText](const std::string& str) { strText += str + "\n"; };
  line(kFileHeader);
  line("//");
  line("//");
  line(LeftIn("//", 3) + LeftIn("Start Address", 18) + LeftIn("End Address", 18));
  line(LeftIn("//", 3) + LeftIn("----------------", 18) + LeftIn("----------------", 18));
  // For example, 0x100-0x1FF becomes three blanks, then "0x100" padded to 18, then "0x1FF" padded
  // to 18.
  for (const SpiEraseRange& r : aRanges)
    line(LeftIn(" ", 3) + LeftIn("0x" + HexUpper(r.m_nStart), 18) + LeftIn("0x" + HexUpper(r.m_nEnd), 18));
  return strText;
}

// Returns the valid pairs in file order; bDropped reports any line that was skipped because it was
// too long or did not form a valid range.
std::vector<SpiEraseRange> EraseOptionsDlg::ParseEraseFileText(const std::string& strText, bool& bDropped) const {
  std::vector<SpiEraseRange> aRanges;
  bDropped = false;
  CLineReader reader;
  reader.OpenText(strText);
  std::string strLine;
  for (;;) {
    const CLineReader::Status status = reader.ReadLine(strLine, kMaxLineChars);
    if (status == CLineReader::Status::End) break;
    // A piece means the line was longer than kMaxLineChars; the rest of it is read off so the next
    // read starts on a new line.
    if (status == CLineReader::Status::Piece) {
      // The rest of an overlong line is no address pair: dropped with it.
      std::string strRest;
      while (reader.ReadLine(strRest, kMaxLineChars) == CLineReader::Status::Piece) {
      }
      bDropped = true;
      continue;
    }
    // Tabs become blanks after trimming, so a pair may be split by either, and lines starting with
    // "/" are skipped as comments.
    std::string str = flashtext::TrimSpace(strLine);
    std::replace(str.begin(), str.end(), '\t', ' ');
    if (str.empty() || str[0] == '/') continue;
    const auto nBlank = str.find(' ');
    // A line with no blank has an empty start, which reads as 0, and the whole line is taken as
    // the end.
    const std::string strStart = nBlank == std::string::npos ? "" : str.substr(0, nBlank);
    const std::string strEnd = nBlank == std::string::npos ? str : flashtext::TrimSpace(str.substr(nBlank + 1));
    const std::uint32_t nStart = HexTextToUInt(strStart);
    const std::uint32_t nEnd = HexTextToUInt(strEnd);
    // Checked against this part's device size, so a file saved for a larger part may lose some of
    // its ranges.
    if (IsValidRange(nStart, nEnd))
      aRanges.push_back({nStart, nEnd});
    else
      bDropped = true;
  }
  return aRanges;
}

// A cancelled file prompt returns an empty path and nothing is written.
void EraseOptionsDlg::SaveEraseFile() {
  const std::string strPath = PromptEraseFileName("SAVE");
  if (strPath.empty()) return;
  CTextWriter writer(strPath);
  const std::string strText = EraseFileText(m_listRanges);
  // Writes each "\n"-ended line, so every line of EraseFileText reaches the writer.
  for (std::size_t nAt = 0, nEnd; (nEnd = strText.find('\n', nAt)) != std::string::npos; nAt = nEnd + 1)
    writer.WriteLine(std::string_view(strText).substr(nAt, nEnd - nAt));
  // A failure is only reported once the writer closes.
  if (!writer.Close()) {
    AfxMessageBox(WithWriteReason("There was an error adding addresses to file " + strPath +
                                      "\nMake sure the file is not read-only.",
                                  writer.Result(), true),
                  MB_ICONINFORMATION);
  }
}

void EraseOptionsDlg::LoadEraseFile() {
  const std::string strPath = PromptEraseFileName("LOAD");
  if (strPath.empty()) return;
  CListCtrl list = GetListCtrl(IDC_RANGE_LIST);
  std::string strText;
  // The ranges on show stay when the file cannot be read: nothing replaces them.
  if (const FileReadResult result = ReadRegularFile(strPath, kMaxFileBytes, strText); result != FileReadResult::Read) {
    AfxMessageBox(WithReadReason("There are no saved addresses, you must add new addresses.", result), MB_OK);
    return;
  }
  // The ranges are replaced only after the file has been read, so a failed read keeps the list as
  // it was.
  m_listRanges.clear();
  bool bDropped = false;
  m_listRanges = ParseEraseFileText(strText, bDropped);
  // Any dropped line is reported once, after the valid ranges have been kept.
  if (bDropped) AfxMessageBox("Some address sets are not valid so they were not added to list.", MB_OK);
  list.DeleteAllItems();
  for (std::size_t n = 0; n < m_listRanges.size(); ++n) AddRangeRow(static_cast<int>(n), m_listRanges[n]);
  // Loaded ranges are shown in file order without re-sorting, and the unit buttons follow whether
  // any ranges were loaded.
  ApplyUnitButtonRules();
}

}  // namespace tavrin
