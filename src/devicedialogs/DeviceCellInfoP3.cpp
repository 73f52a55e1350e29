/*
 * Lists every boundary scan cell of a device's pins and saves the list as a text report.
 * BuildCellRecords makes one record per input, output or control cell of each pin and keeps
 * pointers to them; sorting reorders only those pointers, with a stable bubble sort, so ties keep
 * their earlier order. m_bReverse flips the displayed order in RecordInRow without moving
 * anything, and both the list rows and the report read through it. Rows are inserted once at
 * initialisation; later changes only rewrite their text.
 */
#include "devicedialogs/DeviceCellInfoP3.h"

#include <algorithm>

#include "device/ScanPin.h"
#include "devicedialogs/DeviceReportSupport.h"
#include "objects/dialogs/ObjectDialogSupport.h"

namespace tavrin {

namespace {

// Column order here fixes the column numbers that CellRowSortsAfter and FillRow use.
constexpr DeviceListColumn kCellColumnTable[CDeviceCellInfoP3::kColumns] = {
    {"Cell Num", LVCFMT_RIGHT, 12}, {"Cell Type", LVCFMT_LEFT, 12}, {"Pin Name", LVCFMT_LEFT, 20},
    {"Pin Num", LVCFMT_LEFT, 12},   {"Pin Type", LVCFMT_LEFT, 20},  {"Net Name", LVCFMT_LEFT, 20},
    {"In", LVCFMT_CENTER, 12},      {"Out", LVCFMT_CENTER, 12},     {"3State", LVCFMT_CENTER, 12},
};

// Widths match the padding used in ReportLines, so headings line up with their values.
constexpr ReportField kCellReportFields[] = {
    {"Cell Num", 8}, {"Cell Type", 9}, {"Pin Name", 10}, {"Pin Num", 7},   {"Pin Type", 10},
    {"Net Name", 10}, {"In", 3},       {"Out", 3},       {"TriState", 8},
};

std::string Marked(const std::string& strMark, const char* szLead) {
  // Any value but "---" counts as marked: Marked("X", "   ") gives "   X", Marked("---", " ")
  // gives " -".
  return std::string(szLead) + (strMark != "---" ? "X" : "-");
}

// True when a belongs after b; column 3 is sorted by SortPinsNaturally and never reaches this, and
// any other unlisted column returns false, which keeps the order.
bool CellRowSortsAfter(const CCellInfoRecord& a, const CCellInfoRecord& b, int nColumn) {
  switch (nColumn) {
    case 0: return a.m_nCellNumber > b.m_nCellNumber;
    case 1: return a.m_strCellType.compare(b.m_strCellType) > 0;
    case 2: return a.m_strPinName.compare(b.m_strPinName) > 0;
    case 4: return a.m_strPinType.compare(b.m_strPinType) > 0;
    case 5: return a.m_strNetName.compare(b.m_strNetName) > 0;
    // Descending, so the rows marked "X" come first.
    case 6: return a.m_strIn.compare(b.m_strIn) < 0;
    case 7: return a.m_strOut.compare(b.m_strOut) < 0;
    case 8: return a.m_strTriState.compare(b.m_strTriState) < 0;
    default: return false;
  }
}

}  // namespace

// Column 0 is marked sorted because OnInitDialog sorts by it.
CDeviceCellInfoP3::CDeviceCellInfoP3() : CPropertyPage(IDD) { m_abSorted[0] = 1; }

const DialogLayout& CDeviceCellInfoP3::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Scan Cell Information",
      {
          {IDC_CELL_LIST, ControlKind::ListView, "", 0, 0, 0, 1, 2, 0, 100, 15},
          {IDC_SAVE_TO_FILE, ControlKind::PushButton, "Save to File", 0, 1, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDeviceCellInfoP3::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_CELL_LIST, LVN_COLUMNCLICK, &CDeviceCellInfoP3::OnColumnClick),
      On(IDC_SAVE_TO_FILE, BN_CLICKED, &CDeviceCellInfoP3::OnSaveToFile),
  };
  return map;
}

int CDeviceCellInfoP3::PinCount() const { return std::clamp(m_nPins, 0, static_cast<int>(m_apPins.size())); }

void CDeviceCellInfoP3::BuildCellRecords() {
  m_pCellRecords.clear();
  m_apCells.clear();
  for (int n = 0; n < PinCount(); ++n) {
    const CScanPin* pPin = m_apPins[static_cast<size_t>(n)];
    // Null pins are skipped; a negative cell number means the pin has no cell of that kind.
    if (!pPin) continue;
    const int anCells[] = {pPin->m_nInputCell, pPin->m_nOutputCell, pPin->m_nControlCell};
    // One record per existing cell, so a pin with input, output and control cells gives three
    // rows, each marked in its own column.
    for (int nKind = 0; nKind < 3; ++nKind) {
      if (anCells[nKind] < 0) continue;
      CCellInfoRecord rec;
      rec.m_nCellNumber = anCells[nKind];
      rec.m_strCellType = pPin->m_strCellFunction;
      rec.m_strPinName = pPin->m_strName;
      rec.m_strPinNumber = pPin->m_strNumber;
      rec.m_strPinType = pPin->m_strPinType.empty() ? "---" : pPin->m_strPinType;
      rec.m_strNetName = pPin->m_strNetName.empty() ? "---" : pPin->m_strNetName;
      rec.m_strIn = nKind == 0 ? "X" : "---";
      rec.m_strOut = nKind == 1 ? "X" : "---";
      rec.m_strTriState = nKind == 2 ? "X" : "---";
      m_pCellRecords.push_back(std::move(rec));
    }
  }
  // Pointers are taken once the block no longer grows.
  for (CCellInfoRecord& rec : m_pCellRecords) m_apCells.push_back(&rec);
  m_nCells = static_cast<int>(m_apCells.size());
  m_bRecordsBuilt = 1;
}

int CDeviceCellInfoP3::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CWaitCursor wait;
  // Stops the first OnSetActive from rewriting rows filled just below.
  m_bFirstActive = 1;
  BuildCellRecords();
  CListCtrl list = GetListCtrl(IDC_CELL_LIST);
  SetUpDeviceList(list, kCellColumnTable);
  // Sorted before rows are inserted, so the list opens in cell number order.
  SortByColumn(0);
  list.DeleteAllItems();
  for (int n = 0; n < m_nCells; ++n) {
    list.InsertItem(n, "", 0);
    FillRow(n, *m_apCells[static_cast<size_t>(n)]);
  }
  return 1;
}

// Clears the sort marks, so the next column click sorts afresh.
void CDeviceCellInfoP3::OnOK() { m_abSorted.fill(0); }

int CDeviceCellInfoP3::OnSetActive() {
  if (m_bFirstActive) {
    m_bFirstActive = 0;
    return 1;
  }
  // Later showings rewrite each row from its record in display order.
  FillAllRows();
  // Net Name is marked unsorted, so the next click on it sorts rather than reverses.
  m_abSorted[5] = 0;
  return 1;
}

const CCellInfoRecord* CDeviceCellInfoP3::RecordInRow(int nRow) const {
  if (nRow < 0 || nRow >= m_nCells) return nullptr;
  // With reverse on, row 0 takes the last pointer: 10 cells, row 0 shows pointer 9.
  return m_apCells[static_cast<size_t>(m_bReverse ? m_nCells - 1 - nRow : nRow)];
}

void CDeviceCellInfoP3::FillRow(int nRow, const CCellInfoRecord& rec) {
  CListCtrl list = GetListCtrl(IDC_CELL_LIST);
  list.SetItemText(nRow, 0, std::to_string(rec.m_nCellNumber));
  list.SetItemText(nRow, 1, rec.m_strCellType);
  list.SetItemText(nRow, 2, rec.m_strPinName);
  list.SetItemText(nRow, 3, rec.m_strPinNumber);
  list.SetItemText(nRow, 4, rec.m_strPinType);
  list.SetItemText(nRow, 5, rec.m_strNetName);
  list.SetItemText(nRow, 6, rec.m_strIn);
  list.SetItemText(nRow, 7, rec.m_strOut);
  list.SetItemText(nRow, 8, rec.m_strTriState);
}

void CDeviceCellInfoP3::FillAllRows() {
  // Rewrites text only; the rows must already exist, as OnInitDialog inserted them.
  for (int n = 0; n < m_nCells; ++n) FillRow(n, *RecordInRow(n));
}

void CDeviceCellInfoP3::SortPinsNaturally() {
  // Decided over every pin, those without cells included.
  const bool bAllNumeric = AllPinNumbersNumeric(m_apPins, PinCount());
  // Stable, so pins with equal numbers keep their earlier order.
  StableBubbleSort(m_apCells, m_nCells, [bAllNumeric](const CCellInfoRecord& a, const CCellInfoRecord& b) {
    return PinSortsAfter(a.m_strPinNumber, b.m_strPinNumber, bAllNumeric);
  });
}

void CDeviceCellInfoP3::SortByColumn(int nColumn) {
  if (nColumn == 3) {
    SortPinsNaturally();
    return;
  }
  StableBubbleSort(m_apCells, m_nCells,
                   [nColumn](const CCellInfoRecord& a, const CCellInfoRecord& b) { return CellRowSortsAfter(a, b, nColumn); });
}

void CDeviceCellInfoP3::OnColumnClick() {
  const int nColumn = Control(IDC_CELL_LIST).clickedColumn;
  // Clicks outside the nine columns are ignored.
  if (nColumn < 0 || nColumn >= kColumns) return;
  CWaitCursor wait;
  // Selection is cleared because every row's contents may change.
  GetListCtrl(IDC_CELL_LIST).SetItemState(-1, 0, LVIS_SELECTED);
  // TakeColumnClick gets the sort marks and the reverse flag; the column is sorted only when it
  // returns true, and the rows are rewritten either way.
  if (TakeColumnClick(m_abSorted, m_bReverse, nColumn)) SortByColumn(nColumn);
  FillAllRows();
}

std::vector<std::string> CDeviceCellInfoP3::ReportLines() const {
  std::vector<std::string> astrLines;
  AppendReportHeading(astrLines, kCellReportFields, true);
  // Lines follow the displayed order, reversal included.
  for (int n = 0; n < m_nCells; ++n) {
    const CCellInfoRecord& rec = *RecordInRow(n);
    const std::string astrFields[] = {
        PadRightAligned(std::to_string(rec.m_nCellNumber), 8),
        PadLeftAligned(rec.m_strCellType, 9),
        PadLeftAligned(rec.m_strPinName, 10),
        PadLeftAligned(rec.m_strPinNumber, 7),
        PadLeftAligned(rec.m_strPinType, 10),
        PadLeftAligned(rec.m_strNetName, 10),
        PadLeftAligned(Marked(rec.m_strIn, " "), 3),
        PadLeftAligned(Marked(rec.m_strOut, " "), 3),
        PadLeftAligned(Marked(rec.m_strTriState, "   "), 8),
    };
    astrLines.push_back(JoinReportFields(astrFields));
  }
  return astrLines;
}

void CDeviceCellInfoP3::OnSaveToFile() {
  // Nothing is written when the path prompt returns false.
  if (!AskReportPath("Save Cell Info file", m_strReportFile)) return;
  WriteReport(m_strReportFile, "Cell Information for file " + m_strBsdlFile, ReportLines());
}

}  // namespace tavrin
