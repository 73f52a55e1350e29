/*
 * A property page of the flash device builder that edits the geometry part of the shared device
 * definition returned by Def(): the manufacturer, device code, device size, interface, write
 * buffer size, algorithm and the erase block regions. UpdateGeometryControls copies Def() into the
 * controls on OnInitDialog and on each OnSetActive. The combo handlers write a new choice back at
 * once, while the typed fields are checked and stored only in OnKillActive. The region list's rows
 * mirror Def().m_listEraseBlockRegions index for index. Add, change, delete and the column sort
 * all edit that vector and the rows together, so a row number is also a vector index.
 */
#include "flash/devicebuilder/DlgFlashDBDevGeometryP1.h"

#include <algorithm>
#include <array>
#include <vector>

#include "devicedialogs/DeviceReportSupport.h"
#include "flash/devicebuilder/FlashText.h"
#include "platform/Text.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

using GeomPage = CDlgFlashDBDevGeometryP1;

constexpr int kRegionGroup = 2190;  // the group box, which no handler addresses

// The column order matches the column numbers SortKey switches on and the item texts
// InsertRegionRow sets: 0 region, 1 block count, 2 block size.
constexpr DeviceListColumn kRegionColumns[] = {
    {"Region", LVCFMT_LEFT, 19},
    {"Num Blocks", LVCFMT_LEFT, 19},
    {"Block Size (Hex)", LVCFMT_LEFT, 19},
};

// The interface list's entries in order; the fifth is code 5, as there is no code 4.
constexpr const char* kInterfaces[] = {"x8", "x16", "x8 or x16", "x32", "x16 or x32"};

// Shared by OnAddRegion and OnChangeRegion, so both give the same wording for a rejected block
// size.
const char* const kBlockSizeMessage = "Block Size must be a hex number, 0x80, 0x100, \nor multiple of 0x100 to 0xFFFF00";

// Every region control starts disabled, and UpdateRegionControls enables them once the region
// count is at least 1. The list is multi-select, which the three-way branch in
// OnItemchangedRegionList and the loop in OnDeleteRegion rely on.
DialogLayout MakeGeometryLayout() {
  DialogLayout layout{GeomPage::IDD, "Device Geometry", {}};
  std::vector<ControlLayout>& c = layout.controls;
  auto label = [&c](const char* text, int nRow, int nCol, int group = 0, unsigned style = 0) {
    c.push_back({IDC_STATIC, ControlKind::Static, text, group, nRow, nCol, 1, 1, style});
  };
  // "2", a raised "N" and "Bytes" read as one label: 2 to the power N bytes.
  auto powerLabel = [&label](const char* before, int nRow) {
    // Three labels on the same row: the second and third carry CS_RUNON and follow the one before
    // them.
    label(before, nRow, 0);
    label("N", nRow, 0, 0, CS_RUNON | CS_SUPERSCRIPT);
    label("Bytes) N:", nRow, 0, 0, CS_RUNON);
  };
  label("Manufacturer:", 0, 0);
  c.push_back({GeomPage::IDC_MANUFACTURER, ControlKind::ComboBox, "", 0, 0, 1, 1, 3, 0, 30, 10});
  label("Device Code(16 bits): 0x", 1, 0);
  c.push_back({GeomPage::IDC_DEVICE_CODE, ControlKind::Edit, "", 0, 1, 1, 1, 1, 0, 6});
  powerLabel("Device Size (2", 2);
  c.push_back({GeomPage::IDC_DEVICE_SIZE, ControlKind::Edit, "", 0, 2, 1, 1, 1, 0, 4});
  label("Device Interface: ", 3, 0);
  c.push_back({GeomPage::IDC_INTERFACE, ControlKind::ComboBox, "", 0, 3, 1, 1, 2, 0, 12, 5});
  powerLabel("Write Buffer Size (2", 4);
  c.push_back({GeomPage::IDC_WRITE_BUFFER_SIZE, ControlKind::Edit, "", 0, 4, 1, 1, 1, 0, 6});
  label("*", 4, 2);
  label("Algorithm:", 5, 0);
  c.push_back({GeomPage::IDC_ALGORITHM, ControlKind::ComboBox, "", 0, 5, 1, 1, 2, 0, 8, 2});
  label("Number of Erase Block Regions: ", 6, 0);
  // The combo is filled with 0 to 255 by FillRegionCountCombo, so a combo index is the region
  // count itself.
  c.push_back({GeomPage::IDC_REGION_COUNT, ControlKind::ComboBox, "", 0, 6, 1, 1, 1, 0, 4, 10});
  label("*", 6, 2);
  label("0 = Not Supported", 6, 3, 0);

  c.push_back({kRegionGroup, ControlKind::GroupBox, "Erase Block Region Info", 0, 7, 0, 1, 4});
  label("Region:", 0, 0, kRegionGroup);
  c.push_back({GeomPage::IDC_REGION, ControlKind::ComboBox, "", kRegionGroup, 0, 1, 1, 1, CS_DISABLED, 4, 10});
  label("# Blocks:", 1, 0, kRegionGroup);
  c.push_back({GeomPage::IDC_NUM_BLOCKS, ControlKind::Edit, "", kRegionGroup, 1, 1, 1, 1, CS_DISABLED, 6});
  label("(1 to 65,536)", 1, 2, kRegionGroup);
  label("Block Size: 0x", 2, 0, kRegionGroup);
  c.push_back({GeomPage::IDC_BLOCK_SIZE, ControlKind::Edit, "", kRegionGroup, 2, 1, 1, 1, CS_DISABLED, 8});
  label("(0x80, or mulitple of 0x100 to 0xFFFF00)", 2, 2, kRegionGroup);
  c.push_back({GeomPage::IDC_ADD_REGION, ControlKind::PushButton, "Add", kRegionGroup, 3, 0, 1, 1, CS_DISABLED});
  c.push_back({GeomPage::IDC_CHANGE_REGION, ControlKind::PushButton, "Change", kRegionGroup, 3, 1, 1, 1, CS_DISABLED});
  c.push_back({GeomPage::IDC_DELETE_REGION, ControlKind::PushButton, "Delete", kRegionGroup, 3, 2, 1, 1, CS_DISABLED});
  c.push_back({GeomPage::IDC_REGION_LIST, ControlKind::ListView, "", kRegionGroup, 4, 0, 1, 3, CS_MULTISELECT, 40, 8});

  c.push_back({GeomPage::IDC_LOAD, ControlKind::PushButton, "Load", 0, 8, 0});
  c.push_back({GeomPage::IDC_SAVE, ControlKind::PushButton, "Save", 0, 8, 1});
  c.push_back({GeomPage::IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 8, 2});
  c.push_back({GeomPage::IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 8, 3});
  return layout;
}

// The sort key of a row by column, compared unsigned.
unsigned SortKey(const CScanFlashEraseBlockInfo& r, int nColumn) {
  // Region and block count compare as decimal numbers and the block size as hex text, so "100"
  // (256) sorts above "80" (128), where plain text order would put it below.
  switch (nColumn) {
    case 0: return static_cast<unsigned>(ParseLeadingInt(r.m_strRegion));
    case 1: return static_cast<unsigned>(ParseLeadingInt(r.m_strNumBlocks));
    default: return flashtext::HexTextToUInt(r.m_strBlockSize);
  }
}

}  // namespace

CDlgFlashDBDevGeometryP1::CDlgFlashDBDevGeometryP1() : CFlashBuilderPage(IDD) {}

const DialogLayout& CDlgFlashDBDevGeometryP1::GetLayout() const {
  // Built on the first call only, then shared by every instance of the page.
  static const DialogLayout layout = MakeGeometryLayout();
  return layout;
}

const CDialog::MessageMap& CDlgFlashDBDevGeometryP1::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_MANUFACTURER, CBN_SELCHANGE, &GeomPage::OnSelchangeManufacturer),
      On(IDC_INTERFACE, CBN_SELCHANGE, &GeomPage::OnSelchangeInterface),
      On(IDC_REGION_COUNT, CBN_SELCHANGE, &GeomPage::OnSelchangeRegionCount),
      On(IDC_ALGORITHM, CBN_SELCHANGE, &GeomPage::OnSelchangeAlgorithm),
      On(IDC_ADD_REGION, BN_CLICKED, &GeomPage::OnAddRegion),
      On(IDC_CHANGE_REGION, BN_CLICKED, &GeomPage::OnChangeRegion),
      On(IDC_DELETE_REGION, BN_CLICKED, &GeomPage::OnDeleteRegion),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &GeomPage::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &GeomPage::OnClearAllPages),
      On(IDC_LOAD, BN_CLICKED, &GeomPage::OnLoadFlashDeviceFile),
      On(IDC_SAVE, BN_CLICKED, &GeomPage::SaveFlashDeviceFile),
      On(IDC_REGION_LIST, LVN_ITEMCHANGED, &GeomPage::OnItemchangedRegionList),
      On(IDC_REGION_LIST, LVN_COLUMNCLICK, &GeomPage::OnColumnclickRegionList),
  };
  return map;
}

// Every edit is uppercased before any check or store, so "ff00" is kept as "FF00".
std::string CDlgFlashDBDevGeometryP1::EditText(int id) const { return AsciiUpper(GetDlgItemText(id)); }

// The list columns and all four combos are filled before UpdateGeometryControls, which selects
// entries in them.
int CDlgFlashDBDevGeometryP1::OnInitDialog() {
  CFlashBuilderPage::OnInitDialog();
  SetUpDeviceList(GetListCtrl(IDC_REGION_LIST), kRegionColumns);
  FillManufacturerCombo();
  FillInterfaceCombo();
  FillRegionCountCombo();
  FillAlgorithmCombo();
  UpdateGeometryControls();
  return 1;
}

void CDlgFlashDBDevGeometryP1::FillManufacturerCombo() {
  CComboBox combo = GetComboBox(IDC_MANUFACTURER);
  combo.ResetContent();
  // The names go in table order, so combo index i is table entry i; OnSelchangeManufacturer and
  // UpdateGeometryControls both depend on that.
  for (int i = 0; i < FlashMfrCount(); ++i) combo.AddString(FlashMfrTable()[static_cast<size_t>(i)].m_strName);
  if (FlashMfrCount() > 0) {
    combo.SetCurSel(0);
    // The definition's manufacturer is set to the first table entry here, before
    // UpdateGeometryControls looks it up by id.
    Def().m_mfr = FlashMfrTable().front();
  }
}

void CDlgFlashDBDevGeometryP1::FillInterfaceCombo() {
  CComboBox combo = GetComboBox(IDC_INTERFACE);
  combo.ResetContent();
  // Indices 0 to 4 follow kInterfaces; only index 4 is stored under a different code, 5, by
  // OnSelchangeInterface.
  for (const char* p : kInterfaces) combo.AddString(p);
  combo.SetCurSel(0);
}

void CDlgFlashDBDevGeometryP1::FillRegionCountCombo() {
  CComboBox combo = GetComboBox(IDC_REGION_COUNT);
  combo.ResetContent();
  // 256 entries, one for each count from 0 to 255, so SetCurSel with the count selects the entry
  // showing that number.
  for (int n = 0; n <= 255; ++n) combo.AddString(std::to_string(n));
  combo.SetCurSel(Def().m_nNumEraseBlockRegions);
}

void CDlgFlashDBDevGeometryP1::FillAlgorithmCombo() {
  CComboBox combo = GetComboBox(IDC_ALGORITHM);
  combo.ResetContent();
  // Index 0 is Intel and 1 is AMD, the mapping OnSelchangeAlgorithm and UpdateGeometryControls
  // both use.
  combo.AddString("Intel");
  combo.AddString("AMD");
  combo.SetCurSel(0);
}

void CDlgFlashDBDevGeometryP1::FillRegionCombo() {
  CComboBox combo = GetComboBox(IDC_REGION);
  combo.ResetContent();
  // Offers the region numbers 0 to count−1. With a count of 0 nothing is selected, and OnAddRegion
  // and OnChangeRegion stop on that.
  for (int n = 0; n < Def().m_nNumEraseBlockRegions; ++n) combo.AddString(std::to_string(n));
  combo.SetCurSel(Def().m_nNumEraseBlockRegions > 0 ? 0 : -1);
}

void CDlgFlashDBDevGeometryP1::UpdateRegionControls() {
  const int bRegions = Def().m_nNumEraseBlockRegions >= 1;
  if (!bRegions) {
    // With no regions the two edits are also emptied, so stale values are not shown greyed out.
    SetDlgItemText(IDC_NUM_BLOCKS, "");
    SetDlgItemText(IDC_BLOCK_SIZE, "");
  }
  GetDlgItem(IDC_NUM_BLOCKS)->EnableWindow(bRegions);
  GetDlgItem(IDC_BLOCK_SIZE)->EnableWindow(bRegions);
  GetDlgItem(IDC_REGION)->EnableWindow(bRegions);
  // Refilled on every call, so the selected region goes back to 0 whenever the count changes.
  FillRegionCombo();
  GetDlgItem(IDC_ADD_REGION)->EnableWindow(bRegions);
  // Change and Delete are only disabled here; OnItemchangedRegionList enables them again from the
  // selection.
  if (!bRegions) {
    GetDlgItem(IDC_CHANGE_REGION)->EnableWindow(0);
    GetDlgItem(IDC_DELETE_REGION)->EnableWindow(0);
  }
}

void CDlgFlashDBDevGeometryP1::UpdateGeometryControls() {
  const CScanFlashDeviceDef& d = Def();
  int nMfr = -1;
  // Takes the first table entry whose id matches; if none matches, nMfr stays −1 and the combo
  // shows no selection.
  for (int i = 0; i < FlashMfrCount() && nMfr < 0; ++i)
    if (FlashMfrTable()[static_cast<size_t>(i)].m_nId == d.m_mfr.m_nId) nMfr = i;
  GetComboBox(IDC_MANUFACTURER).SetCurSel(nMfr);
  SetDlgItemText(IDC_DEVICE_CODE, d.m_strDeviceCode);
  SetDlgItemText(IDC_DEVICE_SIZE, d.m_strDeviceSize);
  SetDlgItemText(IDC_WRITE_BUFFER_SIZE, d.m_strWriteBufferSize);
  // Codes 0 to 3 are also their combo index, and any other code shows as entry 4. For example,
  // code 5 shows "x16 or x32", and so does an unknown code such as 9.
  GetComboBox(IDC_INTERFACE).SetCurSel(d.m_nDeviceInterface >= 0 && d.m_nDeviceInterface < 4 ? d.m_nDeviceInterface : 4);
  GetComboBox(IDC_REGION_COUNT).SetCurSel(d.m_nNumEraseBlockRegions);
  UpdateRegionControls();
  // Any algorithm value other than kAlgorithmIntel shows as AMD.
  GetComboBox(IDC_ALGORITHM).SetCurSel(d.m_nAlgorithm == CScanFlashDeviceDef::kAlgorithmIntel ? 0 : 1);
  FillRegionRows();
}

void CDlgFlashDBDevGeometryP1::InsertRegionRow(int nRow, const CScanFlashEraseBlockInfo& region) {
  CListCtrl list = GetListCtrl(IDC_REGION_LIST);
  // InsertItem's returned index is used for the subitems, in case it differs from the one asked
  // for.
  nRow = list.InsertItem(nRow, region.m_strRegion, 0);
  list.SetItemText(nRow, 1, region.m_strNumBlocks);
  list.SetItemText(nRow, 2, region.m_strBlockSize);
}

void CDlgFlashDBDevGeometryP1::FillRegionRows() {
  GetListCtrl(IDC_REGION_LIST).DeleteAllItems();
  int nRow = 0;
  // Rebuilds the rows from Def() in vector order, so row i shows element i.
  for (const CScanFlashEraseBlockInfo& r : Def().m_listEraseBlockRegions) InsertRegionRow(nRow++, r);
}

int CDlgFlashDBDevGeometryP1::OnSetActive() {
  UpdateGeometryControls();
  // Resetting the sort flags on each visit makes the first header click after returning sort again
  // instead of reversing.
  m_bSortedByRegion = 0;
  m_bSortedByBlocks = 0;
  m_bSortedBySize = 0;
  m_nSortColumn = -1;
  return CFlashBuilderPage::OnSetActive();
}

void CDlgFlashDBDevGeometryP1::OnSelchangeManufacturer() {
  const int n = GetComboBox(IDC_MANUFACTURER).GetCurSel();
  // A selection outside the table, including none (−1), leaves the manufacturer as it was.
  if (n >= 0 && n < FlashMfrCount()) Def().m_mfr = FlashMfrTable()[static_cast<size_t>(n)];
}

void CDlgFlashDBDevGeometryP1::OnSelchangeInterface() {
  const int n = GetComboBox(IDC_INTERFACE).GetCurSel();
  // Combo entry 4 is stored as code 5; no selection leaves the code unchanged.
  if (n >= 0 && n <= 3) Def().m_nDeviceInterface = n;
  else if (n == 4) Def().m_nDeviceInterface = 5;
}

void CDlgFlashDBDevGeometryP1::OnSelchangeAlgorithm() {
  // Every selection other than 1, including none, is stored as Intel.
  Def().m_nAlgorithm = GetComboBox(IDC_ALGORITHM).GetCurSel() == 1 ? CScanFlashDeviceDef::kAlgorithmAmd
                                                                    : CScanFlashDeviceDef::kAlgorithmIntel;
}

void CDlgFlashDBDevGeometryP1::OnSelchangeRegionCount() {
  const int n = GetComboBox(IDC_REGION_COUNT).GetCurSel();
  if (n < 0) return;
  // Rows the lower count leaves out stay, so that raising it again brings them back.
  Def().m_nNumEraseBlockRegions = n;
  // Refills the region combo and enables or disables the region controls for the new count.
  UpdateRegionControls();
}

int CDlgFlashDBDevGeometryP1::RegionExists(const std::string& strRegion) const {
  const auto& regions = Def().m_listEraseBlockRegions;
  return std::any_of(regions.begin(), regions.end(),
                     [&](const CScanFlashEraseBlockInfo& r) { return r.m_strRegion == strRegion; });
}

void CDlgFlashDBDevGeometryP1::OnAddRegion() {
  // Change and Delete are disabled first, so they are off even when the add is then refused.
  GetDlgItem(IDC_CHANGE_REGION)->EnableWindow(0);
  GetDlgItem(IDC_DELETE_REGION)->EnableWindow(0);
  // With no region offered (count 0) there is no number to give the row.
  const int nRegion = GetComboBox(IDC_REGION).GetCurSel();
  if (nRegion < 0) return;
  CScanFlashEraseBlockInfo region;
  // The region number comes from the combo, so it is always one of 0 to count−1 at the time of
  // adding.
  region.m_strRegion = GetComboBox(IDC_REGION).GetLBText(nRegion);
  // Duplicates are checked before the edits, so a repeated region is refused even when its values
  // are valid.
  if (RegionExists(region.m_strRegion)) {
    AfxMessageBox("Region " + region.m_strRegion + " already exists.", MB_OK);
    return;
  }
  region.m_strNumBlocks = EditText(IDC_NUM_BLOCKS);
  if (!flashtext::IsValidBlockCount(region.m_strNumBlocks)) {
    AfxMessageBox("Number of Blocks must be an integer from 1 to 65,536.", MB_OK);
    return;
  }
  // The block size is stored without its hex prefix, the same form SortKey and the list show.
  region.m_strBlockSize = flashtext::StripHexPrefix(EditText(IDC_BLOCK_SIZE));
  if (!flashtext::IsValidBlockSize(region.m_strBlockSize)) {
    AfxMessageBox(kBlockSizeMessage, MB_OK);
    return;
  }
  // Appended to both the vector and the end of the list, so row and element indices stay equal.
  Def().m_listEraseBlockRegions.push_back(region);
  CListCtrl list = GetListCtrl(IDC_REGION_LIST);
  const int nRow = list.GetItemCount();
  InsertRegionRow(nRow, region);
  list.EnsureVisible(nRow, 0);
}

void CDlgFlashDBDevGeometryP1::OnChangeRegion() {
  CListCtrl list = GetListCtrl(IDC_REGION_LIST);
  auto& regions = Def().m_listEraseBlockRegions;
  const int nRow = list.GetNextItem(-1, LVNI_SELECTED);
  // Only the first selected row is changed. Its index must also be valid in the vector, which the
  // rows mirror.
  if (nRow < 0 || nRow >= static_cast<int>(regions.size())) return;
  const int nRegion = GetComboBox(IDC_REGION).GetCurSel();
  if (nRegion < 0) return;
  const std::string strRegion = GetComboBox(IDC_REGION).GetLBText(nRegion);
  for (size_t i = 0; i < regions.size(); ++i) {
    // The row being changed is skipped, so it may keep its own region number.
    if (static_cast<int>(i) != nRow && regions[i].m_strRegion == strRegion) {
      AfxMessageBox("Region " + strRegion + " already exists.", MB_OK);
      return;
    }
  }
  const std::string strBlocks = EditText(IDC_NUM_BLOCKS);
  if (!flashtext::IsValidBlockCount(strBlocks)) {
    AfxMessageBox("Number of Blocks must be an integer from 1 to 65,536", MB_OK);
    return;
  }
  const std::string strSize = flashtext::StripHexPrefix(EditText(IDC_BLOCK_SIZE));
  if (!flashtext::IsValidBlockSize(strSize)) {
    AfxMessageBox(kBlockSizeMessage, MB_OK);
    return;
  }
  // Fields are replaced only after every check has passed, so a refused change leaves the row and
  // the definition as they were.
  CScanFlashEraseBlockInfo& r = regions[static_cast<size_t>(nRow)];
  r.m_strRegion = strRegion;
  r.m_strNumBlocks = strBlocks;
  r.m_strBlockSize = strSize;
  list.SetItemText(nRow, 0, r.m_strRegion);
  list.SetItemText(nRow, 1, r.m_strNumBlocks);
  list.SetItemText(nRow, 2, r.m_strBlockSize);
  list.EnsureVisible(nRow, 0);
  GetDlgItem(IDC_CHANGE_REGION)->EnableWindow(0);
  GetDlgItem(IDC_DELETE_REGION)->EnableWindow(0);
}

void CDlgFlashDBDevGeometryP1::OnDeleteRegion() {
  GetDlgItem(IDC_CHANGE_REGION)->EnableWindow(0);
  GetDlgItem(IDC_DELETE_REGION)->EnableWindow(0);
  CListCtrl list = GetListCtrl(IDC_REGION_LIST);
  auto& regions = Def().m_listEraseBlockRegions;
  // From the last row up, so the indices still to visit stay valid.
  for (int nRow = std::min(list.GetItemCount(), static_cast<int>(regions.size())) - 1; nRow >= 0; --nRow) {
    if (!list.GetItemState(nRow, LVIS_SELECTED)) continue;
    list.DeleteItem(nRow);
    // The element at the same index is erased, which keeps the rows and the vector in step.
    regions.erase(regions.begin() + nRow);
  }
}

void CDlgFlashDBDevGeometryP1::OnItemchangedRegionList() {
  CListCtrl list = GetListCtrl(IDC_REGION_LIST);
  // No selection allows Add only; one selection allows all three buttons and copies the row into
  // the edits; several allow Delete only.
  const int nSelected = list.GetSelectedCount();
  if (nSelected == 0) {
    GetDlgItem(IDC_ADD_REGION)->EnableWindow(1);
    GetDlgItem(IDC_CHANGE_REGION)->EnableWindow(0);
    GetDlgItem(IDC_DELETE_REGION)->EnableWindow(0);
  } else if (nSelected == 1) {
    GetDlgItem(IDC_ADD_REGION)->EnableWindow(1);
    GetDlgItem(IDC_CHANGE_REGION)->EnableWindow(1);
    GetDlgItem(IDC_DELETE_REGION)->EnableWindow(1);
    const int nRow = list.GetNextItem(-1, LVNI_SELECTED);
    CComboBox region = GetComboBox(IDC_REGION);
    // A region number the combo no longer offers, after the count was lowered, finds no entry
    // there.
    region.SetCurSel(region.FindStringExact(-1, list.GetItemText(nRow, 0)));
    SetDlgItemText(IDC_NUM_BLOCKS, list.GetItemText(nRow, 1));
    SetDlgItemText(IDC_BLOCK_SIZE, list.GetItemText(nRow, 2));
  } else {
    GetDlgItem(IDC_ADD_REGION)->EnableWindow(0);
    GetDlgItem(IDC_CHANGE_REGION)->EnableWindow(0);
    GetDlgItem(IDC_DELETE_REGION)->EnableWindow(1);
  }
}

void CDlgFlashDBDevGeometryP1::OnColumnclickRegionList() {
  const int nColumn = Control(IDC_REGION_LIST).clickedColumn;
  if (nColumn < 0 || nColumn > 2) return;
  CWaitCursor wait;
  // The selection is cleared because the rows are about to be reordered under it.
  GetListCtrl(IDC_REGION_LIST).SetItemState(-1, 0, LVIS_SELECTED);
  // The flags are reached by column number; those of the other two columns are cleared, so
  // switching column sorts afresh.
  std::array<int*, 3> apSorted{&m_bSortedByRegion, &m_bSortedByBlocks, &m_bSortedBySize};
  m_nSortColumn = nColumn;
  for (int k = 0; k < 3; ++k)
    if (k != nColumn) *apSorted[static_cast<size_t>(k)] = 0;
  int& bSorted = *apSorted[static_cast<size_t>(nColumn)];
  // For example, a first click on Num Blocks sorts 2, 8, 4 into 8, 4, 2; the next click shows 2,
  // 4, 8, and the one after that shows 8, 4, 2 again.
  if (bSorted) {
    // Sorted by this column already: each further click turns the rows round.
    m_bReverseRows = 1;
  } else {
    bSorted = 1;
    m_bReverseRows = 0;
    SortRegionList(nColumn);
  }
  RefillRegionList();
}

void CDlgFlashDBDevGeometryP1::SortRegionList(int nColumn) {
  auto& regions = Def().m_listEraseBlockRegions;
  std::stable_sort(regions.begin(), regions.end(),
                   [nColumn](const CScanFlashEraseBlockInfo& a, const CScanFlashEraseBlockInfo& b) {
                     // Descending by key; the stable sort keeps rows with equal keys in their
                     // current order.
                     return SortKey(a, nColumn) > SortKey(b, nColumn);
                   });
}

void CDlgFlashDBDevGeometryP1::RefillRegionList() {
  auto& regions = Def().m_listEraseBlockRegions;
  // Reverses the definition's vector itself, not only the display, so the stored region order
  // follows what is shown.
  if (m_bReverseRows) std::reverse(regions.begin(), regions.end());
  FillRegionRows();
}

int CDlgFlashDBDevGeometryP1::OnKillActive() {
  CScanFlashDeviceDef& d = Def();
  const std::string strCode = EditText(IDC_DEVICE_CODE);
  if (!flashtext::IsHexNumber(strCode, 4)) {
    AfxMessageBox("Device code must be a hex number between 0x0 and 0xFFFF.", MB_OK);
    // Returns 0 at the first failed check. Fields checked before that point are already stored in
    // the definition.
    return 0;
  }
  d.m_strDeviceCode = flashtext::PadDeviceCode(strCode);
  const std::string strSize = EditText(IDC_DEVICE_SIZE);
  // The range is checked on the parsed number, while the stored value is the text as typed
  // (uppercased).
  const int nSize = ParseLeadingInt(strSize);
  if (nSize < 0 || nSize > 255) {
    AfxMessageBox("Device size must be an integer from 0 to 255", MB_OK);
    return 0;
  }
  d.m_strDeviceSize = strSize;
  const std::string strBuffer = EditText(IDC_WRITE_BUFFER_SIZE);
  const int nBuffer = ParseLeadingInt(strBuffer);
  if (nBuffer < 0 || nBuffer > 65535) {
    AfxMessageBox("Write Buffer Size must be an integer from 0 to 65,535.", MB_OK);
    return 0;
  }
  d.m_strWriteBufferSize = strBuffer;
  // Checked after all three fields are stored; a refusal still keeps the page open by returning 0.
  if (!CFlashDeviceFile::CheckRegionsContiguous(d)) return 0;
  return CFlashBuilderPage::OnKillActive();
}

int CDlgFlashDBDevGeometryP1::TakeAndCheckForSave() {
  // Takes the texts straight from the edits rather than from Def(), which OnKillActive updates
  // only when the page is left.
  return File().CheckGeometryForSave(EditText(IDC_DEVICE_CODE), EditText(IDC_DEVICE_SIZE),
                                     EditText(IDC_WRITE_BUFFER_SIZE));
}

void CDlgFlashDBDevGeometryP1::OnClearThisPage() {
  // The list is emptied and then every control is refilled from Def() after ClearGeometryFields.
  ClearGeometryFields();
  GetListCtrl(IDC_REGION_LIST).DeleteAllItems();
  UpdateGeometryControls();
}

void CDlgFlashDBDevGeometryP1::OnClearAllPages() {
  // Clears this page as above, then the timeout and voltage fields of the other pages.
  OnClearThisPage();
  ClearTimeoutFields();
  ClearVoltageFields();
}

}  // namespace tavrin
