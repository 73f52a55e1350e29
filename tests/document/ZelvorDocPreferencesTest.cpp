/*
 * Drives the preferences property sheet through OnConfigPreferences. The fixture writes minimal
 * tables into a temporary folder, reads the configuration, and attaches a main frame over a
 * scripted host window at (10,20)-(810,620). It also adds one LED at (100,37). Each test scripts
 * the sheet in Run and then checks the document's fields, the window moves the host recorded and
 * the lines of the configuration file. Cancel must leave everything untouched and write no file,
 * while OK applies every page, moves the window and writes the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ConfigPreferences.h"
#include "app/MainFrame.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanLED.h"
#include "platform/TextFile.h"
#include "support/MinimalWorkFolder.h"
#include "support/ScriptedFrame.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_preferences_test {

using test::CScriptedFrame;
using test::CScriptedUi;
using test::CTempFolder;

// A document in a folder of its own, with the main frame of the tests and one LED.
class ZelvorDocPreferences : public ::testing::Test {
 protected:
  // Order matters: the tables must exist before ReadConfigFile, and the frame and document are
  // linked both ways before any command runs.
  void SetUp() override {
    ASSERT_TRUE(test::WriteMinimalTables(m_dir.Path()));
    m_doc = std::make_unique<CZelvorDoc>(m_dir.Path());
    m_doc->ReadConfigFile();
    m_doc->m_pMainFrame = &m_frame;
    m_frame.SetDocument(m_doc.get());
    m_doc->m_listLeds.push_back(std::make_unique<CScanLED>());
    // The zoom tests scale this position. Going from zoom 2 to 4 turns (100,37) into (200,74).
    m_doc->m_listLeds.back()->m_nX = 100;
    m_doc->m_listLeds.back()->m_nY = 37;
  }
  // Runs the command with the main window where the scripted frame has it.
  void Run(std::function<void(CConfigPreferences&)> action) {
    // Scripts the sheet before running the command, because the command opens it. The host's
    // window edges are passed as left, top, right and bottom.
    m_ui.ExpectSheet(CConfigPreferences::kCaption,
                     [action](CPropertySheet& s) { action(static_cast<CConfigPreferences&>(s)); });
    const CRect& rc = m_host.m_rcWindow;
    m_doc->OnConfigPreferences(rc.left, rc.top, rc.right, rc.bottom);
  }
  // A failed read leaves the text empty, so ConfigHas simply returns false.
  std::string ConfigText() const {
    std::string text;
    ReadWholeFile(m_doc->ConfigFilePath(), text, 16u << 20);
    return text;
  }
  // Requiring the trailing CRLF keeps "<Zoom> 4" from matching a line such as "<Zoom> 40".
  bool ConfigHas(const std::string& line) const { return ConfigText().find(line + "\r\n") != std::string::npos; }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  // 800 wide and 600 high: the window page shows 10, 20, 800 and 600.
  CScriptedFrame m_host{CRect{10, 20, 810, 620}};
  // Declared after m_host so the host already exists when the frame is constructed with its
  // address.
  CMainFrame m_frame{&m_host};
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocPreferences, PagesShowTheSettingsAndTheWindow) {
  m_doc->m_nGridSize = 16;
  m_doc->m_bShowLines = 0;
  m_doc->m_nDefaultPortPod = 32;
  m_doc->m_nDefaultPodSpeed = 2;
  m_doc->m_strStartupScnFile = "/boards/a.scn";
  Run([this](CConfigPreferences& s) {
    EXPECT_EQ(0, s.m_pageViewMenu.m_bShowLines);
    EXPECT_EQ(1, s.m_pageViewMenu.IsDlgButtonChecked(CConfigPrefViewMenuP1::IDC_GRID_16));
    EXPECT_EQ(0, s.m_pageViewMenu.IsDlgButtonChecked(CConfigPrefViewMenuP1::IDC_SHOW_LINES));
    // Page indexes used in these tests: 1 is Other, 2 is File and 3 is Window.
    ASSERT_TRUE(s.SetActivePage(1));
    EXPECT_EQ("12 MHz TCK", s.m_pageOther.GetComboBox(CConfigPrefOtherP3::IDC_TCK_RATE).GetLBText(
                                s.m_pageOther.GetComboBox(CConfigPrefOtherP3::IDC_TCK_RATE).GetCurSel()));
    EXPECT_EQ("8", s.m_pageOther.GetDlgItemText(CConfigPrefOtherP3::IDC_DEVICES_PER_COLUMN));
    EXPECT_EQ(m_dir.Path(), s.m_pageOther.m_strWorkDir);
    EXPECT_EQ(0, s.m_pageOther.m_nPodPosition);
    ASSERT_TRUE(s.SetActivePage(2));
    EXPECT_EQ("/boards/a.scn", s.m_pageFile.GetDlgItemText(CConfigPrefFileP4::IDC_STARTUP_FILE));
    ASSERT_TRUE(s.SetActivePage(3));
    CConfigPrefWindowP5& w = s.m_pageWindow;
    // Width and height come from the rectangle: 810 - 10 = 800 and 620 - 20 = 600.
    EXPECT_EQ("10", w.GetDlgItemText(CConfigPrefWindowP5::IDC_CURRENT_X));
    EXPECT_EQ("20", w.GetDlgItemText(CConfigPrefWindowP5::IDC_CURRENT_Y));
    EXPECT_EQ("800", w.GetDlgItemText(CConfigPrefWindowP5::IDC_CURRENT_WIDTH));
    EXPECT_EQ("600", w.GetDlgItemText(CConfigPrefWindowP5::IDC_CURRENT_HEIGHT));
    EXPECT_EQ("768", w.GetDlgItemText(CConfigPrefWindowP5::IDC_DEFAULT_WIDTH));
    s.PressCancel();
  });
}

// A frame edge the window system still puts above or left of the screen shows as
// 0, so that OK passes the page's own range check without a field typed in, and
// OK brings the window back to what the page showed.
TEST_F(ZelvorDocPreferences, WindowEdgeOffTheScreenShowsAsZero) {
  // The top-left corner is off the screen at (-1,-20). The page shows 0 for both, and OK moves the
  // window to (0,0,800,600), keeping 800 by 600.
  m_host.m_rcWindow = CRect{-1, -20, 799, 580};
  Run([](CConfigPreferences& s) {
    ASSERT_TRUE(s.SetActivePage(3));
    CConfigPrefWindowP5& w = s.m_pageWindow;
    EXPECT_EQ("0", w.GetDlgItemText(CConfigPrefWindowP5::IDC_CURRENT_X));
    EXPECT_EQ("0", w.GetDlgItemText(CConfigPrefWindowP5::IDC_CURRENT_Y));
    EXPECT_EQ("800", w.GetDlgItemText(CConfigPrefWindowP5::IDC_CURRENT_WIDTH));
    EXPECT_EQ("600", w.GetDlgItemText(CConfigPrefWindowP5::IDC_CURRENT_HEIGHT));
    EXPECT_TRUE(s.PressOK());
  });
  ASSERT_EQ(1u, m_host.m_moves.size());
  EXPECT_EQ((CRect{0, 0, 800, 600}), m_host.m_moves[0].rc);
  // OK writes the file even though no field was typed.
  EXPECT_TRUE(std::filesystem::exists(m_doc->ConfigFilePath()));
}

// The clicks change only the pages. The document keeps the values it held after SetUp, and the
// host records no move.
TEST_F(ZelvorDocPreferences, CancelChangesNothingAndWritesNothing) {
  Run([](CConfigPreferences& s) {
    s.m_pageViewMenu.UserClick(CConfigPrefViewMenuP1::IDC_SHOW_LEDS);
    s.m_pageViewMenu.UserClick(CConfigPrefViewMenuP1::IDC_GRID_1);
    ASSERT_TRUE(s.SetActivePage(1));
    s.m_pageOther.UserClick(CConfigPrefOtherP3::IDC_ZOOM_4X);
    s.PressCancel();
  });
  EXPECT_EQ(1, m_doc->m_bShowLeds);
  EXPECT_EQ(8, m_doc->m_nGridSize);
  EXPECT_EQ(2, m_doc->m_nZoom);
  EXPECT_EQ(100, m_doc->m_listLeds.front()->m_nX);
  EXPECT_FALSE(std::filesystem::exists(m_doc->ConfigFilePath()));
  EXPECT_TRUE(m_host.m_moves.empty());
}

TEST_F(ZelvorDocPreferences, OkAppliesEveryPageThenWritesTheFile) {
  Run([](CConfigPreferences& s) {
    s.m_pageViewMenu.UserClick(CConfigPrefViewMenuP1::IDC_SHOW_TOOLBAR);
    s.m_pageViewMenu.UserClick(CConfigPrefViewMenuP1::IDC_SWITCH_SCAN_WARNING);
    s.m_pageViewMenu.UserClick(CConfigPrefViewMenuP1::IDC_GRID_1);
    ASSERT_TRUE(s.SetActivePage(1));
    s.m_pageOther.UserClick(CConfigPrefOtherP3::IDC_POD_USB2);
    s.m_pageOther.UserSelect(CConfigPrefOtherP3::IDC_TCK_RATE, 1);
    s.m_pageOther.UserClick(CConfigPrefOtherP3::IDC_ZOOM_4X);
    s.m_pageOther.UserEditText(CConfigPrefOtherP3::IDC_HORIZ_SPACE, "5");
    ASSERT_TRUE(s.SetActivePage(3));
    s.m_pageWindow.UserEditText(CConfigPrefWindowP5::IDC_CURRENT_X, "100");
    s.m_pageWindow.UserEditText(CConfigPrefWindowP5::IDC_DEFAULT_Y, "44");
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_EQ(0, m_doc->m_bShowMainToolbar);
  EXPECT_EQ(0, m_frame.IsToolbarShown());
  EXPECT_EQ(0, m_doc->m_bShowSwitchScanWarning);
  EXPECT_EQ(5, m_doc->m_nBulkAddHorizSpace);
  EXPECT_EQ(44, m_doc->m_nDefaultWindowY);
  // No port on the canvas: the new pod defaults are the port choice too.
  EXPECT_EQ(32, m_doc->m_nDefaultPortPod);
  EXPECT_EQ(2, m_doc->m_nDefaultPodSpeed);
  EXPECT_EQ(32, m_doc->m_nPortPod);
  EXPECT_EQ(2, m_doc->m_nPodSpeed);
  // Rescaled once, from the zoom before the sheet.
  EXPECT_EQ(4, m_doc->m_nZoom);
  EXPECT_EQ(2, m_doc->m_nPrevZoom);
  // Scaling by the new zoom over the old one: 100 * 4 / 2 = 200 and 37 * 4 / 2 = 74.
  EXPECT_EQ(200, m_doc->m_listLeds.front()->m_nX);
  EXPECT_EQ(74, m_doc->m_listLeds.front()->m_nY);
  EXPECT_EQ(1, m_doc->m_nGridSize);
  ASSERT_EQ(1u, m_host.m_moves.size());
  // Only the left edge changed, from 10 to 100, so the 800 width gives a right edge of 900.
  EXPECT_EQ((CScriptedFrame::Move{CRect{100, 20, 900, 620}, true}), m_host.m_moves[0]);
  // Written last, with the zoom and its spacing as the zoom command left them.
  for (const char* line : {"<GridSize> 1", "<ShowMainToolbar> 0", "<ShowSwitchScanWarning> 0", "<Zoom> 4",
                           "<PrevZoom> 2", "<Space> 80", "<BulkAddHorizSpace> 5", "<DefaultPortPod> 32",
                           "<DefaultPodSpeed> 2", "<DefaultWindowY> 44"})
    EXPECT_TRUE(ConfigHas(line)) << line;
}

TEST_F(ZelvorDocPreferences, NewGridSnapsOnceAndScalesWithANewZoom) {
  m_doc->m_listLeds.front()->m_nX = 39;
  Run([](CConfigPreferences& s) {
    s.m_pageViewMenu.UserClick(CConfigPrefViewMenuP1::IDC_GRID_16);
    ASSERT_TRUE(s.SetActivePage(1));
    s.m_pageOther.UserClick(CConfigPrefOtherP3::IDC_ZOOM_1X);
    EXPECT_TRUE(s.PressOK());
  });
  // Snapped to 16 at zoom 2, then halved with its grid.
  EXPECT_EQ(16, m_doc->m_listLeds.front()->m_nX);
  EXPECT_EQ(8, m_doc->m_nGridSize);
  EXPECT_EQ(8, m_doc->m_listLeds.front()->m_nGrid);
  EXPECT_TRUE(ConfigHas("<GridSize> 8"));
  EXPECT_TRUE(ConfigHas("<Zoom> 1"));
}

TEST_F(ZelvorDocPreferences, AnExistingPortKeepsItsChoiceWhileTheDefaultsChange) {
  // With a port defined, the USB2 click changes only the defaults, to 32 and 4. The port's own 48
  // and 6 stay.
  m_doc->m_bPortDefined = 1;
  m_doc->m_nPortPod = 48;
  m_doc->m_nPodSpeed = 6;
  Run([](CConfigPreferences& s) {
    ASSERT_TRUE(s.SetActivePage(1));
    s.m_pageOther.UserClick(CConfigPrefOtherP3::IDC_POD_USB2);
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_EQ(48, m_doc->m_nPortPod);
  EXPECT_EQ(6, m_doc->m_nPodSpeed);
  EXPECT_EQ(32, m_doc->m_nDefaultPortPod);
  EXPECT_EQ(4, m_doc->m_nDefaultPodSpeed);
  EXPECT_TRUE(ConfigHas("<DefaultPortPod> 32"));
  EXPECT_TRUE(ConfigHas("<DefaultPodSpeed> 4"));
}

TEST_F(ZelvorDocPreferences, OnlyAChosenScanFolderReplacesTheDefault) {
  m_doc->m_strDefaultScanDir = "/default/";
  m_doc->m_strLastScanDir = "/last/";
  Run([](CConfigPreferences& s) {
    ASSERT_TRUE(s.SetActivePage(2));
    // The field shows the last folder, but OK without browsing leaves the default folder
    // unchanged.
    EXPECT_EQ("/last/", s.m_pageFile.GetDlgItemText(CConfigPrefFileP4::IDC_SCAN_DIR));
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_EQ("/default/", m_doc->m_strDefaultScanDir);
  EXPECT_TRUE(ConfigHas("<DefaultScanDir> /default/"));

  Run([this](CConfigPreferences& s) {
    ASSERT_TRUE(s.SetActivePage(2));
    // Scripted before the browse click, which opens the folder dialog that answers "/chosen".
    m_ui.ExpectFolder("/chosen");
    s.m_pageFile.UserClick(CConfigPrefFileP4::IDC_BROWSE_SCAN);
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_EQ("/chosen", m_doc->m_strDefaultScanDir);
  EXPECT_TRUE(ConfigHas("<DefaultScanDir> /chosen"));
}

TEST_F(ZelvorDocPreferences, UnwritableFileIsReportedAndTheSettingsStay) {
  // Removing this folder makes writing the configuration file fail. OK still returns true, the
  // error is shown, and the clicked line setting stays applied as 0.
  std::filesystem::remove_all(m_dir.Path() + "PinFiles");
  Run([this](CConfigPreferences& s) {
    s.m_pageViewMenu.UserClick(CConfigPrefViewMenuP1::IDC_SHOW_LINES);
    m_ui.ExpectMessageBox(
        "There was an error creating Configuration file.\nContact vendor for help.\nThe folder does not exist.");
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_EQ(0, m_doc->m_bShowLines);
}

}  // namespace zelvor_doc_preferences_test
}  // namespace tavrin
