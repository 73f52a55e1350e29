/*
 * Edits the static pins of the SPI setup: rows in m_pSetup->m_listSpiStatics that name a chain
 * device, a pin, one of its IN, OUT or TRI cells, a 0 or 1 value and a note. The DUT, Pin and Cell
 * combos are chained: a device choice refills the pins through CollectDrivePins, and a pin choice
 * refills its cells. Add, Change and Delete edit the record and the list view together, keeping
 * view item i the same row as the list's i-th element, which every index-based handler relies on.
 * BindRow checks a row against its device before it is stored, and a column click sorts the record
 * itself and rebuilds the view.
 */
#include "flash/spi/DlgFlashSpiProgSetupStaticP3.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DeviceReportSupport.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

using Row = CScanFlashSetupInfo;

// One list-view column: its heading and a sample text whose width, with kColumnPad, sets the
// column width.
struct StaticColumn {
  const char* pszHeading;
  const char* pszSample;  // the widest text the column is sized for
};
// Order matches SpiColumnText's cases: DUT, pin number, cell, value, note.
constexpr StaticColumn kColumnTable[CDlgFlashSpiProgSetupStaticP3::kColumns] = {
    {"DUT", "MOTOROLA"}, {"Pin Num", "Pin Num"}, {"Cell", "Tristate"},
    {"Value", "Value"},  {"Note", "THis is a really long note"},
};
constexpr int kColumnPad = 19;

// The selected item's text, else the first item's, else empty.
std::string SpiComboReading(const CComboBox& combo) {
  // An empty combo gives empty text; a combo with items but no selection reads as its first item.
  if (combo.GetCount() == 0) return "";
  const int n = combo.GetCurSel();
  return combo.GetLBText(n >= 0 ? n : 0);
}

// Unlike SpiComboReading, no selection gives empty text even when items exist, so the caller can
// tell that nothing was chosen.
std::string SpiComboSelection(const CComboBox& combo) {
  const int n = combo.GetCurSel();
  return n >= 0 ? combo.GetLBText(n) : "";
}

bool SpiPinHasCell(const CScanPin& pin, const std::string& strCell) {
  // -1 marks a cell the pin lacks; any name other than IN, OUT or TRI is rejected.
  if (strCell == "IN") return pin.m_nInputCell != -1;
  if (strCell == "OUT") return pin.m_nOutputCell != -1;
  if (strCell == "TRI") return pin.m_nControlCell != -1;
  return false;
}

int SpiCellKind(const std::string& strCell) {
  // IN maps to 1, OUT to 2 and any other name, TRI included, to 4; BindRow only calls this after
  // SpiPinHasCell has accepted the name.
  if (strCell == "IN") return 1;
  if (strCell == "OUT") return 2;
  return 4;
}

const CScanPin* FindSpiPin(const CScanObj& device, const std::string& strPin) {
  // Linear search by pin-number text; the first match wins, and nullptr means the device has no
  // such pin.
  for (const CScanPin& pin : device.m_ppPins)
    if (pin.m_strNumber == strPin) return &pin;
  return nullptr;
}

const std::string& SpiColumnText(const Row& row, int nColumn) {
  switch (nColumn) {
    case 0: return row.m_strDut;
    case 1: return row.m_strPin;
    case 2: return row.m_strCell;
    case 3: return row.m_strValue;
    // Column 4 and any higher index fall through to the note.
    default: return row.m_strNote;
  }
}

}  // namespace

const DialogLayout& CDlgFlashSpiProgSetupStaticP3::GetLayout() const {
  // Change and Delete start disabled; OnItemchangedStaticList enables them once rows are selected,
  // and Add, Change and Delete disable them again.
  static const DialogLayout layout{
      IDD,
      "Setup Static Pins",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 5, CS_READONLY, 60},
          {IDC_STATIC, ControlKind::Static, "DUT", 0, 1, 0},
          {IDC_STATIC, ControlKind::Static, "Pin", 0, 1, 1},
          {IDC_STATIC, ControlKind::Static, "Cell", 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Value", 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "Note", 0, 1, 4},
          {IDC_DUT, ControlKind::ComboBox, "", 0, 2, 0, 1, 1, 0, 12},
          {IDC_PIN, ControlKind::ComboBox, "", 0, 2, 1, 1, 1, 0, 6},
          {IDC_CELL, ControlKind::ComboBox, "", 0, 2, 2, 1, 1, 0, 4},
          {IDC_VALUE, ControlKind::ComboBox, "", 0, 2, 3, 1, 1, CS_DROPDOWN, 3},
          {IDC_NOTE, ControlKind::Edit, "", 0, 2, 4, 1, 1, 0, 24},
          {IDC_ADD, ControlKind::PushButton, "Add", 0, 3, 0},
          {IDC_CHANGE, ControlKind::PushButton, "Change", 0, 3, 1, 1, 1, CS_DISABLED},
          {IDC_DELETE, ControlKind::PushButton, "Delete", 0, 3, 2, 1, 1, CS_DISABLED},
          {IDC_FORCE_GROUP, ControlKind::GroupBox, "Force pins during programming", 0, 4, 0, 1, 5},
          {IDC_STATIC_LIST, ControlKind::ListView, "", IDC_FORCE_GROUP, 0, 0, 1, 1, CS_MULTISELECT, 60, 10},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 5, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 5, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 5, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 5, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgFlashSpiProgSetupStaticP3::GetMessageMap() const {
  using P = CDlgFlashSpiProgSetupStaticP3;
  static const MessageMap map{
      On(IDC_DUT, CBN_SELCHANGE, &P::OnSelChangeDut),
      On(IDC_PIN, CBN_SELCHANGE, &P::OnSelChangePin),
      On(IDC_ADD, BN_CLICKED, &P::OnAddStatic),
      On(IDC_CHANGE, BN_CLICKED, &P::OnChangeStatic),
      On(IDC_DELETE, BN_CLICKED, &P::OnDeleteStatic),
      On(IDC_STATIC_LIST, LVN_ITEMCHANGED, &P::OnItemchangedStaticList),
      On(IDC_STATIC_LIST, LVN_COLUMNCLICK, &P::OnColumnclickStaticList),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &P::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &P::OnClearAllPages),
      On(IDC_LOAD, BN_CLICKED, &P::OnLoadSpiSetup),
      On(IDC_SAVE, BN_CLICKED, &P::SaveSpiSetupFile),
  };
  return map;
}

int CDlgFlashSpiProgSetupStaticP3::OnInitDialog() {
  // Base init comes first so the controls exist; Value then gets the fixed choices 0 and 1 with 0
  // selected.
  CSpiSetupPage::OnInitDialog();
  CComboBox value = GetComboBox(IDC_VALUE);
  value.ResetContent();
  value.AddString("0");
  value.AddString("1");
  value.SetCurSel(0);

  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  list.SetImageList(DeviceRowImages());
  for (int n = 0; n < kColumns; ++n)
    list.InsertColumn(n, kColumnTable[n].pszHeading, LVCFMT_LEFT, HeadingWidth(kColumnTable[n].pszSample, kColumnPad));

  CComboBox dut = GetComboBox(IDC_DUT);
  dut.ResetContent();
  // The DUT combo lists m_listChainDevices in order, so combo index n is device n, which
  // OnSelChangeDut and OnItemchangedStaticList index by.
  for (const CScanObj* pDevice : m_listChainDevices) dut.AddString(pDevice->m_strDeviceName);
  // With no devices, the Pin and Cell combos stay empty and OnAddStatic refuses to add.
  if (!m_listChainDevices.empty()) {
    dut.SetCurSel(0);
    CollectDrivePins(*m_listChainDevices.front());
    FillPinCombo();
    CComboBox cells = GetComboBox(IDC_CELL);
    if (cells.GetCount() > 0) cells.SetCurSel(0);
  }
  ReloadSpiDevices();
  return 1;
}

int CDlgFlashSpiProgSetupStaticP3::OnSetActive() {
  FillStaticList();
  // Sort state is forgotten, so the first column click after entering the page sorts ascending
  // instead of reversing.
  m_bSortedByDut = m_bSortedByPin = m_bSortedByCell = m_bSortedByValue = m_bSortedByNote = 0;
  m_nSortColumn = -1;
  ReloadSpiDevices();
  return CSpiSetupPage::OnSetActive();
}

void CDlgFlashSpiProgSetupStaticP3::InsertRowLine(int nIndex, const Row& row) {
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  // Column 0 comes from InsertItem with image 0; the other columns are filled through
  // SpiColumnText.
  const int n = list.InsertItem(nIndex, row.m_strDut, 0);
  for (int c = 1; c < kColumns; ++c) list.SetItemText(n, c, SpiColumnText(row, c));
}

void CDlgFlashSpiProgSetupStaticP3::FillStaticList() {
  ShowSetupFile(IDC_SETUP_FILE);
  GetListCtrl(IDC_STATIC_LIST).DeleteAllItems();
  int n = 0;
  // Rows go in in list order, which sets up the view-to-record index match.
  for (const auto& pRow : m_pSetup->m_listSpiStatics) InsertRowLine(n++, *pRow);
}

void CDlgFlashSpiProgSetupStaticP3::FillPinCombo() {
  CComboBox pins = GetComboBox(IDC_PIN);
  pins.ResetContent();
  // Sorting m_apPins before filling makes combo index i name m_apPins[i], which OnSelChangePin and
  // the selection handlers rely on.
  SortPinsNatural();
  for (int i = 0; i < m_nPinCount; ++i) pins.AddString(m_apPins[static_cast<std::size_t>(i)]->m_strNumber);
  pins.SetCurSel(m_nPinCount > 0 ? 0 : -1);
  // The first pin's cells are shown, or with no pins the Cell combo is emptied through the null
  // pointer.
  FillCellCombo(m_nPinCount > 0 ? m_apPins.front() : nullptr);
}

void CDlgFlashSpiProgSetupStaticP3::FillCellCombo(const CScanPin* pPin) {
  CComboBox cells = GetComboBox(IDC_CELL);
  cells.ResetContent();
  if (!pPin) return;
  if (pPin->m_nInputCell != -1) cells.AddString("IN");
  int nOut = -1;
  if (pPin->m_nOutputCell != -1) nOut = cells.AddString("OUT");
  if (pPin->m_nControlCell != -1) cells.AddString("TRI");
  // Cells appear as IN, OUT, TRI where present, and OUT is preferred: a pin with input and control
  // cells only selects IN at 0, while one with all three selects OUT at 1.
  cells.SetCurSel(nOut >= 0 ? nOut : (cells.GetCount() > 0 ? 0 : -1));
}

void CDlgFlashSpiProgSetupStaticP3::OnSelChangeDut() {
  // Pin and cell are read before the refill so the same pin number and cell name can be chosen
  // again on the new device when it has them.
  const std::string strPin = SpiComboSelection(GetComboBox(IDC_PIN));
  const std::string strCell = SpiComboSelection(GetComboBox(IDC_CELL));
  const int nDut = GetComboBox(IDC_DUT).GetCurSel();
  // No selection, or an index past the device list, leaves the combos as they are.
  if (nDut < 0 || static_cast<std::size_t>(nDut) >= m_listChainDevices.size()) return;
  CollectDrivePins(*m_listChainDevices[static_cast<std::size_t>(nDut)]);
  FillPinCombo();
  CComboBox pins = GetComboBox(IDC_PIN);
  const int nPin = pins.FindStringExact(-1, strPin);
  if (nPin >= 0) {
    pins.SetCurSel(nPin);
    FillCellCombo(m_apPins[static_cast<std::size_t>(nPin)]);
  }
  CComboBox cells = GetComboBox(IDC_CELL);
  const int nCell = cells.FindStringExact(-1, strCell);
  if (nCell >= 0) cells.SetCurSel(nCell);
  else if (cells.GetCount() > 0) cells.SetCurSel(0);
}

void CDlgFlashSpiProgSetupStaticP3::OnSelChangePin() {
  const int nPin = GetComboBox(IDC_PIN).GetCurSel();
  // Bounded by m_nPinCount, the number of entries FillPinCombo put in the combo.
  if (nPin >= 0 && nPin < m_nPinCount) FillCellCombo(m_apPins[static_cast<std::size_t>(nPin)]);
}

CDlgFlashSpiProgSetupStaticP3::Editors CDlgFlashSpiProgSetupStaticP3::ReadEditors() {
  return Editors{SpiComboReading(GetComboBox(IDC_DUT)), SpiComboReading(GetComboBox(IDC_PIN)),
                 SpiComboReading(GetComboBox(IDC_CELL)), SpiComboReading(GetComboBox(IDC_VALUE)),
                 GetDlgItemText(IDC_NOTE)};
}

void CDlgFlashSpiProgSetupStaticP3::SaveEditBaseline() {
  // This baseline is what OnChangeStatic compares against. Pin and Cell are taken by selection
  // only, while DUT and Value fall back to the first item.
  m_strPrevDut = SpiComboReading(GetComboBox(IDC_DUT));
  m_strPrevPin = SpiComboSelection(GetComboBox(IDC_PIN));
  m_strPrevCell = SpiComboSelection(GetComboBox(IDC_CELL));
  m_strPrevValue = SpiComboReading(GetComboBox(IDC_VALUE));
  m_strPrevNote = GetDlgItemText(IDC_NOTE);
}

// On success, returns empty after filling the device name, pointer, cell data and cell kind.
// Otherwise returns one message line ending in a newline, which OnChangeStatic concatenates and
// OnAddStatic trims; strLinePin and strLineCell only appear in that message.
std::string CDlgFlashSpiProgSetupStaticP3::BindRow(Row& row, const std::string& strLinePin,
                                                    const std::string& strLineCell) {
  const CScanObj* pDevice = FindChainDevice(row.m_strDut);
  // An unknown DUT name gives no device, and that is reported as an invalid pin number.
  const CScanPin* pPin = pDevice ? FindSpiPin(*pDevice, row.m_strPin) : nullptr;
  // A row is only stored on a pin of its device that has the cell it names.
  if (!pPin) return "Invalid PinNum for " + row.m_strDut + ":" + strLinePin + ":" + strLineCell + "\n";
  if (!SpiPinHasCell(*pPin, row.m_strCell))
    return "Invalid Cell for " + row.m_strDut + ":" + strLinePin + ":" + strLineCell + "\n";
  row.m_strDevice = pDevice->m_strDutName;
  row.m_pDevice = const_cast<CScanObj*>(pDevice);
  CopyPinCells(row, *pDevice);
  row.m_nCellKind = SpiCellKind(row.m_strCell);
  return "";
}

void CDlgFlashSpiProgSetupStaticP3::OnAddStatic() {
  // Change and Delete are disabled however the add ends.
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
  if (m_listChainDevices.empty()) {
    AfxMessageBox("You must add devices before Setup.", MB_ICONINFORMATION);
    return;
  }
  auto pRow = std::make_unique<Row>();
  const Editors e = ReadEditors();
  pRow->m_strDut = e.strDut;
  pRow->m_strPin = e.strPin;
  pRow->m_strCell = e.strCell;
  pRow->m_strValue = e.strValue;
  pRow->m_strNote = e.strNote;
  const std::string strError = BindRow(*pRow, e.strPin, e.strCell);
  if (!strError.empty()) {
    // A device without drive pins leaves Pin and Cell empty.
    AfxMessageBox(strError.substr(0, strError.size() - 1), MB_ICONINFORMATION);
    return;
  }
  // A duplicate of a Signal row or of a stored static cell stops the add, and the unique_ptr drops
  // the unstored row.
  if (FindSignalDuplicate(*pRow, 1) || FindStaticCellDuplicate(*pRow, 1)) return;
  // The reference is taken before the move; moving the unique_ptr leaves the Row where it is, so
  // row stays valid inside the list.
  const Row& row = *pRow;
  m_pSetup->m_listSpiStatics.push_back(std::move(pRow));
  // Appended at the end of both the record and the view, which keeps their indices matched.
  InsertRowLine(GetListCtrl(IDC_STATIC_LIST).GetItemCount(), row);
  SaveEditBaseline();
}

void CDlgFlashSpiProgSetupStaticP3::OnItemchangedStaticList() {
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  const int nSelected = list.GetSelectedCount();
  // Add is usable with zero or one row selected; Change and Delete need at least one. Only a
  // single selection is copied into the editors.
  GetDlgItem(IDC_ADD)->EnableWindow(nSelected <= 1);
  GetDlgItem(IDC_CHANGE)->EnableWindow(nSelected >= 1);
  GetDlgItem(IDC_DELETE)->EnableWindow(nSelected >= 1);
  const int nLine = list.GetNextItem(-1, LVNI_SELECTED);
  if (nSelected == 1 && nLine >= 0 && static_cast<std::size_t>(nLine) < m_pSetup->m_listSpiStatics.size()) {
    // std::next walks nLine list nodes, within range by the bounds check above.
    const Row& row = **std::next(m_pSetup->m_listSpiStatics.begin(), nLine);
    CComboBox dut = GetComboBox(IDC_DUT);
    const int nDut = dut.FindStringExact(-1, row.m_strDut);
    if (nDut >= 0) {
      // A row whose device is no longer listed leaves the editors as they were.
      dut.SetCurSel(nDut);
      // DUT combo index nDut also indexes m_listChainDevices, since both are in the same order.
      CollectDrivePins(*m_listChainDevices[static_cast<std::size_t>(nDut)]);
      FillPinCombo();
      CComboBox pins = GetComboBox(IDC_PIN);
      const int nPin = pins.FindStringExact(-1, row.m_strPin);
      if (nPin >= 0) {
        pins.SetCurSel(nPin);
        FillCellCombo(m_apPins[static_cast<std::size_t>(nPin)]);
      }
      CComboBox cells = GetComboBox(IDC_CELL);
      const int nCell = cells.FindStringExact(-1, row.m_strCell);
      if (nCell >= 0) cells.SetCurSel(nCell);
    }
    CComboBox value = GetComboBox(IDC_VALUE);
    const int nValue = value.FindStringExact(-1, row.m_strValue);
    if (nValue >= 0) value.SetCurSel(nValue);
    SetDlgItemText(IDC_NOTE, row.m_strNote);
  }
  // The baseline is taken after loading, so Change applies only edits made afterwards.
  SaveEditBaseline();
}

void CDlgFlashSpiProgSetupStaticP3::OnChangeStatic() {
  // Only fields whose editor differs from the baseline are applied, to every selected row: select
  // three rows and change Value from 0 to 1, and each keeps its DUT, pin, cell and note but gets
  // value 1.
  const Editors e = ReadEditors();
  const bool bDut = e.strDut != m_strPrevDut;
  const bool bPin = e.strPin != m_strPrevPin;
  const bool bCell = e.strCell != m_strPrevCell;
  const bool bValue = e.strValue != m_strPrevValue;
  const bool bNote = e.strNote != m_strPrevNote;
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  std::string strCollected;
  int i = 0;
  // i counts view items alongside the record iterator.
  for (auto it = m_pSetup->m_listSpiStatics.begin(); it != m_pSetup->m_listSpiStatics.end(); ++it, ++i) {
    if (!(list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    Row& row = **it;
    const std::string strLinePin = list.GetItemText(i, 1);
    const std::string strLineCell = list.GetItemText(i, 2);
    // The candidate is checked apart from the row, so a row that fails stays unchanged.
    Row candidate;
    candidate.m_strDut = bDut ? e.strDut : row.m_strDut;
    candidate.m_strPin = bPin ? e.strPin : row.m_strPin;
    candidate.m_strCell = bCell ? e.strCell : row.m_strCell;
    candidate.m_strValue = bValue ? e.strValue : row.m_strValue;
    candidate.m_strNote = bNote ? e.strNote : row.m_strNote;
    std::string strError = BindRow(candidate, strLinePin, strLineCell);
    if (strError.empty()) {
      for (const auto& pOther : m_pSetup->m_listSpiStatics) {
        if (pOther.get() == &row) continue;
        // Matches on the device name BindRow set, plus pin and cell; the row being changed is
        // skipped by pointer.
        if (pOther->m_strDevice == candidate.m_strDevice && pOther->m_strPin == candidate.m_strPin &&
            pOther->m_strCell == candidate.m_strCell)
          strError += "There is already an entry for DUT:" + candidate.m_strDut + ", Pin:" + candidate.m_strPin +
                      ", Cell:" + candidate.m_strCell + ".";
      }
      // Passes 0 here where OnAddStatic passes 1; a match is reported through the collected text.
      if (FindSignalDuplicate(candidate, 0))
        strError += "There is already a Signal entry for DUT:" + candidate.m_strDut + ", Pin:" + candidate.m_strPin +
                    ".";
    }
    if (!strError.empty()) {
      strCollected += strError;
      continue;
    }
    // The redrawn item goes back in at index i, so later indices still line up, but it comes back
    // unselected.
    row = candidate;
    list.DeleteItem(i);
    InsertRowLine(i, row);
  }
  SaveEditBaseline();
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
  if (!strCollected.empty()) {
    // Failed rows are still selected, so Change is re-enabled to retry them.
    GetDlgItem(IDC_CHANGE)->EnableWindow(1);
    AfxMessageBox("The following selected lines could not be changed because of invalid fields:\n" + strCollected,
                  MB_ICONINFORMATION);
  }
}

void CDlgFlashSpiProgSetupStaticP3::OnDeleteStatic() {
  GetDlgItem(IDC_CHANGE)->EnableWindow(0);
  GetDlgItem(IDC_DELETE)->EnableWindow(0);
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  auto& rows = m_pSetup->m_listSpiStatics;
  int i = static_cast<int>(rows.size()) - 1;
  // Walking backwards means deleting item i never shifts the items still to visit; i and the
  // iterator step together from the end.
  for (auto it = rows.end(); it != rows.begin(); --i) {
    --it;
    if (!(list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    list.DeleteItem(i);
    // erase returns the following element, and the next pass's --it steps back to the one before
    // the erased row.
    it = rows.erase(it);
  }
  SaveEditBaseline();
}

int* CDlgFlashSpiProgSetupStaticP3::SortedFlag(int nColumn) {
  // nColumn must be 0 to kColumns-1; OnColumnclickStaticList checks this before any call.
  int* apFlags[kColumns] = {&m_bSortedByDut, &m_bSortedByPin, &m_bSortedByCell, &m_bSortedByValue, &m_bSortedByNote};
  return apFlags[nColumn];
}

void CDlgFlashSpiProgSetupStaticP3::OnColumnclickStaticList() {
  CWaitCursor wait;
  const int nColumn = Control(IDC_STATIC_LIST).clickedColumn;
  if (nColumn < 0 || nColumn >= kColumns) return;
  CListCtrl list = GetListCtrl(IDC_STATIC_LIST);
  // Selection is cleared because sorting reorders the rows. The first click on a column sorts
  // ascending and sets its flag, and each further click reverses the current order: clicking Value
  // twice puts the 1 rows first.
  for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
  m_nSortColumn = nColumn;
  for (int c = 0; c < kColumns; ++c)
    if (c != nColumn) *SortedFlag(c) = 0;
  auto& rows = m_pSetup->m_listSpiStatics;
  if (*SortedFlag(nColumn)) {
    m_bReverseRows = 1;
  } else {
    *SortedFlag(nColumn) = 1;
    m_bReverseRows = 0;
    // list::sort is stable: equal keys keep their order.
    if (nColumn == 1)
      rows.sort([](const auto& pA, const auto& pB) { return PinNameAfter(pB->m_strPin, pA->m_strPin); });
    else
      rows.sort([nColumn](const auto& pA, const auto& pB) {
        return SpiColumnText(*pA, nColumn) < SpiColumnText(*pB, nColumn);
      });
  }
  list.DeleteAllItems();
  // The record itself is reversed, not just the view, so the index match holds.
  if (m_bReverseRows) rows.reverse();
  int n = 0;
  for (const auto& pRow : rows) InsertRowLine(n++, *pRow);
}

void CDlgFlashSpiProgSetupStaticP3::OnClearThisPage() {
  // Only the static rows are removed; the rest of the setup stays.
  m_pSetup->m_listSpiStatics.clear();
  FillStaticList();
}

void CDlgFlashSpiProgSetupStaticP3::OnClearAllPages() {
  // The list is refilled from the record that ClearWholeSetup reset.
  ClearWholeSetup();
  FillStaticList();
}

}  // namespace tavrin
