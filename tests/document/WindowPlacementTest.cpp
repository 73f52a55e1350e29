// Every way a size or a place reaches the main window (the configuration file at
// start, a scan file, OK in Configuration Preferences) keeps the window on the work
// area of its screen, and no file read for it changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/ConfigPreferences.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "devicedialogs/TempFolder.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "platform/TextFile.h"
#include "support/MinimalWorkFolder.h"
#include "support/ScriptedFrame.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace window_placement_test {

using test::CScriptedFrame;
using test::CScriptedUi;
using test::CTempFolder;

// A 1600 x 1200 screen with a 24-pixel panel along its top.
const CRect kWork{0, 24, 1600, 1200};
const CRect kBefore{30, 40, 830, 640};

enum Source { kConfigFile = 1, kScanFile = 2, kPreferences = 4 };

struct Case {
  const char* name;
  const char* values[4];  // x, y, width, height as the user wrote them
  int sources;            // those that take these values: the page's range is 0..10000,
                          // and the configuration file ignores a negative number
  CRect expected;
};

const Case kCases[] = {
    {"fits", {"100", "80", "700", "500"}, kConfigFile | kScanFile | kPreferences, CRect{100, 80, 800, 580}},
    {"zero size", {"0", "24", "0", "0"}, kConfigFile | kScanFile | kPreferences, CRect{0, 24, 0, 24}},
    {"the work area", {"0", "24", "1600", "1176"}, kConfigFile | kScanFile | kPreferences, kWork},
    {"10000 square", {"0", "0", "10000", "10000"}, kConfigFile | kScanFile | kPreferences, kWork},
    {"past the far edges", {"9000", "1190", "800", "600"}, kConfigFile | kScanFile | kPreferences,
     CRect{800, 600, 1600, 1200}},
    {"past any int", {"50", "60", "99999999999", "99999999999"}, kConfigFile | kScanFile, kWork},
    {"largest place", {"2147483647", "2147483647", "800", "600"}, kConfigFile | kScanFile,
     CRect{800, 600, 1600, 1200}},
    {"negative edges", {"-2147483648", "-5", "800", "-5"}, kScanFile, CRect{0, 24, 800, 24}},
};

class WindowPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::WriteMinimalTables(m_dir.Path()));
    m_host.m_rcWork = kWork;
    m_doc = std::make_unique<CZelvorDoc>(m_dir.Path());
    m_doc->m_pMainFrame = &m_frame;
    m_frame.SetDocument(m_doc.get());
  }

  // The window's one move after the source applied the case's values, and the
  // file that gave them, unchanged.
  CRect Apply(Source source, const Case& c) {
    m_host.m_rcWindow = kBefore;
    m_host.m_moves.clear();
    std::string strFile, strText;
    if (source == kConfigFile) {
      strFile = m_doc->ConfigFilePath();
      strText = std::string("<DefaultWindowX> ") + c.values[0] + "\r\n<DefaultWindowY> " + c.values[1] +
                "\r\n<DefaultWindowWidth> " + c.values[2] + "\r\n<DefaultWindowHeight> " + c.values[3] + "\r\n";
      EXPECT_TRUE(WriteWholeFile(strFile, strText));
      CREATESTRUCT cs;
      m_frame.PreCreateWindow(cs, m_dir.Path());
      m_frame.ApplyCreatePlacement(cs);
    } else if (source == kScanFile) {
      strFile = m_dir.Path() + "placed.scn";
      std::string strEmpty = WriteScanFileText(*m_doc);
      // Lines 5 to 8 hold the window's x, y, width and height.
      size_t at = 0;
      for (int line = 0; line < 4; ++line) at = strEmpty.find("\r\n", at) + 2;
      size_t end = at;
      for (int line = 0; line < 4; ++line) end = strEmpty.find("\r\n", end) + 2;
      strText = strEmpty.substr(0, at);
      for (const char* value : c.values) strText += std::string(value) + "\r\n";
      strText += strEmpty.substr(end);
      EXPECT_TRUE(WriteWholeFile(strFile, strText));
      CCommandRouter router(CommandTargets{&m_frame, m_doc.get(), nullptr});
      m_ui.ExpectFileDialog(strFile);
      EXPECT_TRUE(router.Execute(ID_FILE_OPEN));
    } else {
      m_ui.ExpectSheet(CConfigPreferences::kCaption, [&c](CPropertySheet& s) {
        auto& sheet = static_cast<CConfigPreferences&>(s);
        ASSERT_TRUE(sheet.SetActivePage(3));
        const int ids[] = {CConfigPrefWindowP5::IDC_CURRENT_X, CConfigPrefWindowP5::IDC_CURRENT_Y,
                           CConfigPrefWindowP5::IDC_CURRENT_WIDTH, CConfigPrefWindowP5::IDC_CURRENT_HEIGHT};
        for (int i = 0; i < 4; ++i) sheet.m_pageWindow.UserEditText(ids[i], c.values[i]);
        EXPECT_TRUE(s.PressOK());
      });
      const CRect& rc = m_host.m_rcWindow;
      m_doc->OnConfigPreferences(rc.left, rc.top, rc.right, rc.bottom);
      // The current values move the window; the defaults stay the user's.
      EXPECT_EQ(768, m_doc->m_nDefaultWindowWidth);
      EXPECT_EQ(537, m_doc->m_nDefaultWindowHeight);
    }
    m_ui.VerifyAllShown();
    if (!strFile.empty()) {
      std::string strAfter;
      EXPECT_TRUE(ReadWholeFile(strFile, strAfter, 1u << 20));
      EXPECT_EQ(strText, strAfter);
    }
    EXPECT_EQ(1u, m_host.m_moves.size());
    return m_host.m_moves.empty() ? CRect{} : m_host.m_moves.back().rc;
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  CScriptedFrame m_host;
  CMainFrame m_frame{&m_host};
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(WindowPlacement, EverySourceKeepsTheWindowOnItsScreen) {
  for (const Case& c : kCases) {
    for (Source source : {kConfigFile, kScanFile, kPreferences}) {
      if (!(c.sources & source)) continue;
      SCOPED_TRACE(std::string(c.name) + ", source " + std::to_string(source));
      const CRect rc = Apply(source, c);
      EXPECT_EQ(c.expected, rc);
      EXPECT_TRUE(rc.left >= kWork.left && rc.top >= kWork.top && rc.right <= kWork.right &&
                  rc.bottom <= kWork.bottom);
    }
  }
}

TEST(MainFramePlacement, FitsTheWorkAreaOfTheScreenHoldingTheCentre) {
  CScriptedFrame host;
  host.m_rcWork = CRect{1600, 0, 2880, 1024};
  CMainFrame frame(&host);
  // Asked across two screens, the centre picks the right one.
  frame.SetWindowPlacement(1200, 100, 1000, 400);
  EXPECT_EQ((CPoint{1700, 300}), host.m_ptWorkAsked);
  ASSERT_EQ(1u, host.m_moves.size());
  EXPECT_EQ((CRect{1600, 100, 2600, 500}), host.m_moves[0].rc);

  // The window system framed a window that fitted: it moves back, not smaller.
  host.m_moves.clear();
  host.m_rcWindow = CRect{1700, 10, 2880, 1044};
  frame.KeepWindowOnScreen();
  ASSERT_EQ(1u, host.m_moves.size());
  EXPECT_EQ((CRect{1700, 0, 2880, 1024}), host.m_moves[0].rc);
  host.m_moves.clear();
  frame.KeepWindowOnScreen();
  EXPECT_TRUE(host.m_moves.empty());
}

}  // namespace window_placement_test
}  // namespace tavrin
