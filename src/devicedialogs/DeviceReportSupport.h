#pragma once
// What the pin and cell pages of the device property sheet share: the row image,
// the list's columns and its sorting clicks, the fixed-width report fields and the
// save dialog of their reports. The stable sort is the object dialogs'.
#include <span>
#include <string>
#include <vector>

#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Dialog.h"
#include "platform/DrawSurface.h"

namespace tavrin {

class CDialog;
class CScanPin;

// The one image every row carries: 8 x 8 pixels, plain white.
std::vector<CDrawSurface> DeviceRowImages();
// Pixel width of the heading in the dialog font, plus the pad.
int HeadingWidth(const std::string& strHeading, int nPad);

// A column of the pin or cell list: its heading, its alignment and the pad added
// to the heading's width.
struct DeviceListColumn {
  const char* szHeading;
  int nFormat;
  int nPad;
};
// Gives the list its row image and its columns.
void SetUpDeviceList(CListCtrl list, std::span<const DeviceListColumn> columns);

// A click on column nColumn of a list sorted as abSorted marks: the sorted column
// clicked again only flips bReverse; any other becomes the sorted one, forward,
// and true says the caller must sort by it.
bool TakeColumnClick(std::span<int> abSorted, int& bReverse, int nColumn);

// A field of a report line: the text padded with blanks to nWidth (a longer
// text is kept whole).
std::string PadLeftAligned(const std::string& strText, int nWidth);
std::string PadRightAligned(const std::string& strText, int nWidth);

// A column of a report: its header and its width in characters.
struct ReportField {
  const char* szHeader;
  int nWidth;
};
// Appends the header line and the rule under it, each field followed by two
// blanks; bTrimEnd leaves the two after the last field out.
void AppendReportHeading(std::vector<std::string>& astrLines, std::span<const ReportField> fields, bool bTrimEnd);
// A report line: the fields with two blanks between them.
std::string JoinReportFields(std::span<const std::string> astrFields);

// A number is numeric when nothing stands before its first digit; an empty
// number counts as numeric.
bool BeginsWithDigit(const std::string& strNumber);
bool AllPinNumbersNumeric(const std::vector<CScanPin*>& apPins, int nPins);

// Asks for the report's path with the save dialog of the title; false (and an
// empty path) when the user cancels.
bool AskReportPath(const std::string& strTitle, std::string& strPath);
// Writes the lines; on failure says why, as CloseSavedFile does. The first
// two lines are the title and the date line, then two empty lines.
bool WriteReport(const std::string& strPath, const std::string& strTitle, const std::vector<std::string>& astrBody);

}  // namespace tavrin
