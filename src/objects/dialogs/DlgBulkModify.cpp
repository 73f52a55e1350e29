/*
 * Edits copies of pin data in bulk. OnInitDialog builds the CScanNetNames rows from the handed-in
 * devices, and every edit works on m_listRows, whose order matches the list control item for item:
 * net name, mark, colours and sorting. Selected items are read from the control, changed in
 * m_listRows and redrawn with ShowRow. Nothing reaches the devices until WriteBack, run by Apply
 * and OK, finds each row's pin again by device key and pin number. It then copies the row's fields
 * onto that pin and the net name onto its bound objects.
 */
#include "objects/dialogs/DlgBulkModify.h"

#include <algorithm>
#include <optional>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DeviceReportSupport.h"
#include "devicedialogs/DlgSetPinColors.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// One list column: its heading, a sample text whose width sizes the column, and extra padding.
struct BulkColumn {
  const char* szHeading;
  const char* szWidthSample;
  int nPad;
};

// One entry per column, in the order ColumnText numbers them. Columns 5 to 10 hold the six colour
// codes.
constexpr BulkColumn kBulkColumnTable[CDlgBulkModify::kColumns] = {
    {"DUT", "MOTOROLA", 19},  {"Pin Num", "Pin Num", 11}, {"Pin Name", "Pin Name", 19}, {"Net Name", "Net Name", 19},
    {"Mark", "YES", 19},      {"In Hi", "CYAN", 19},      {"In Lo", "CYAN", 19},         {"Out Hi", "CYAN", 19},
    {"Out Lo", "CYAN", 19},   {"Tri Hi", "CYAN", 19},     {"Tri Lo", "CYAN", 19},
};

constexpr int kFirstColorColumn = 5;

// Only columns 5 to 10 reach this function; the default case answers for column 10.
int RowColor(const CScanNetNames& row, int nColumn) {
  switch (nColumn) {
    case 5: return row.m_nInputHighColor;
    case 6: return row.m_nInputLowColor;
    case 7: return row.m_nOutputHighColor;
    case 8: return row.m_nOutputLowColor;
    case 9: return row.m_nTristateHighColor;
    default: return row.m_nTristateLowColor;
  }
}

// Only the first pin with the number is found, so a later pin sharing that number is never written
// back.
CScanPin* FirstPinNumbered(CScanObj& device, const std::string& strNumber) {
  for (CScanPin& pin : device.m_ppPins)
    if (pin.m_strNumber == strNumber) return &pin;
  return nullptr;
}

// Binding records name their device by its key, as the rows do.
template <class Binding>
void NameBinding(Binding& binding, const CScanNetNames& row) {
  // A binding that names another device or pin keeps its net name, even though it sits in this
  // pin's list.
  if (binding.m_strDevice == row.m_strDutName && binding.m_strPinNumber == row.m_strPinNumber)
    binding.m_strNetName = row.m_strNetName;
}

}  // namespace

CDlgBulkModify::CDlgBulkModify() : CDialog(IDD) {}

const DialogLayout& CDlgBulkModify::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Bulk Modify",
      {
          {IDC_NET_NAME_GROUP, ControlKind::GroupBox, "Set Net Names for Selected Pins", 0, 0, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Net Name", IDC_NET_NAME_GROUP, 0, 0},
          {IDC_NET_NAME, ControlKind::Edit, "", IDC_NET_NAME_GROUP, 0, 1, 1, 1, 0, 20},
          {IDC_APPLY_NET_NAME, ControlKind::PushButton, "Apply", IDC_NET_NAME_GROUP, 0, 2},
          {IDC_SET_COLORS, ControlKind::PushButton, "Set Colors for Selected Pins...", 0, 0, 2},
          {IDC_MARK_GROUP, ControlKind::GroupBox, "Mark/Unmark Selected Pins", 0, 0, 3, 1, 2},
          {IDC_MARK, ControlKind::PushButton, "Mark", IDC_MARK_GROUP, 0, 0},
          {IDC_UNMARK, ControlKind::PushButton, "Unmark ", IDC_MARK_GROUP, 0, 1},
          {IDC_ROWS, ControlKind::ListView, "", 0, 1, 0, 1, 5, CS_MULTISELECT, 110, 20},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 1, 1, 1, CS_DEFAULT},
          {IDC_APPLY, ControlKind::PushButton, "Apply", 0, 2, 2},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 3},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 4},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgBulkModify::GetMessageMap() const {
  using D = CDlgBulkModify;
  static const MessageMap map{
      On(IDC_APPLY_NET_NAME, BN_CLICKED, &D::OnApplyNetName),
      On(IDC_SET_COLORS, BN_CLICKED, &D::OnSetColors),
      On(IDC_MARK, BN_CLICKED, &D::OnMark),
      On(IDC_UNMARK, BN_CLICKED, &D::OnUnmark),
      On(IDC_ROWS, LVN_COLUMNCLICK, &D::OnColumnClick),
      On(IDC_APPLY, BN_CLICKED, &D::OnApply),
  };
  return map;
}

void CDlgBulkModify::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_NET_NAME, m_strNetName); }

// Codes 2 to 9 have names. 0, 1, 10 or any other code shows as "RED".
std::string CDlgBulkModify::ColorName(int nColor) {
  switch (nColor) {
    case 2: return "Red";
    case 3: return "Green";
    case 4: return "Yellow";
    case 5: return "Blue";
    case 6: return "Purple";
    case 7: return "Cyan";
    case 8: return "White";
    case 9: return "Black";
    // Capitals set an unknown code apart from a real red.
    default: return "RED";
  }
}

std::string CDlgBulkModify::ColumnText(const CScanNetNames& row, int nColumn) {
  switch (nColumn) {
    case 0: return row.m_strDeviceName;
    case 1: return row.m_strPinNumber;
    case 2: return row.m_strPinName;
    case 3: return row.m_strNetName;
    case 4: return row.m_bMarked != 0 ? "YES" : "NO";
    // Columns 5 to 10 give colour names, so a colour column shows and sorts by name. Column 11 and
    // above give empty text.
    default: return nColumn < kColumns ? ColorName(RowColor(row, nColumn)) : "";
  }
}

int CDlgBulkModify::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // The wait cursor lasts until return, covering both the row build and the refill.
  CWaitCursor wait;
  CListCtrl list = GetListCtrl(IDC_ROWS);
  list.SetImageList(DeviceRowImages());
  // The columns must exist before RefillList sets item texts in them.
  for (int c = 0; c < kColumns; ++c)
    list.InsertColumn(c, kBulkColumnTable[c].szHeading, LVCFMT_LEFT,
                      HeadingWidth(kBulkColumnTable[c].szWidthSample, kBulkColumnTable[c].nPad));
  BuildRows();
  RefillList();
  return 1;
}

void CDlgBulkModify::BuildRows() {
  // Rebuilds m_listRows from scratch, dropping any row edits; only OnInitDialog calls it.
  std::vector<const CScanObj*> apDevices(m_listDevices.begin(), m_listDevices.end());
  m_listRows = CScanNetNames::BuildRows(apDevices);
}

void CDlgBulkModify::ShowRow(int nIndex) {
  CListCtrl list = GetListCtrl(IDC_ROWS);
  const CScanNetNames& row = m_listRows[static_cast<size_t>(nIndex)];
  // Column 0 is set by InsertItem in RefillList. nIndex must be both the item index and the row
  // index.
  for (int c = 1; c < kColumns; ++c) list.SetItemText(nIndex, c, ColumnText(row, c));
}

void CDlgBulkModify::RefillList() {
  CListCtrl list = GetListCtrl(IDC_ROWS);
  // Items are rebuilt in m_listRows order, which keeps item n and row n the same after every sort.
  list.DeleteAllItems();
  for (size_t i = 0; i < m_listRows.size(); ++i) {
    list.InsertItem(static_cast<int>(i), ColumnText(m_listRows[i], 0), 0);
    ShowRow(static_cast<int>(i));
  }
}

std::vector<int> CDlgBulkModify::SelectedRows() {
  std::vector<int> an;
  CListCtrl list = GetListCtrl(IDC_ROWS);
  const int nRows = static_cast<int>(m_listRows.size());
  // Walks the selected items upward from index 0. Items past the last row are dropped.
  for (int n = list.GetNextItem(-1, LVNI_SELECTED); n >= 0; n = list.GetNextItem(n, LVNI_SELECTED))
    if (n < nRows) an.push_back(n);
  return an;
}

void CDlgBulkModify::OnApplyNetName() {
  const std::optional<std::string> strName = TakeTypedNetName(*this, IDC_NET_NAME);
  // When TakeTypedNetName gives nothing, the rows and the stored name stay as they were.
  if (!strName) return;
  m_strNetName = *strName;
  // An empty name is applied too: it is how names are cleared in bulk.
  for (int n : SelectedRows()) {
    m_listRows[static_cast<size_t>(n)].m_strNetName = m_strNetName;
    ShowRow(n);
  }
}

void CDlgBulkModify::MarkSelected(int bMarked) {
  for (int n : SelectedRows()) {
    m_listRows[static_cast<size_t>(n)].m_bMarked = bMarked;
    ShowRow(n);
  }
}

void CDlgBulkModify::OnSetColors() {
  CDlgSetPinColors dlg(this);
  // Cancel leaves every row unchanged.
  if (dlg.DoModal() != IDOK) return;
  // A pin type whose box was left clear keeps each row's own pair: the
  // dialog's preset pair would overwrite colours the user never chose.
  for (int n : SelectedRows()) {
    CScanNetNames& row = m_listRows[static_cast<size_t>(n)];
    if (dlg.m_bInput) {
      row.m_nInputHighColor = dlg.m_nInputHigh;
      row.m_nInputLowColor = dlg.m_nInputLow;
    }
    if (dlg.m_bOutput) {
      row.m_nOutputHighColor = dlg.m_nOutputHigh;
      row.m_nOutputLowColor = dlg.m_nOutputLow;
    }
    if (dlg.m_bTristate) {
      row.m_nTristateHighColor = dlg.m_nTristateHigh;
      row.m_nTristateLowColor = dlg.m_nTristateLow;
    }
    ShowRow(n);
  }
}

// Column 1 uses pin-number order; every other column compares ColumnText. For example, a colour
// column orders "Black" < "Blue" < "RED" < "Red", and the Mark column puts "NO" before "YES".
void CDlgBulkModify::SortRows(int nColumn) {
  // Ascending and stable: rows with equal keys keep their present order.
  std::stable_sort(m_listRows.begin(), m_listRows.end(), [nColumn](const CScanNetNames& a, const CScanNetNames& b) {
    // PinSortsAfter(b, a) answers whether a comes before b, which gives the pin column its own
    // order instead of plain text order.
    if (nColumn == 1) return PinSortsAfter(b.m_strPinNumber, a.m_strPinNumber, false);
    // std::string compares bytes as unsigned char: upper case before lower.
    return ColumnText(a, nColumn) < ColumnText(b, nColumn);
  });
}

void CDlgBulkModify::OnColumnClick() {
  const int nColumn = Control(IDC_ROWS).clickedColumn;
  if (nColumn < 0 || nColumn >= kColumns) return;
  CWaitCursor wait;
  CListCtrl list = GetListCtrl(IDC_ROWS);
  // Selections are cleared because the rows are about to move, and a kept selection would point at
  // other pins.
  for (int n = 0; n < list.GetItemCount(); ++n) list.SetItemState(n, 0, LVIS_SELECTED);
  const auto nClicked = static_cast<size_t>(nColumn);
  // Example for column 3: the first click sorts ascending with m_bReverse 0. The second click sets
  // m_bReverse and reverses to descending; the third reverses back to ascending. Clicking another
  // column clears the flags and sorts afresh.
  if (m_abSorted[nClicked]) {
    // The rows stand reversed from the last refill; reversing them again on
    // every further click flips between the two orders.
    m_bReverse = 1;
  } else {
    m_abSorted.fill(0);
    m_abSorted[nClicked] = 1;
    m_bReverse = 0;
    SortRows(nColumn);
  }
  // Reversing a stable sort also reverses the order of rows with equal keys.
  if (m_bReverse) std::reverse(m_listRows.begin(), m_listRows.end());
  RefillList();
}

void CDlgBulkModify::WriteBack() {
  for (const CScanNetNames& row : m_listRows) {
    // Rows find their device by m_strDutName, the key, not by the device name shown in column 0.
    auto it = std::find_if(m_listDevices.begin(), m_listDevices.end(),
                           [&row](const CScanObj* p) { return p != nullptr && p->m_strDutName == row.m_strDutName; });
    // A row whose device or pin is no longer found is skipped without notice.
    if (it == m_listDevices.end()) continue;
    CScanPin* pPin = FirstPinNumbered(**it, row.m_strPinNumber);
    if (pPin == nullptr) continue;
    CScanPin& pin = *pPin;
    pin.m_strNetName = row.m_strNetName;
    pin.m_bMarked = row.m_bMarked;
    pin.m_nInputHighColor = row.m_nInputHighColor;
    pin.m_nInputLowColor = row.m_nInputLowColor;
    pin.m_nOutputHighColor = row.m_nOutputHighColor;
    pin.m_nOutputLowColor = row.m_nOutputLowColor;
    pin.m_nTristateHighColor = row.m_nTristateHighColor;
    pin.m_nTristateLowColor = row.m_nTristateLowColor;
    for (CScanLED* p : pin.m_aLeds)
      if (p != nullptr) NameBinding(*p, row);
    for (CScanToggle* p : pin.m_aToggles)
      if (p != nullptr) NameBinding(*p, row);
    // A 7-segment display or a bar graph spans several pins, so each segment or bar is matched
    // against the row on its own.
    for (CScan7SegLED* p : pin.m_a7Segs)
      if (p != nullptr)
        for (C7SegLedSegment& segment : p->m_aSegments) NameBinding(segment, row);
    for (CScanBarGraphLED* p : pin.m_aBarGraphs)
      if (p != nullptr)
        for (CBarGraphBar& bar : p->m_aBars) NameBinding(bar, row);
  }
}

void CDlgBulkModify::OnApply() {
  WriteBack();
  // Only Apply raises the view-changed flag, and only when the opener supplied one.
  if (m_pbViewChanged != nullptr) *m_pbViewChanged = 1;
}

void CDlgBulkModify::OnOK() {
  // A failed data exchange keeps the dialog open and writes nothing.
  if (!UpdateData(1)) return;
  WriteBack();
  EndDialog(IDOK);
}

}  // namespace tavrin
