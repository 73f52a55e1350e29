/*
 * Drives the cell-information page through a scripted sheet. The page's list gets one row per
 * boundary cell of each pin, a header click sorts a column, and Save writes the rows in their
 * shown order as a fixed-width text report. Some tests hand the page their own pins in a plain
 * sheet. Others read a demo device and open the full device property sheet, which receives
 * pointers into the device's pins, so later changes to those pins reach it.
 */
#include "devicedialogs/DeviceCellInfoP3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device/ScanPin.h"
#include "devicedialogs/DemoDevice.h"
#include "devicedialogs/TempFolder.h"
#include "platform/CommonDialogs.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace device_cell_info_p3_test {

using test::CScriptedUi;
using test::CTempFolder;
using P3 = CDeviceCellInfoP3;
using S = CDevicePropertySheet;

// Reads one column of the list from top to bottom. Columns are 0 cell number, 1 cell type, 2 pin
// name, 3 pin number, 4 pin type and 5 net name; 6, 7 and 8 hold an X on the row of the pin's In,
// Out and TriState cell.
std::vector<std::string> Column(CDialog& d, int nColumn) {
  CListCtrl list = d.GetListCtrl(P3::IDC_CELL_LIST);
  std::vector<std::string> astr;
  for (int n = 0; n < list.GetItemCount(); ++n) astr.push_back(list.GetItemText(n, nColumn));
  return astr;
}

// The pins must outlive the call, because the page keeps pointers into the caller's vector. The
// report head names small.bsd, taken from m_strBsdlFile.
void RunPage(std::vector<CScanPin>& pins, const std::function<void(CDialog&, CScriptedUi&)>& action) {
  P3 page;
  for (CScanPin& pin : pins) page.m_apPins.push_back(&pin);
  page.m_nPins = static_cast<int>(pins.size());
  page.m_strBsdlFile = "small.bsd";
  CPropertySheet sheet("cells");
  sheet.AddPage(&page);
  CScriptedUi ui;
  ui.ExpectSheet("cells", [&](CPropertySheet& s) {
    action(page, ui);
    s.PressOK();
  });
  sheet.DoModal();
  ui.VerifyAllShown();
}

// Names the pin IO followed by its number. A cell index of -1 gives no row for that cell, as the
// expected rows below show.
CScanPin Pin(const char* szNumber, int nIn, int nOut, int nControl) {
  CScanPin pin("IO" + std::string(szNumber), szNumber);
  pin.m_nInputCell = nIn;
  pin.m_nOutputCell = nOut;
  pin.m_nControlCell = nControl;
  pin.m_strCellFunction = "BC_7";
  return pin;
}

// Pin 4 with input 5, output 6 and control 7 gives three rows in cell order. The pin-type column
// reads --- on each row.
TEST(DeviceCellInfoP3, ABidirectionalPinGivesOneRowPerCell) {
  std::vector<CScanPin> pins{Pin("4", 5, 6, 7)};
  RunPage(pins, [](CDialog& d, CScriptedUi&) {
    EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"BC_7", "BC_7", "BC_7"}));
    EXPECT_EQ(Column(d, 4), (std::vector<std::string>{"---", "---", "---"}));
    EXPECT_EQ(Column(d, 6), (std::vector<std::string>{"X", "---", "---"}));
    EXPECT_EQ(Column(d, 7), (std::vector<std::string>{"---", "X", "---"}));
    EXPECT_EQ(Column(d, 8), (std::vector<std::string>{"---", "---", "X"}));
  });
}

TEST(DeviceCellInfoP3, MarkColumnsListTheirRowsFirstAndASecondClickReverses) {
  // The rows are cells 0, 1 and 2 of pin 1, cells 3 and 4 of pin 2, and cell 5 of pin 3. Out marks
  // fall on cells 1, 4 and 5, so the first click lists those first, then 0, 2 and 3, each group in
  // cell order; the second click reverses the whole list.
  std::vector<CScanPin> pins{Pin("1", 0, 1, 2), Pin("2", 3, 4, -1), Pin("3", -1, 5, -1)};
  RunPage(pins, [](CDialog& d, CScriptedUi&) {
    d.UserClickColumn(P3::IDC_CELL_LIST, 7);
    EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"1", "4", "5", "0", "2", "3"}));
    d.UserClickColumn(P3::IDC_CELL_LIST, 7);
    EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"3", "2", "0", "5", "4", "1"}));
    // Sorting by cell number again starts forward.
    d.UserClickColumn(P3::IDC_CELL_LIST, 0);
    EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  });
}

TEST(DeviceCellInfoP3, APinWithoutCellsStillDecidesHowPinNumbersSort) {
  struct Case {
    const char* szComment;
    const char* szCellLessNumber;
    std::vector<std::string> astrOrder;
  };
  const Case aCases[] = {
      // All numeric: "10A" sorts by its leading 10, after 9.
      {"numeric package", "1", {"9", "9", "10A"}},
      // A pin named "P1" without cells: prefixes decide, "10A" ends in a letter (value 0).
      {"non-numeric number on a pin without cells", "P1", {"10A", "9", "9"}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    // The cell-less pin adds no row, so column 3 holds only 10A, 9 and 9. Its number still decides
    // which comparison orders them.
    std::vector<CScanPin> pins{Pin("10A", 0, -1, -1), Pin("9", 1, 2, -1), Pin(c.szCellLessNumber, -1, -1, -1)};
    RunPage(pins, [&](CDialog& d, CScriptedUi&) {
      d.UserClickColumn(P3::IDC_CELL_LIST, 3);
      EXPECT_EQ(Column(d, 3), c.astrOrder);
    });
  }
}

TEST(DeviceCellInfoP3, RowsAreBuiltOnceSoLaterNetNamesWaitForTheNextOpening) {
  CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
  CDeviceSheetCopies copies = test::CopiesOf(dev, "U1");
  CScriptedUi ui;
  // The sheet title is the device name followed by " Device Properties " with a trailing blank.
  ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
    ASSERT_TRUE(s.SetActivePage(S::kTabCells));
    ASSERT_TRUE(s.SetActivePage(S::kTabInfo));
    // CopiesOf gave the sheet pointers into dev's pins, so these names reach the open sheet. The
    // cells page built its rows when first shown, so it still shows ---.
    for (CScanPin& pin : dev.m_ppPins) pin.m_strNetName = "NET";
    ASSERT_TRUE(s.SetActivePage(S::kTabCells));
    EXPECT_EQ(Column(*s.GetPage(S::kTabCells), 5).front(), "---");
    s.PressCancel();
  });
  ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
    ASSERT_TRUE(s.SetActivePage(S::kTabCells));
    EXPECT_EQ(Column(*s.GetPage(S::kTabCells), 5).front(), "NET");
    s.PressCancel();
  });
  // The second run builds the page anew. It reads the names set during the first run, which Cancel
  // did not undo in the pins.
  RunDevicePropertySheet(copies);
  RunDevicePropertySheet(copies);
  ui.VerifyAllShown();
}

TEST(DeviceCellInfoP3, SavesTheShownOrderAsTheFixedWidthReport) {
  CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
  dev.m_ppPins[0].m_strNetName = "DATA_BUS_0_LONG";
  CDeviceSheetCopies copies = test::CopiesOf(dev, "U1");
  CTempFolder folder;
  const std::string strPath = folder.Path() + "cells.txt";
  // Fixes the date line of the report head while it lives, so the saved file can match the stored
  // fixture byte for byte.
  test::CFixedDateLine date;
  CScriptedUi ui;
  ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
    ASSERT_TRUE(s.SetActivePage(S::kTabCells));
    CDialog& d = *s.GetPage(S::kTabCells);
    d.UserClickColumn(P3::IDC_CELL_LIST, 8);  // control cells first
    // The file dialog is queued before the click that opens it, and the scripted UI answers it
    // with strPath.
    ui.ExpectFileDialog(strPath, [](CFileDialog& f) { EXPECT_EQ(f.m_strTitle, "Save Cell Info file"); });
    d.UserClick(P3::IDC_SAVE_TO_FILE);
    s.PressOK();
  });
  RunDevicePropertySheet(copies);
  ui.VerifyAllShown();
  EXPECT_EQ(CTempFolder::Read(strPath),
            CTempFolder::Read(TEST_FIXTURES_DIR "/devicedialogs/tvx44_cells_control_first.txt"));
}

TEST(DeviceCellInfoP3, PinsWithoutCellsGiveOnlyTheHeadOfTheReport) {
  std::vector<CScanPin> pins{Pin("1", -1, -1, -1)};
  CTempFolder folder;
  const std::string strPath = folder.Path() + "empty.txt";
  test::CFixedDateLine date;
  RunPage(pins, [&](CDialog& d, CScriptedUi& ui) {
    EXPECT_EQ(d.GetListCtrl(P3::IDC_CELL_LIST).GetItemCount(), 0);
    ui.ExpectFileDialog(strPath);
    d.UserClick(P3::IDC_SAVE_TO_FILE);
  });
  // With no rows the report is its head alone: the file line, the fixed date, two empty lines, the
  // column titles and their underline, each ended by CR LF.
  EXPECT_EQ(CTempFolder::Read(strPath),
            "Cell Information for file small.bsd\r\nMon Mar 02 09:05:07 2026\r\n\r\n\r\n"
            "Cell Num  Cell Type  Pin Name    Pin Num  Pin Type    Net Name    In   Out  TriState\r\n"
            "--------  ---------  ----------  -------  ----------  ----------  ---  ---  --------\r\n");
}

}  // namespace device_cell_info_p3_test
}  // namespace tavrin
