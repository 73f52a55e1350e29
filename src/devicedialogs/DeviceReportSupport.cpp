/*
 * Helpers that the pin and cell pages share: setting up the list, the column-click sort state,
 * fixed-width report lines and saving a report. A report is built as lines: AppendReportHeading
 * comes first, then one JoinReportFields line per row with each field padded by PadLeftAligned or
 * PadRightAligned. WriteReport then writes the title and date line above those lines.
 */
#include "devicedialogs/DeviceReportSupport.h"

#include <cctype>

#include "device/ScanPin.h"
#include "platform/CommonDialogs.h"
#include "platform/DateLine.h"
#include "platform/Font.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

std::vector<CDrawSurface> DeviceRowImages() {
  std::vector<CDrawSurface> images;
  images.emplace_back(8, 8, RGB(255, 255, 255));
  return images;
}

int HeadingWidth(const std::string& strHeading, int nPad) {
  // The dialogs' own font: 8 points at 96 dots per inch.
  LOGFONT font;
  font.lfHeight = -11;
  font.SetFaceName("MS Sans Serif");
  return TextService().TextExtent(font, strHeading).cx + nPad;
}

void SetUpDeviceList(CListCtrl list, std::span<const DeviceListColumn> columns) {
  list.SetImageList(DeviceRowImages());
  int n = 0;
  for (const DeviceListColumn& c : columns) {
    // Columns are inserted in span order, so column n of the list is the nth entry.
    list.InsertColumn(n, c.szHeading, c.nFormat, HeadingWidth(c.szHeading, c.nPad));
    ++n;
  }
}

// Example with three columns sorted on column 1: a click on 1 keeps the marks, flips bReverse and
// returns false. A click on 2 clears column 1, marks 2, resets bReverse to forward and returns
// true.
bool TakeColumnClick(std::span<int> abSorted, int& bReverse, int nColumn) {
  const auto nClicked = static_cast<size_t>(nColumn);
  for (size_t n = 0; n < abSorted.size(); ++n)
    if (n != nClicked) abSorted[n] = 0;
  if (abSorted[nClicked]) {
    bReverse = !bReverse;
    return false;
  }
  abSorted[nClicked] = 1;
  bReverse = 0;
  return true;
}

void AppendReportHeading(std::vector<std::string>& astrLines, std::span<const ReportField> fields, bool bTrimEnd) {
  std::string strHeader;
  std::string strRule;
  for (const ReportField& f : fields) {
    strHeader += PadLeftAligned(f.szHeader, f.nWidth) + "  ";
    strRule += std::string(static_cast<size_t>(f.nWidth), '-') + "  ";
  }
  // Example with widths 4 and 6: each field adds its width plus two blanks, giving 14 characters,
  // and trimming cuts the last two to leave 12.
  if (bTrimEnd && !fields.empty()) {
    strHeader.resize(strHeader.size() - 2);
    strRule.resize(strRule.size() - 2);
  }
  astrLines.push_back(strHeader);
  astrLines.push_back(strRule);
}

std::string JoinReportFields(std::span<const std::string> astrFields) {
  std::string strLine;
  for (const std::string& strField : astrFields) strLine += strField + "  ";
  // A trailing separator was added only when the span is non-empty, so only then are two
  // characters cut.
  if (!astrFields.empty()) strLine.resize(strLine.size() - 2);
  return strLine;
}

std::string PadLeftAligned(const std::string& strText, int nWidth) {
  std::string str = strText;
  if (static_cast<int>(str.size()) < nWidth) str.append(static_cast<size_t>(nWidth) - str.size(), ' ');
  return str;
}

std::string PadRightAligned(const std::string& strText, int nWidth) {
  if (static_cast<int>(strText.size()) >= nWidth) return strText;
  return std::string(static_cast<size_t>(nWidth) - strText.size(), ' ') + strText;
}

bool BeginsWithDigit(const std::string& strNumber) {
  return strNumber.empty() || std::isdigit(static_cast<unsigned char>(strNumber[0])) != 0;
}

bool AllPinNumbersNumeric(const std::vector<CScanPin*>& apPins, int nPins) {
  // Only the first nPins pointers are checked, clamped to the vector's size, and a null pointer is
  // passed over. Numbers such as "12" and "" pass, while "A1" makes the result false.
  const int n = std::clamp(nPins, 0, static_cast<int>(apPins.size()));
  for (int i = 0; i < n; ++i)
    if (apPins[static_cast<size_t>(i)] && !BeginsWithDigit(apPins[static_cast<size_t>(i)]->m_strNumber)) return false;
  return true;
}

bool AskReportPath(const std::string& strTitle, std::string& strPath) {
  CFileDialog dlg(0, "TXT", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Text Files (*.txt)|*.txt|AllFiles (*.*)|*.*||");
  dlg.m_strTitle = strTitle;
  if (dlg.DoModal() != IDOK) {
    strPath.clear();
    return false;
  }
  strPath = dlg.GetPathName();
  return true;
}

bool WriteReport(const std::string& strPath, const std::string& strTitle, const std::vector<std::string>& astrBody) {
  CTextWriter file(strPath);
  {
    // The wait cursor lasts only while the lines are written and is gone before the file is
    // closed.
    CWaitCursor wait;
    file.WriteLine(strTitle);
    file.WriteLine(CurrentDateLine());
    file.WriteLine("");
    file.WriteLine("");
    for (const std::string& strLine : astrBody) file.WriteLine(strLine);
  }
  return CloseSavedFile(file);
}

}  // namespace tavrin
