// Every way a size or a place reaches the main window (the configuration file and
// the start-up scan file at start, File > Open, OK in Configuration Preferences)
// puts the window's frame on the work area of its screen, exactly where a fitting
// one asks, under a window manager that frames the window only once it shows;
// and no file read for it changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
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
#include "support/ScriptedWindowManager.h"

namespace tavrin {
namespace window_placement_test {

using test::CScriptedFrame;
using test::CScriptedUi;
using test::CScriptedWindowManager;
using test::CTempFolder;

// A 1600 x 1200 screen with a 24-pixel panel along its top.
const CRect kScreen{0, 0, 1600, 1200};
const CRect kWork{0, 24, 1600, 1200};
// The least frame: the least inside with the frame around it.
constexpr int kMinWidth = 70, kMinHeight = 164;

enum Source { kConfigFile = 1, kStartupFile = 2, kScanFile = 4, kPreferences = 8 };

// The state the window manager keeps the window in when a later source comes, and
// the manager's doing that puts it there once it has framed the window.
struct State {
  const char* name;
  void (*enter)(CScriptedWindowManager& wm);
};
const State kNormalState{"normal", [](CScriptedWindowManager&) {}};
const State kStates[] = {
    kNormalState,
    {"maximized", [](CScriptedWindowManager& wm) { wm.Maximize(); }},
    {"maximized vertically", [](CScriptedWindowManager& wm) { wm.Maximize(CScriptedWindowManager::kVertically); }},
    {"maximized horizontally",
     [](CScriptedWindowManager& wm) { wm.Maximize(CScriptedWindowManager::kHorizontally); }},
    {"full screen", [](CScriptedWindowManager& wm) { wm.FullScreen(); }},
    // The manager would take no move of a shaded window.
    {"shaded", [](CScriptedWindowManager& wm) { wm.Shade(); }},
    {"minimized", [](CScriptedWindowManager& wm) { wm.Minimize(); }},
};
constexpr int kFiles = kConfigFile | kStartupFile | kScanFile;
constexpr int kAll = kFiles | kPreferences;

struct Case {
  const char* name;
  const char* values[4];  // x, y, width, height as the user wrote them
  int sources;            // those that take these values: the page's range is 0..10000,
                          // and the configuration file ignores a negative number
  CRect expected;         // the frame
};

const Case kCases[] = {
    {"fits", {"100", "80", "700", "500"}, kAll, CRect{100, 80, 800, 580}},
    {"the work area", {"0", "24", "1600", "1176"}, kAll, kWork},
    {"10000 square", {"0", "0", "10000", "10000"}, kAll, kWork},
    {"past the far edges", {"9000", "1190", "800", "600"}, kAll, CRect{800, 600, 1600, 1200}},
    {"past any int", {"50", "60", "99999999999", "99999999999"}, kFiles, kWork},
    {"largest place", {"2147483647", "2147483647", "800", "600"}, kFiles, CRect{800, 600, 1600, 1200}},
    {"negative edges", {"-2147483648", "-5", "800", "-5"}, kStartupFile | kScanFile,
     CRect{0, 24, 800, 24 + kMinHeight}},
    {"zero size", {"0", "0", "0", "0"}, kAll, CRect{0, 24, kMinWidth, 24 + kMinHeight}},
    {"below the least size", {"0", "0", "50", "50"}, kAll, CRect{0, 24, kMinWidth, 24 + kMinHeight}},
    {"a pixel at the far corner", {"1599", "1199", "1", "1"}, kAll,
     CRect{1600 - kMinWidth, 1200 - kMinHeight, 1600, 1200}},
};

// The main window as the program starts it: the frame's code on a scripted
// window manager, the document reaching it, the configured placement applied
// and the window shown, not yet framed.
struct CStartedWindow {
  explicit CStartedWindow(const std::string& strWorkDir) : doc(strWorkDir) {
    wm.SetFrame(&frame);
    doc.m_pMainFrame = &frame;
    frame.SetDocument(&doc);
  }
  void Start(const std::string& strWorkDir) {
    CREATESTRUCT cs;
    frame.PreCreateWindow(cs, strWorkDir);
    frame.ApplyCreatePlacement(cs);
    wm.Show();
  }

  CScriptedWindowManager wm{kWork, CRect{0, 0, 1024, 720}, kScreen};
  CMainFrame frame{&wm};
  CZelvorDoc doc;
};

class WindowPlacement : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::WriteMinimalTables(m_dir.Path())); }

  // A scan file holding the case's values in lines 5 to 8, the window's x, y,
  // width and height.
  std::string ScanFileText(const Case& c) {
    CZelvorDoc doc(m_dir.Path());
    const std::string strEmpty = WriteScanFileText(doc);
    size_t at = 0;
    for (int line = 0; line < 4; ++line) at = strEmpty.find("\r\n", at) + 2;
    size_t end = at;
    for (int line = 0; line < 4; ++line) end = strEmpty.find("\r\n", end) + 2;
    std::string strText = strEmpty.substr(0, at);
    for (const char* value : c.values) strText += std::string(value) + "\r\n";
    return strText + strEmpty.substr(end);
  }

  // The Preferences sheet, OK pressed on its Window Size/Position page, with
  // values typed in place of what the page shows, when given.
  void ExpectPreferences(const char* const* values) {
    m_ui.ExpectSheet(CConfigPreferences::kCaption, [values](CPropertySheet& s) {
      auto& sheet = static_cast<CConfigPreferences&>(s);
      ASSERT_TRUE(sheet.SetActivePage(3));
      const int ids[] = {CConfigPrefWindowP5::IDC_CURRENT_X, CConfigPrefWindowP5::IDC_CURRENT_Y,
                         CConfigPrefWindowP5::IDC_CURRENT_WIDTH, CConfigPrefWindowP5::IDC_CURRENT_HEIGHT};
      if (values)
        for (int i = 0; i < 4; ++i) sheet.m_pageWindow.UserEditText(ids[i], values[i]);
      EXPECT_TRUE(s.PressOK());
    });
  }

  // Starts the program as the main window does, the source giving the case's
  // values at its moment (the later ones while the window is in state), and
  // returns the frame the window ends with.
  CRect Apply(Source source, const Case& c, const State& state) {
    CStartedWindow window(m_dir.Path());
    auto& [wm, frame, doc] = window;

    const std::string strConfig = doc.ConfigFilePath();
    std::string strFile = m_dir.Path() + "placed.scn";
    std::string strText = ScanFileText(c);
    EXPECT_TRUE(WriteWholeFile(strFile, strText));
    if (source == kConfigFile) {
      strFile = strConfig;
      strText = std::string("<DefaultWindowX> ") + c.values[0] + "\r\n<DefaultWindowY> " + c.values[1] +
                "\r\n<DefaultWindowWidth> " + c.values[2] + "\r\n<DefaultWindowHeight> " + c.values[3] + "\r\n";
      EXPECT_TRUE(WriteWholeFile(strFile, strText));
    } else {
      std::filesystem::remove(strConfig);
    }
    window.Start(m_dir.Path());
    // The canvas's first showing opens the start-up file, before the window
    // manager has framed the window.
    if (source == kStartupFile) {
      doc.m_strStartupScnFile = strFile;
      doc.m_bUseStartupScnFile = 1;
      DoFileOpen(doc, strFile);
    }
    wm.FrameWindow();
    state.enter(wm);

    const int nAsked = wm.m_nRequests;
    const FrameState stateBefore = wm.GetFrameState();
    const CRect rcBefore = wm.Frame();
    // Values typed as the page shows them leave a window in any state but the
    // normal one as it is.
    bool bKept = false;
    if (source == kScanFile) {
      CCommandRouter router(CommandTargets{&frame, &doc, nullptr});
      m_ui.ExpectFileDialog(strFile);
      EXPECT_TRUE(router.Execute(ID_FILE_OPEN));
    } else if (source == kPreferences) {
      strFile.clear();
      ExpectPreferences(c.values);
      bKept = stateBefore != FrameState::kNormal && std::to_string(rcBefore.left) == c.values[0] &&
              std::to_string(rcBefore.top) == c.values[1] && std::to_string(rcBefore.Width()) == c.values[2] &&
              std::to_string(rcBefore.Height()) == c.values[3];
      doc.OnConfigPreferences(rcBefore.left, rcBefore.top, rcBefore.right, rcBefore.bottom);
      // The current values move the window; the defaults stay the user's.
      EXPECT_EQ(768, doc.m_nDefaultWindowWidth);
      EXPECT_EQ(537, doc.m_nDefaultWindowHeight);
    }
    wm.Pump();
    m_ui.VerifyAllShown();
    // Once the frame is known, a placement is one request, restoring the window
    // from any other state on the way.
    if (bKept) {
      EXPECT_EQ(nAsked, wm.m_nRequests);
      EXPECT_EQ(stateBefore, wm.GetFrameState());
      EXPECT_EQ(rcBefore, wm.Frame());
    } else {
      if (source == kScanFile || source == kPreferences) {
        EXPECT_EQ(nAsked + (stateBefore != FrameState::kNormal ? 2 : 1), wm.m_nRequests);
      }
      EXPECT_EQ(FrameState::kNormal, wm.GetFrameState());
    }
    if (!strFile.empty()) {
      std::string strAfter;
      EXPECT_TRUE(ReadWholeFile(strFile, strAfter, 1u << 20));
      EXPECT_EQ(strText, strAfter);
    }
    return wm.Frame();
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
};

TEST_F(WindowPlacement, EverySourcePutsTheFrameOnItsScreen) {
  for (const Case& c : kCases) {
    for (Source source : {kConfigFile, kStartupFile, kScanFile, kPreferences}) {
      if (!(c.sources & source)) continue;
      for (const State& state : kStates) {
        // The configuration and the start-up file come before anyone could maximize.
        if (state.name != kNormalState.name && !(source & (kScanFile | kPreferences))) continue;
        SCOPED_TRACE(std::string(c.name) + ", source " + std::to_string(source) + ", " + state.name);
        const CRect rc = Apply(source, c, state);
        EXPECT_EQ(c.expected, rc);
        EXPECT_TRUE(rc.left >= kWork.left && rc.top >= kWork.top && rc.right <= kWork.right &&
                    rc.bottom <= kWork.bottom);
      }
    }
  }
}

// OK in Configuration Preferences with the window values as the page shows them
// places a normal window there, which brings one partly off the screen or larger
// than it back onto it; a window in any other state is left in it and asked
// nothing, and Restore then gives back the frame it had before. The settings are
// written either way.
TEST_F(WindowPlacement, PreferencesUnchangedPlaceANormalWindowAndKeepEveryOtherState) {
  // Where the manager framed the window, centred on the work area.
  const CRect rcFramed{287, 239, 1311, 959};
  struct Row {
    const char* name;
    void (*doing)(CScriptedWindowManager& wm);
    std::optional<CRect> placed;  // the frame a normal window gets; none: the state is kept
  };
  std::vector<Row> rows = {
      {"normal", [](CScriptedWindowManager&) {}, rcFramed},
      // The page shows the edge past the screen as 0.
      {"dragged partly off the left", [](CScriptedWindowManager& wm) { wm.MoveByUser(-400, 0); },
       CRect{0, 239, 1024, 959}},
      {"dragged partly off the top", [](CScriptedWindowManager& wm) { wm.MoveByUser(0, -300); },
       CRect{287, 24, 1311, 744}},
      {"dragged partly off the bottom right", [](CScriptedWindowManager& wm) { wm.MoveByUser(500, 400); },
       CRect{576, 480, 1600, 1200}},
      {"wider than the screen", [](CScriptedWindowManager& wm) { wm.ResizeByUser(700, 0); },
       CRect{0, 239, 1600, 959}},
  };
  for (const State& state : kStates)
    if (state.name != kNormalState.name) rows.push_back(Row{state.name, state.enter, std::nullopt});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CStartedWindow window(m_dir.Path());
    auto& [wm, frame, doc] = window;
    std::filesystem::remove(doc.ConfigFilePath());
    window.Start(m_dir.Path());
    wm.FrameWindow();
    ASSERT_EQ(rcFramed, wm.Frame());
    row.doing(wm);
    const FrameState stateBefore = wm.GetFrameState();
    const CRect rcBefore = wm.Frame();
    const int nAsked = wm.m_nRequests;

    ExpectPreferences(nullptr);
    doc.OnConfigPreferences(rcBefore.left, rcBefore.top, rcBefore.right, rcBefore.bottom);
    wm.Pump();
    m_ui.VerifyAllShown();
    EXPECT_TRUE(std::filesystem::exists(doc.ConfigFilePath()));
    if (row.placed) {
      EXPECT_EQ(nAsked + 1, wm.m_nRequests);
      EXPECT_EQ(FrameState::kNormal, wm.GetFrameState());
      EXPECT_EQ(*row.placed, wm.Frame());
      continue;
    }
    EXPECT_EQ(nAsked, wm.m_nRequests);
    EXPECT_NE(FrameState::kNormal, stateBefore);
    EXPECT_EQ(stateBefore, wm.GetFrameState());
    EXPECT_EQ(rcBefore, wm.Frame());
    wm.Restore();
    EXPECT_EQ(FrameState::kNormal, wm.GetFrameState());
    EXPECT_EQ(rcFramed, wm.Frame());
  }
}

// Three rounds of start, Save and Exit with a start-up scan file leave the window
// where it was, and the file as it was.
TEST_F(WindowPlacement, SavedStartupFileKeepsTheWindowInPlace) {
  const Case start{"start", {"100", "80", "700", "500"}, kStartupFile, CRect{}};
  const std::string strFile = m_dir.Path() + "startup.scn";
  ASSERT_TRUE(WriteWholeFile(strFile, ScanFileText(start)));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    CStartedWindow window(m_dir.Path());
    auto& [wm, frame, doc] = window;
    window.Start(m_dir.Path());
    DoFileOpen(doc, strFile);
    wm.FrameWindow();
    EXPECT_EQ((CRect{100, 80, 800, 580}), wm.Frame());
    CCommandRouter router(CommandTargets{&frame, &doc, nullptr});
    EXPECT_TRUE(router.Execute(ID_FILE_SAVE));
    m_ui.VerifyAllShown();
    std::string strAfter;
    ASSERT_TRUE(ReadWholeFile(strFile, strAfter, 1u << 20));
    EXPECT_EQ(ScanFileText(start), strAfter);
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
}

}  // namespace window_placement_test
}  // namespace tavrin
