/*
 * Tests the pin list page's column sorting and its pin report by playing a user through a scripted
 * UI. RunPage puts the page alone in a property sheet over pins the caller owns. The scripted
 * action runs while the sheet is open, then presses OK, so every check inside it sees the live
 * list control. Column reads one column top to bottom, so tests can compare the order on screen.
 * Later tests open the full device sheet over a demo device to check that the shown order survives
 * a tab change and is the order the report file is written in.
 */
#include "devicedialogs/DevicePinInfoP2.h"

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
namespace device_pin_info_p2_test {

using test::CScriptedUi;
using test::CTempFolder;
using P2 = CDevicePinInfoP2;
using S = CDevicePropertySheet;

// Reads column nColumn for each row in display order, so the result follows the current sort; an
// empty list gives an empty vector.
std::vector<std::string> Column(CDialog& d, int nColumn) {
  CListCtrl list = d.GetListCtrl(P2::IDC_PIN_LIST);
  std::vector<std::string> astr;
  for (int n = 0; n < list.GetItemCount(); ++n) astr.push_back(list.GetItemText(n, nColumn));
  return astr;
}

// Pins named by their numbers, everything else left as a new pin has it.
std::vector<CScanPin> Pins(const std::vector<std::string>& astrNumbers) {
  std::vector<CScanPin> pins;
  // Both constructor strings come from the number, e.g. "10" gives "P10" and "10", so a case's
  // input list is exactly what column 1 shows.
  for (const std::string& str : astrNumbers) pins.emplace_back("P" + str, str);
  return pins;
}

// Runs the page alone in a sheet; action plays the user on it.
void RunPage(std::vector<CScanPin>& pins, const std::function<void(CDialog&, CScriptedUi&)>& action) {
  // The page keeps pointers into the caller's vector, so that vector must outlive the page and
  // must not be resized while it runs.
  P2 page;
  for (CScanPin& pin : pins) page.m_apPins.push_back(&pin);
  // The page gets the pointer array and a separate count, and the two must agree.
  page.m_nPins = static_cast<int>(pins.size());
  CPropertySheet sheet("pins");
  sheet.AddPage(&page);
  CScriptedUi ui;
  // The action runs only once the sheet is showing; PressOK then ends DoModal below.
  ui.ExpectSheet("pins", [&](CPropertySheet& s) {
    action(page, ui);
    s.PressOK();
  });
  sheet.DoModal();
  // Fails the test if the sheet never appeared, which would otherwise leave the action's checks
  // unrun.
  ui.VerifyAllShown();
}

TEST(DevicePinInfoP2, PinNumbersSortNaturally) {
  struct Case {
    const char* szComment;
    std::vector<std::string> astrIn;
    std::vector<std::string> astrOut;
  };
  // Natural order means "A2" comes before "A10": both have prefix "A", and the trailing values
  // compare as 2 < 10, where a plain text compare would put "A10" first.
  const std::vector<Case> aCases = {
      {"prefix, then the value at the end", {"B1", "A10", "A1", "A2"}, {"A1", "A2", "A10", "B1"}},
      {"all numeric: the leading value", {"10", "2", "1"}, {"1", "2", "10"}},
      {"an empty prefix comes first", {"A1", "1"}, {"1", "A1"}},
      {"an empty number counts as numeric", {"10", "", "2"}, {"", "2", "10"}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    std::vector<CScanPin> pins = Pins(c.astrIn);
    RunPage(pins, [&](CDialog& d, CScriptedUi&) {
      // One click on a column that is not the current sort column sorts it ascending.
      d.UserClickColumn(P2::IDC_PIN_LIST, 1);
      EXPECT_EQ(Column(d, 1), c.astrOut);
    });
  }
}

TEST(DevicePinInfoP2, SecondClickReversesAndThirdRestoresWithoutSorting) {
  std::vector<CScanPin> pins = Pins({"3", "1", "2"});
  // The page starts sorted by name, so the numbers first show as 3, 1, 2.
  pins[0].m_strName = "A";  // sorted by name first: 3, 1, 2
  pins[1].m_strName = "B";
  pins[2].m_strName = "C";
  RunPage(pins, [&](CDialog& d, CScriptedUi&) {
    EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"3", "1", "2"}));
    // Selects row 0 so the check after the click can show that sorting clears the selection.
    d.GetListCtrl(P2::IDC_PIN_LIST).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    d.UserClickColumn(P2::IDC_PIN_LIST, 1);
    EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(d.GetListCtrl(P2::IDC_PIN_LIST).GetSelectedCount(), 0);
    // Clicking the same column again only reverses: 3, 2, 1.
    d.UserClickColumn(P2::IDC_PIN_LIST, 1);
    EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"3", "2", "1"}));
    // A third click on that column gives back the ascending order 1, 2, 3.
    d.UserClickColumn(P2::IDC_PIN_LIST, 1);
    EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"1", "2", "3"}));
    // Another column sorts afresh, forward.
    d.UserClickColumn(P2::IDC_PIN_LIST, 0);
    EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"A", "B", "C"}));
  });
}

TEST(DevicePinInfoP2, ColumnsSortByStoredValuesKeepingEqualOnesInOrder) {
  std::vector<CScanPin> pins = Pins({"1", "2", "3", "4"});
  pins[0].m_nInputCell = 7;
  pins[1].m_bScanPin = 0;
  pins[2].m_nInputCell = 2;
  pins[3].m_bScanPin = 0;
  pins[1].m_chInputSafe = '1';
  pins[2].m_chInputSafe = '0';
  RunPage(pins, [&](CDialog& d, CScriptedUi&) {
    // Pins 2 and 4 have m_bScanPin cleared and show "---", which sorts before any cell number.
    d.UserClickColumn(P2::IDC_PIN_LIST, 5);  // CellNumIn: no cell ("---") first
    EXPECT_EQ(Column(d, 5), (std::vector<std::string>{"---", "---", "2", "7"}));
    // The two "---" rows keep their earlier relative order, 2 before 4, because the sort is
    // stable.
    EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"2", "4", "3", "1"}));
    d.UserClickColumn(P2::IDC_PIN_LIST, 1);  // by number: the senses alternate
    EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
    // FALSE rows 2 and 4 come first and TRUE rows 1 and 3 follow, each group in the 1, 2, 3, 4
    // order left by the previous click.
    d.UserClickColumn(P2::IDC_PIN_LIST, 4);  // Sense: FALSE first, each group in its previous order
    EXPECT_EQ(Column(d, 4), (std::vector<std::string>{"FALSE", "FALSE", "TRUE", "TRUE"}));
    EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"2", "4", "1", "3"}));
    d.UserClickColumn(P2::IDC_PIN_LIST, 9);  // SafeIn: NUL first, then by character
    // Pins 1 and 4 keep a new pin's safe value and show "---"; pin 3 has '0' and pin 2 has '1'.
    EXPECT_EQ(Column(d, 9), (std::vector<std::string>{"---", "---", "0", "1"}));
  });
}

TEST(DevicePinInfoP2, ReturningToThePageShowsChangedNetNamesInTheShownOrder) {
  // Every sheet test below runs RunDevicePropertySheet over copies of a demo device named "U1".
  CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
  CDeviceSheetCopies copies = test::CopiesOf(dev, "U1");
  CScriptedUi ui;
  ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
    ASSERT_TRUE(s.SetActivePage(S::kTabPins));
    CDialog& d = *s.GetPage(S::kTabPins);
    d.UserClickColumn(P2::IDC_PIN_LIST, 1);
    d.UserClickColumn(P2::IDC_PIN_LIST, 1);  // reversed
    const std::vector<std::string> astrOrder = Column(d, 1);
    // The demo device has no net names yet, so column 3 shows "---".
    EXPECT_EQ(Column(d, 3).front(), "---");
    ASSERT_TRUE(s.SetActivePage(S::kTabInfo));
    // The pins page points at these records, so changing them while another tab is active must
    // show up on return.
    for (CScanPin& pin : dev.m_ppPins) pin.m_strNetName = "N" + pin.m_strNumber;
    ASSERT_TRUE(s.SetActivePage(S::kTabPins));
    // Coming back refreshes the texts but keeps the reversed order.
    EXPECT_EQ(Column(d, 1), astrOrder);
    EXPECT_EQ(Column(d, 3).front(), "N" + astrOrder.front());
    s.PressCancel();
  });
  RunDevicePropertySheet(copies);
  ui.VerifyAllShown();
}

TEST(DevicePinInfoP2, SavesTheShownOrderAsTheFixedWidthReport) {
  CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
  // Net names on some pins only: the report leaves the others blank.
  dev.m_ppPins[0].m_strNetName = "DATA_BUS_0_LONG";
  dev.m_ppPins[1].m_strNetName = "LED1";
  CDeviceSheetCopies copies = test::CopiesOf(dev, "U1");
  CTempFolder folder;
  const std::string strPath = folder.Path() + "pins.txt";
  // Kept alive until the report has been written and compared.
  test::CFixedDateLine date;
  CScriptedUi ui;
  ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
    ASSERT_TRUE(s.SetActivePage(S::kTabPins));
    CDialog& d = *s.GetPage(S::kTabPins);
    // Sorted by name from the start, so the first click only reverses.
    d.UserClickColumn(P2::IDC_PIN_LIST, 0);
    // The dialog is answered with strPath; the report is compared with the fixture only after the
    // sheet ends.
    ui.ExpectFileDialog(strPath, [](CFileDialog& f) {
      EXPECT_EQ(f.m_strTitle, "Save Pin Info file");
      EXPECT_EQ(f.m_strDefExt, "TXT");
    });
    d.UserClick(P2::IDC_SAVE_TO_FILE);
    // A cancelled save dialog writes nothing.
    ui.ExpectFileDialog("");
    d.UserClick(P2::IDC_SAVE_TO_FILE);
    // The cancel leaves m_strReportFile empty rather than keeping the path from the save before
    // it.
    EXPECT_EQ(static_cast<P2&>(d).m_strReportFile, "");
    s.PressOK();
  });
  RunDevicePropertySheet(copies);
  ui.VerifyAllShown();
  // The fixture holds the demo pins in reversed name order, in the fixed-width layout.
  EXPECT_EQ(CTempFolder::Read(strPath), CTempFolder::Read(TEST_FIXTURES_DIR "/devicedialogs/tvx44_pins_by_name_reversed.txt"));
}

TEST(DevicePinInfoP2, AFileThatCannotBeOpenedIsReported) {
  std::vector<CScanPin> pins = Pins({"1"});
  CTempFolder folder;
  // The "missing" folder is never made, so the file cannot be opened.
  const std::string strPath = folder.Path() + "missing/pins.txt";
  RunPage(pins, [&](CDialog& d, CScriptedUi& ui) {
    ui.ExpectFileDialog(strPath);
    ui.ExpectMessageBox("Could not open file " + strPath + "\nThe folder does not exist.");
    d.UserClick(P2::IDC_SAVE_TO_FILE);
  });
  // The failed open creates neither the folder nor the file.
  EXPECT_FALSE(std::filesystem::exists(strPath));
}

}  // namespace device_pin_info_p2_test
}  // namespace tavrin
