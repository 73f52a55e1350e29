/*
 * Shows one list row per pin across fifteen columns, sorts the pins by a clicked column, and
 * writes the same rows as a fixed-width report. Sorting reorders m_apPins itself with a stable
 * bubble sort. Rows are then read through PinInRow, which counts from the far end when m_bReverse
 * is set. TakeColumnClick, given m_abSorted and m_bReverse, decides whether a click needs a real
 * sort. Rows are rewritten from the pins on every click and on each return to the page.
 */
#include "devicedialogs/DevicePinInfoP2.h"

#include <algorithm>

#include "device/ScanPin.h"
#include "devicedialogs/DeviceReportSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

namespace {

// Headings, alignments and widths for the fifteen list columns. Their order must match FillRow's
// column indices and PinRowSortsAfter's cases.
constexpr DeviceListColumn kPinColumnTable[CDevicePinInfoP2::kColumns] = {
    {"Pin Name", LVCFMT_LEFT, 20},     {"Pin Num", LVCFMT_LEFT, 12},     {"Pin Type", LVCFMT_LEFT, 20},
    {"Net Name", LVCFMT_LEFT, 20},     {"Sense", LVCFMT_LEFT, 16},       {"CellNumIn", LVCFMT_RIGHT, 12},
    {"CellNumOut", LVCFMT_RIGHT, 12},  {"CellNum3State", LVCFMT_RIGHT, 12}, {"Cell Type", LVCFMT_LEFT, 12},
    {"SafeIn", LVCFMT_CENTER, 12},     {"SafeOut", LVCFMT_CENTER, 12},   {"Safe3State", LVCFMT_CENTER, 12},
    {"CCell", LVCFMT_RIGHT, 12},       {"Disval", LVCFMT_RIGHT, 12},     {"Disrslt", LVCFMT_LEFT, 20},
};

// In the list, "---" stands for an empty text, a cell number of -1 or a safe value of '\0'.
std::string ShownText(const std::string& str) { return str.empty() ? "---" : str; }
std::string ShownNumber(int n) { return n == -1 ? "---" : std::to_string(n); }
std::string ShownSafe(char ch) { return ch == '\0' ? "---" : std::string(1, ch); }

// Report fields: the report keeps "--" where the list shows "---".
std::string ReportNumber(int n, int nWidth) { return PadRightAligned(n == -1 ? "--" : std::to_string(n), nWidth); }
// A set safe value gets three leading blanks and is padded to the rest of the width: '1' at width
// 6 gives "   1" plus two blanks. An unset one is "   -" padded to the full width.
std::string ReportSafe(char ch, int nWidth) {
  return ch == '\0' ? PadLeftAligned("   -", nWidth) : "   " + PadLeftAligned(std::string(1, ch), nWidth - 3);
}

// Each width here equals the padding ReportLines gives the same field, for example 9 for CellNumIn
// and 13 for CellNum3State.
constexpr ReportField kPinReportFields[] = {
    {"Pin Name", 10}, {"Pin Num", 7}, {"Pin Type", 10},   {"Net Name", 10}, {"Sense", 5},
    {"CellNumIn", 9}, {"CellNumOut", 10}, {"CellNum3State", 13}, {"CellType", 8}, {"SafeIn", 6},
    {"SafeOut", 7},   {"Safe3State", 10}, {"CCell", 5},   {"Disval", 6},    {"Rslt", 4},
};

// Whether pin a sorts after pin b by the stored values of the column.
bool PinRowSortsAfter(const CScanPin& a, const CScanPin& b, int nColumn) {
  // Column 1 has no case because SortByColumn sends it to SortPinsNaturally. Equal values never
  // sort after each other, which keeps the bubble sort stable. Sense puts TRUE after FALSE. Safe
  // characters compare as signed, so an unset '\0' comes before any printable value, and a cell
  // number of -1 comes first.
  switch (nColumn) {
    case 0: return a.m_strName.compare(b.m_strName) > 0;
    case 2: return a.m_strPinType.compare(b.m_strPinType) > 0;
    case 3: return a.m_strNetName.compare(b.m_strNetName) > 0;
    case 4: return a.m_bScanPin == 1 && b.m_bScanPin == 0;
    case 5: return a.m_nInputCell > b.m_nInputCell;
    case 6: return a.m_nOutputCell > b.m_nOutputCell;
    case 7: return a.m_nControlCell > b.m_nControlCell;
    case 8: return a.m_strCellFunction.compare(b.m_strCellFunction) > 0;
    case 9: return static_cast<signed char>(a.m_chInputSafe) > static_cast<signed char>(b.m_chInputSafe);
    case 10: return static_cast<signed char>(a.m_chOutputSafe) > static_cast<signed char>(b.m_chOutputSafe);
    case 11: return static_cast<signed char>(a.m_chControlSafe) > static_cast<signed char>(b.m_chControlSafe);
    case 12: return a.m_nCCell > b.m_nCCell;
    case 13: return a.m_nDisval > b.m_nDisval;
    case 14: return a.m_strDisrslt.compare(b.m_strDisrslt) > 0;
    default: return false;
  }
}

}  // namespace

// Column 0 starts marked as sorted, matching the SortByColumn(0) in OnInitDialog.
CDevicePinInfoP2::CDevicePinInfoP2() : CPropertyPage(IDD) { m_abSorted[0] = 1; }

const DialogLayout& CDevicePinInfoP2::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Pin Information",
      {
          {IDC_PIN_LIST, ControlKind::ListView, "", 0, 0, 0, 1, 2, 0, 120, 16},
          {IDC_SAVE_TO_FILE, ControlKind::PushButton, "Save to File", 0, 1, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDevicePinInfoP2::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_PIN_LIST, LVN_COLUMNCLICK, &CDevicePinInfoP2::OnColumnClick),
      On(IDC_SAVE_TO_FILE, BN_CLICKED, &CDevicePinInfoP2::OnSaveToFile),
  };
  return map;
}

int CDevicePinInfoP2::PinCount() const {
  // A count beyond the array never reads past it.
  return std::clamp(m_nPins, 0, static_cast<int>(m_apPins.size()));
}

int CDevicePinInfoP2::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CWaitCursor wait;
  // Tells the first OnSetActive to skip the refill, since these rows are written just below.
  m_bFirstActive = 1;
  CListCtrl list = GetListCtrl(IDC_PIN_LIST);
  SetUpDeviceList(list, kPinColumnTable);
  SortByColumn(0);
  list.DeleteAllItems();
  // Here rows read m_apPins directly rather than through PinInRow.
  for (int n = 0; n < PinCount(); ++n) {
    list.InsertItem(n, "", 0);
    FillRow(n, *m_apPins[static_cast<size_t>(n)]);
  }
  return 1;
}

// OK clears every sorted mark.
void CDevicePinInfoP2::OnOK() { m_abSorted.fill(0); }

int CDevicePinInfoP2::OnSetActive() {
  if (m_bFirstActive) {
    m_bFirstActive = 0;
    return 1;
  }
  // Net names may have changed on another page since the rows were written.
  FillAllRows();
  // Clearing the Net Name mark keeps an order built on the old names from being taken as current.
  m_abSorted[3] = 0;
  return 1;
}

// Rows outside the counted pins give nullptr. When reversed with 10 pins, row 0 is pin 9 and row 9
// is pin 0.
CScanPin* CDevicePinInfoP2::PinInRow(int nRow) const {
  const int n = PinCount();
  if (nRow < 0 || nRow >= n) return nullptr;
  return m_apPins[static_cast<size_t>(m_bReverse ? n - 1 - nRow : nRow)];
}

void CDevicePinInfoP2::FillRow(int nRow, const CScanPin& pin) {
  CListCtrl list = GetListCtrl(IDC_PIN_LIST);
  list.SetItemText(nRow, 0, pin.m_strName);
  list.SetItemText(nRow, 1, pin.m_strNumber);
  list.SetItemText(nRow, 2, ShownText(pin.m_strPinType));
  list.SetItemText(nRow, 3, ShownText(pin.m_strNetName));
  list.SetItemText(nRow, 4, pin.m_bScanPin == 1 ? "TRUE" : "FALSE");
  list.SetItemText(nRow, 5, ShownNumber(pin.m_nInputCell));
  list.SetItemText(nRow, 6, ShownNumber(pin.m_nOutputCell));
  list.SetItemText(nRow, 7, ShownNumber(pin.m_nControlCell));
  list.SetItemText(nRow, 8, ShownText(pin.m_strCellFunction));
  list.SetItemText(nRow, 9, ShownSafe(pin.m_chInputSafe));
  list.SetItemText(nRow, 10, ShownSafe(pin.m_chOutputSafe));
  list.SetItemText(nRow, 11, ShownSafe(pin.m_chControlSafe));
  list.SetItemText(nRow, 12, ShownNumber(pin.m_nCCell));
  list.SetItemText(nRow, 13, ShownNumber(pin.m_nDisval));
  list.SetItemText(nRow, 14, ShownText(pin.m_strDisrslt));
}

void CDevicePinInfoP2::FillAllRows() {
  for (int n = 0; n < PinCount(); ++n) FillRow(n, *PinInRow(n));
}

void CDevicePinInfoP2::SortPinsNaturally() {
  // The all-numeric test is made once over the counted pins and passed to every comparison.
  const bool bAllNumeric = AllPinNumbersNumeric(m_apPins, PinCount());
  StableBubbleSort(m_apPins, PinCount(), [bAllNumeric](const CScanPin& a, const CScanPin& b) {
    return PinSortsAfter(a.m_strNumber, b.m_strNumber, bAllNumeric);
  });
}

void CDevicePinInfoP2::SortByColumn(int nColumn) {
  if (nColumn == 1) {
    SortPinsNaturally();
    return;
  }
  StableBubbleSort(m_apPins, PinCount(),
                   [nColumn](const CScanPin& a, const CScanPin& b) { return PinRowSortsAfter(a, b, nColumn); });
}

void CDevicePinInfoP2::OnColumnClick() {
  const int nColumn = Control(IDC_PIN_LIST).clickedColumn;
  // Clicks outside the fifteen columns are ignored. Selection is cleared because each row may show
  // a different pin afterwards.
  if (nColumn < 0 || nColumn >= kColumns) return;
  CWaitCursor wait;
  GetListCtrl(IDC_PIN_LIST).SetItemState(-1, 0, LVIS_SELECTED);
  // Rows are rewritten even when no sort ran, because a flipped m_bReverse changes which pin each
  // row reads.
  if (TakeColumnClick(m_abSorted, m_bReverse, nColumn)) SortByColumn(nColumn);
  FillAllRows();
}

std::vector<std::string> CDevicePinInfoP2::ReportLines() const {
  std::vector<std::string> astrLines;
  // The pin report's heading keeps the blanks after its last field.
  AppendReportHeading(astrLines, kPinReportFields, false);
  // Rows go through PinInRow, so the report follows the shown order, reversed included. Empty
  // numbers and texts print as "--" rather than the list's "---".
  for (int n = 0; n < PinCount(); ++n) {
    const CScanPin& pin = *PinInRow(n);
    const std::string astrFields[] = {
        PadLeftAligned(pin.m_strName, 10),
        PadLeftAligned(pin.m_strNumber, 7),
        PadLeftAligned(pin.m_strPinType, 10),
        PadLeftAligned(pin.m_strNetName, 10),
        PadLeftAligned(pin.m_bScanPin == 1 ? "TRUE" : "FALSE", 5),
        ReportNumber(pin.m_nInputCell, 9),
        ReportNumber(pin.m_nOutputCell, 10),
        ReportNumber(pin.m_nControlCell, 13),
        PadLeftAligned(pin.m_strCellFunction.empty() ? "--" : pin.m_strCellFunction, 8),
        ReportSafe(pin.m_chInputSafe, 6),
        ReportSafe(pin.m_chOutputSafe, 7),
        ReportSafe(pin.m_chControlSafe, 10),
        ReportNumber(pin.m_nCCell, 5),
        ReportNumber(pin.m_nDisval, 6),
        PadLeftAligned(pin.m_strDisrslt.empty() ? "--" : pin.m_strDisrslt, 4),
    };
    astrLines.push_back(JoinReportFields(astrFields));
  }
  return astrLines;
}

void CDevicePinInfoP2::OnSaveToFile() {
  // A cancelled path prompt writes nothing. The report's title line names the BSDL file.
  if (!AskReportPath("Save Pin Info file", m_strReportFile)) return;
  WriteReport(m_strReportFile, "Pin Information for file " + m_strBsdlFile, ReportLines());
}

}  // namespace tavrin
