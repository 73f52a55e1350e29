/*
 * Drives the Configuration Preferences property sheet through the scripted UI backend and checks
 * what reaches its four page objects. The fixture fills every page member as the opener would, and
 * Run queues a script under the sheet's caption before calling DoModal. Each script ends the sheet
 * with OK or Cancel so that DoModal returns. Assertions inside a script read controls while the
 * sheet is up, and assertions after Run read the members the sheet wrote back. Range errors are
 * matched by their exact message box text, and Help presses are read back from the backend's log.
 */
#include "app/ConfigPreferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace config_preferences_test {

using test::CScriptedUi;

// The sheet as the opener fills it, shown through the scripted backend; action
// plays the user and must end the sheet.
class ConfigPreferences : public ::testing::Test {
 protected:
  // Every page member gets a known value before any test opens the sheet, so expectations can name
  // them: all view flags on except lines, grid 8, pod 48 at speed 1, zoom 2, and current and
  // default window geometry that differ so Set As Default has something to copy.
  ConfigPreferences() {
    CConfigPrefViewMenuP1& view = m_sheet.m_pageViewMenu;
    view.m_bShowMainToolbar = view.m_bShowStatusBar = view.m_bShowScanChain = view.m_bShowLeds = 1;
    view.m_bShowSwitches = view.m_bShowTextBoxes = view.m_bAutoPlaceParts = 1;
    view.m_bHighlightDevicesInExtest = view.m_bShowExtestEntryWarning = view.m_bShowExtestExitWarning = 1;
    view.m_bShowSwitchExtestWarning = view.m_bShowSwitchScanWarning = 1;
    view.m_bShowLines = 0;
    view.m_nGridSize = 8;
    CConfigPrefOtherP3& other = m_sheet.m_pageOther;
    other.m_nDefaultPortPod = 48;
    other.m_nDefaultPodSpeed = 1;
    other.m_nZoom = 2;
    other.m_nBulkAddHorizSpace = 10;
    other.m_nBulkAddVertSpace = 16;
    other.m_nBulkAddDevicesPerColumn = 8;
    CConfigPrefFileP4& file = m_sheet.m_pageFile;
    file.m_strDefaultBsdlDir = "/bsdl";
    file.m_strDefaultScanDir = "/scan";
    file.m_strStartupScnFile = "/scan/start.scn";
    file.m_bUseStartupScnFile = 1;
    CConfigPrefWindowP5& window = m_sheet.m_pageWindow;
    window.m_nCurrentX = 10;
    window.m_nCurrentY = 20;
    window.m_nCurrentWidth = 800;
    window.m_nCurrentHeight = 600;
    window.m_nDefaultWindowX = window.m_nDefaultWindowY = 88;
    window.m_nDefaultWindowWidth = 768;
    window.m_nDefaultWindowHeight = 537;
  }
  // The script is registered under the sheet caption before DoModal, because DoModal runs it while
  // the sheet is modal; the result is IDOK or IDCANCEL depending on which button the script
  // pressed.
  int Run(std::function<void(CPropertySheet&)> action) {
    m_ui.ExpectSheet("Configuration Preferences", std::move(action));
    return m_sheet.DoModal();
  }
  // A combo with no selection (GetCurSel below zero) yields an empty string and GetLBText is never
  // called with a negative index.
  static std::string SelectedRate(CConfigPrefOtherP3& page) {
    CComboBox combo = page.GetComboBox(CConfigPrefOtherP3::IDC_TCK_RATE);
    return combo.GetCurSel() < 0 ? "" : combo.GetLBText(combo.GetCurSel());
  }

  // Declared before m_sheet, so it is constructed first and destroyed last.
  CScriptedUi m_ui;
  CConfigPreferences m_sheet;
};

TEST_F(ConfigPreferences, FourPagesInTabOrderEachWithItsLayout) {
  ASSERT_EQ(4, m_sheet.GetPageCount());
  const struct {
    int templateId;
    const char* caption;
  } pages[] = {{7120, "View and Options Menus"}, {7122, "Other"}, {7123, "File Options"},
               {7158, "Window Size/Position"}};
  // Each page's template id must agree three ways, in the table, in its layout and from
  // TemplateId(), and a page whose layout has no controls fails.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const DialogLayout& layout = m_sheet.GetPage(i)->GetLayout();
    EXPECT_EQ(pages[i].templateId, layout.templateId);
    EXPECT_EQ(pages[i].caption, layout.title);
    EXPECT_EQ(pages[i].templateId, m_sheet.GetPage(i)->TemplateId());
    EXPECT_FALSE(layout.controls.empty());
  }
  EXPECT_EQ("Configuration Preferences", m_sheet.Caption());
}

TEST_F(ConfigPreferences, ViewPageTicksItsBoxesAndFlipsThemOnClicks) {
  EXPECT_EQ(IDOK, Run([](CPropertySheet& s) {
    auto& page = static_cast<CConfigPrefViewMenuP1&>(*s.GetPage(0));
    EXPECT_EQ(1, page.IsDlgButtonChecked(CConfigPrefViewMenuP1::IDC_SHOW_TOOLBAR));
    EXPECT_EQ(0, page.IsDlgButtonChecked(CConfigPrefViewMenuP1::IDC_SHOW_LINES));
    EXPECT_EQ(1, page.IsDlgButtonChecked(CConfigPrefViewMenuP1::IDC_GRID_8));
    // Clicks toggle the two check boxes, and clicking the 4 grid button clears the 8 button
    // because they form one group.
    page.UserClick(CConfigPrefViewMenuP1::IDC_SHOW_LINES);
    page.UserClick(CConfigPrefViewMenuP1::IDC_HIGHLIGHT_EXTEST);
    page.UserClick(CConfigPrefViewMenuP1::IDC_GRID_4);
    EXPECT_EQ(1, page.IsDlgButtonChecked(CConfigPrefViewMenuP1::IDC_SHOW_LINES));
    EXPECT_EQ(0, page.IsDlgButtonChecked(CConfigPrefViewMenuP1::IDC_GRID_8));
    EXPECT_TRUE(s.PressOK());
  }));
  // After OK the page writes back lines on, extest highlight off (it started at 1), and grid size
  // 4 taken from the ticked button.
  EXPECT_EQ(1, m_sheet.m_pageViewMenu.m_bShowLines);
  EXPECT_EQ(0, m_sheet.m_pageViewMenu.m_bHighlightDevicesInExtest);
  EXPECT_EQ(4, m_sheet.m_pageViewMenu.m_nGridSize);
}

TEST_F(ConfigPreferences, GridOfNoButtonTicksNoneAndIsKept) {
  m_sheet.m_pageViewMenu.m_nGridSize = 2;  // 4 Pixels at zoom 1, from the View menu
  EXPECT_EQ(IDOK, Run([](CPropertySheet& s) {
    // Size 2 matches none of the 1, 4, 8 and 16 buttons, so none is ticked, and OK must keep 2
    // rather than replace it with some button's size.
    for (int id : {CConfigPrefViewMenuP1::IDC_GRID_1, CConfigPrefViewMenuP1::IDC_GRID_4,
                   CConfigPrefViewMenuP1::IDC_GRID_8, CConfigPrefViewMenuP1::IDC_GRID_16})
      EXPECT_EQ(0, s.GetPage(0)->IsDlgButtonChecked(id)) << id;
    EXPECT_TRUE(s.PressOK());
  }));
  EXPECT_EQ(2, m_sheet.m_pageViewMenu.m_nGridSize);
}

TEST_F(ConfigPreferences, PodButtonsRefillTheRatesAtTheFourthEntry) {
  EXPECT_EQ(IDOK, Run([](CPropertySheet& s) {
    ASSERT_TRUE(s.SetActivePage(1));
    auto& page = static_cast<CConfigPrefOtherP3&>(*s.GetPage(1));
    // Pod 48 ticks the USB button, and speed 1 shows "6 MHz TCK".
    EXPECT_EQ(1, page.IsDlgButtonChecked(CConfigPrefOtherP3::IDC_POD_USB));
    EXPECT_EQ("6 MHz TCK", SelectedRate(page));
    EXPECT_EQ(1, page.IsDlgButtonChecked(CConfigPrefOtherP3::IDC_ZOOM_2X));
    // Clicking USB2 refills the list, whose first entry is now "24 MHz TCK", and selects its
    // fourth entry, speed 4, which there reads "6 MHz TCK".
    page.UserClick(CConfigPrefOtherP3::IDC_POD_USB2);
    EXPECT_EQ("6 MHz TCK", SelectedRate(page));
    EXPECT_EQ("24 MHz TCK", page.GetComboBox(CConfigPrefOtherP3::IDC_TCK_RATE).GetLBText(0));
    EXPECT_EQ(4, page.m_nDefaultPodSpeed);
    // Back on USB the fourth entry is selected again and reads "1.5 MHz TCK" in that pod's list.
    page.UserClick(CConfigPrefOtherP3::IDC_POD_USB);
    EXPECT_EQ("1.5 MHz TCK", SelectedRate(page));
    // Picking index 6 is expected to store speed 7, one above the index, and the 4X zoom click
    // clears the 2X radio.
    page.UserSelect(CConfigPrefOtherP3::IDC_TCK_RATE, 6);
    page.UserClick(CConfigPrefOtherP3::IDC_ZOOM_4X);
    EXPECT_EQ(0, page.IsDlgButtonChecked(CConfigPrefOtherP3::IDC_ZOOM_2X));
    EXPECT_TRUE(s.PressOK());
  }));
  // The pod is 48 again because the last pod click was USB, and zoom 4 comes from the 4X radio.
  EXPECT_EQ(48, m_sheet.m_pageOther.m_nDefaultPortPod);
  EXPECT_EQ(7, m_sheet.m_pageOther.m_nDefaultPodSpeed);
  EXPECT_EQ(4, m_sheet.m_pageOther.m_nZoom);
}

TEST_F(ConfigPreferences, PodTypeWithoutRatesOffersNone) {
  // Pod type 7 matches neither pod button, so neither is ticked, the rate list stays empty and
  // both it and its label are disabled; OK leaves speed 3 as it was.
  m_sheet.m_pageOther.m_nDefaultPortPod = 7;
  m_sheet.m_pageOther.m_nDefaultPodSpeed = 3;
  EXPECT_EQ(IDOK, Run([](CPropertySheet& s) {
    ASSERT_TRUE(s.SetActivePage(1));
    CDialog& page = *s.GetPage(1);
    EXPECT_EQ(0, page.IsDlgButtonChecked(CConfigPrefOtherP3::IDC_POD_USB));
    EXPECT_EQ(0, page.IsDlgButtonChecked(CConfigPrefOtherP3::IDC_POD_USB2));
    EXPECT_EQ(0, page.GetComboBox(CConfigPrefOtherP3::IDC_TCK_RATE).GetCount());
    EXPECT_FALSE(page.GetDlgItem(CConfigPrefOtherP3::IDC_TCK_RATE)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(CConfigPrefOtherP3::IDC_TCK_LABEL)->IsWindowEnabled());
    EXPECT_TRUE(s.PressOK());
  }));
  EXPECT_EQ(3, m_sheet.m_pageOther.m_nDefaultPodSpeed);
}

TEST_F(ConfigPreferences, BulkValuesOutOfRangeKeepTheSheetOnTheirPage) {
  // Per row: the edit, the text typed, the range message.
  const struct {
    int id;
    const char* text;
    const char* message;
  } rows[] = {
      {CConfigPrefOtherP3::IDC_DEVICES_PER_COLUMN, "0", "Enter an integer between 1 and 1000."},
      {CConfigPrefOtherP3::IDC_HORIZ_SPACE, "1001", "Enter an integer between 0 and 1000."},
      {CConfigPrefOtherP3::IDC_VERT_SPACE, "-1", "Enter an integer between 0 and 1000."},
  };
  // Each row runs on a fresh local sheet so that one row's bad text never carries into the next,
  // while the fixture's backend m_ui serves all rows.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    CConfigPreferences sheet;
    sheet.m_pageOther.m_nBulkAddDevicesPerColumn = 8;
    m_ui.ExpectSheet("Configuration Preferences", [&](CPropertySheet& s) {
      ASSERT_TRUE(s.SetActivePage(1));
      // The message is queued before anything on the page can raise it.
      m_ui.ExpectMessageBox(r.message);
      s.GetPage(1)->UserEditText(r.id, r.text);
      // OK is refused: PressOK returns false, the sheet stays open on page 1, where the bad edit
      // lives, and Cancel then ends it with IDCANCEL.
      EXPECT_FALSE(s.PressOK());
      EXPECT_FALSE(s.IsEnded());
      EXPECT_EQ(1, s.GetActiveIndex());
      s.PressCancel();
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    m_ui.VerifyAllShown();
  }
}

TEST_F(ConfigPreferences, FoldersChangeOnlyThroughBrowse) {
  EXPECT_EQ(IDOK, Run([this](CPropertySheet& s) {
    // Folder answers are used in order: the BSDL browse gets "/new/bsdl", and the scan browse gets
    // an empty answer, which is a cancel.
    m_ui.ExpectFolder("/new/bsdl");
    m_ui.ExpectFolder("");  // cancelled
    ASSERT_TRUE(s.SetActivePage(2));
    CDialog& page = *s.GetPage(2);
    EXPECT_EQ("/scan", page.GetDlgItemText(CConfigPrefFileP4::IDC_SCAN_DIR));
    // Text typed into the SVF edit never reaches m_strDefaultSvfDir, which the fixture left empty
    // and which is still empty after OK.
    page.UserEditText(CConfigPrefFileP4::IDC_SVF_DIR, "/typed");
    page.UserClick(CConfigPrefFileP4::IDC_BROWSE_BSDL);
    EXPECT_EQ("/new/bsdl", page.GetDlgItemText(CConfigPrefFileP4::IDC_BSDL_DIR));
    page.UserClick(CConfigPrefFileP4::IDC_BROWSE_SCAN);
    // The cancelled browse leaves the scan folder edit at "/scan".
    EXPECT_EQ("/scan", page.GetDlgItemText(CConfigPrefFileP4::IDC_SCAN_DIR));
    EXPECT_TRUE(s.PressOK());
  }));
  EXPECT_EQ("/new/bsdl", m_sheet.m_pageFile.m_strDefaultBsdlDir);
  EXPECT_EQ("/scan", m_sheet.m_pageFile.m_strDefaultScanDir);
  EXPECT_EQ("", m_sheet.m_pageFile.m_strDefaultSvfDir);
}

TEST_F(ConfigPreferences, StartupFileFromTheDialogOrTypedAndKeptWhenCancelled) {
  EXPECT_EQ(IDOK, Run([this](CPropertySheet& s) {
    // The first file dialog is cancelled with an empty answer after checking how the page set it
    // up: its title, the initial folder taken from the default scan folder, its default extension,
    // and three filters with scan files first and all files last.
    m_ui.ExpectFileDialog("", [](CFileDialog& d) {
      EXPECT_EQ("Load Scan File", d.m_strTitle);
      EXPECT_EQ("/scan", d.m_strInitialDir);
      EXPECT_EQ("SCN", d.m_strDefExt);
      ASSERT_EQ(3u, d.Filters().size());
      EXPECT_EQ("Scan Files (*.scn)", d.Filters()[0].description);
      EXPECT_EQ("AllFiles (*.*)", d.Filters()[2].description);
    });
    m_ui.ExpectFileDialog("/scan/other.scn");
    ASSERT_TRUE(s.SetActivePage(2));
    CDialog& page = *s.GetPage(2);
    EXPECT_EQ(1, page.IsDlgButtonChecked(CConfigPrefFileP4::IDC_USE_STARTUP_FILE));
    page.UserClick(CConfigPrefFileP4::IDC_BROWSE_STARTUP);
    // A cancelled browse keeps both the existing path and the tick.
    EXPECT_EQ("/scan/start.scn", page.GetDlgItemText(CConfigPrefFileP4::IDC_STARTUP_FILE));
    EXPECT_EQ(1, page.IsDlgButtonChecked(CConfigPrefFileP4::IDC_USE_STARTUP_FILE));
    page.UserClick(CConfigPrefFileP4::IDC_BROWSE_STARTUP);
    EXPECT_EQ("/scan/other.scn", page.GetDlgItemText(CConfigPrefFileP4::IDC_STARTUP_FILE));
    // Unlike the folder edits, typed text here is taken, and clicking the tick box clears it, so
    // OK stores the typed path with the flag at 0.
    page.UserEditText(CConfigPrefFileP4::IDC_STARTUP_FILE, "/typed/board.scn");
    page.UserClick(CConfigPrefFileP4::IDC_USE_STARTUP_FILE);
    EXPECT_TRUE(s.PressOK());
  }));
  EXPECT_EQ("/typed/board.scn", m_sheet.m_pageFile.m_strStartupScnFile);
  EXPECT_EQ(0, m_sheet.m_pageFile.m_bUseStartupScnFile);
}

TEST_F(ConfigPreferences, SetAsDefaultTakesTheValuesOnScreen) {
  EXPECT_EQ(IDOK, Run([](CPropertySheet& s) {
    ASSERT_TRUE(s.SetActivePage(3));
    CDialog& page = *s.GetPage(3);
    // Only the width is typed. Set As Default copies all four current edits into the default
    // edits, so the height, X and Y come from the fixture's 600, 10 and 20.
    page.UserEditText(CConfigPrefWindowP5::IDC_CURRENT_WIDTH, "1024");
    page.UserClick(CConfigPrefWindowP5::IDC_SET_AS_DEFAULT);
    EXPECT_EQ("1024", page.GetDlgItemText(CConfigPrefWindowP5::IDC_DEFAULT_WIDTH));
    EXPECT_EQ("600", page.GetDlgItemText(CConfigPrefWindowP5::IDC_DEFAULT_HEIGHT));
    EXPECT_EQ("10", page.GetDlgItemText(CConfigPrefWindowP5::IDC_DEFAULT_X));
    EXPECT_EQ("20", page.GetDlgItemText(CConfigPrefWindowP5::IDC_DEFAULT_Y));
    EXPECT_TRUE(s.PressOK());
  }));
  const CConfigPrefWindowP5& w = m_sheet.m_pageWindow;
  // After OK both the current width and the default width hold the typed 1024.
  EXPECT_EQ(1024, w.m_nDefaultWindowWidth);
  EXPECT_EQ(1024, w.m_nCurrentWidth);
  EXPECT_EQ(600, w.m_nDefaultWindowHeight);
  EXPECT_EQ(10, w.m_nDefaultWindowX);
}

TEST_F(ConfigPreferences, SetAsDefaultRefusesAValueOutOfRange) {
  EXPECT_EQ(IDCANCEL, Run([this](CPropertySheet& s) {
    m_ui.ExpectMessageBox("Enter an integer between 0 and 10000.");
    ASSERT_TRUE(s.SetActivePage(3));
    CDialog& page = *s.GetPage(3);
    // 10001 is one above the 0 to 10000 range, so Set As Default shows the range message and
    // leaves the default height edit at the fixture's 537. Cancel then keeps the member unchanged
    // too.
    page.UserEditText(CConfigPrefWindowP5::IDC_CURRENT_HEIGHT, "10001");
    page.UserClick(CConfigPrefWindowP5::IDC_SET_AS_DEFAULT);
    EXPECT_EQ("537", page.GetDlgItemText(CConfigPrefWindowP5::IDC_DEFAULT_HEIGHT));
    s.PressCancel();
  }));
  EXPECT_EQ(537, m_sheet.m_pageWindow.m_nDefaultWindowHeight);
}

TEST_F(ConfigPreferences, HelpOfEachPageOpensItsTopic) {
  EXPECT_EQ(IDCANCEL, Run([](CPropertySheet& s) {
    // Each page is made active before its Help is clicked, as a user would reach it.
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(s.SetActivePage(i));
      s.GetPage(i)->Notify(IDHELP, BN_CLICKED);
    }
    s.PressCancel();
  }));
  // Only "help " lines count, in order. Each context is 0x20000 plus the page template id, so 7120
  // gives 0x21BD0 and 7158 gives 0x21BF6.
  std::vector<std::string> help;
  for (const std::string& line : m_ui.Log())
    if (line.starts_with("help ")) help.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"help 0x21BD0", "help 0x21BD2", "help 0x21BD3", "help 0x21BF6"}), help);
}

}  // namespace config_preferences_test
}  // namespace tavrin
