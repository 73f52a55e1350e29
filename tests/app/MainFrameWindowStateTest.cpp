// Maximize (either way or both), full screen, Restore and Minimize are the window
// manager's: once the frame is known the frame's code leaves the window alone, and
// the normal geometry comes back exactly, however often.
#include <gtest/gtest.h>

#include <string>

#include "app/MainFrame.h"
#include "support/ScriptedWindowManager.h"

namespace tavrin {
namespace main_frame_window_state_test {

using test::CScriptedWindowManager;

// A 1600 x 1200 screen with a 24-pixel panel along its top.
const CRect kScreen{0, 0, 1600, 1200};
const CRect kWork{0, 24, 1600, 1200};

TEST(MainFrameWindowState, MaximizeRestoreAndMinimizeGiveTheWindowBack) {
  constexpr int D = CW_USEDEFAULT;
  const struct {
    const char* name;
    CREATESTRUCT cs;
    CRect normal;  // the frame once framed
  } starts[] = {
      // The manager centres the window as it comes, framed; the frame then takes
      // the size asked, its corner staying.
      {"placed by the window manager", {D, D, D, D}, CRect{287, 239, 1311, 959}},
      {"configured", {100, 80, 700, 500}, CRect{100, 80, 800, 580}},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    CScriptedWindowManager wm(kWork, CRect{0, 0, 1024, 720}, kScreen);
    CMainFrame frame(&wm);
    wm.SetFrame(&frame);
    frame.ApplyCreatePlacement(start.cs);
    wm.Show();
    wm.FrameWindow();
    ASSERT_EQ(start.normal, wm.Frame());

    // From here on every change is the manager's or the user's: the window is
    // never asked for anything, not even to come back from past the edge.
    const int nAsked = wm.m_nRequests;
    wm.MoveByUser(900, 0);
    const CRect rcNormal = wm.Frame();
    EXPECT_GT(rcNormal.right, kWork.right);
    // Maximized both ways; one way, the frame keeps its widths and spans the
    // work area that way; full screen: each five times over.
    const struct {
      const char* name;
      int nWays;  // of a maximize; 0 is full screen
      FrameState state;
      CRect frame;
    } doings[] = {
        {"maximized", CScriptedWindowManager::kBothWays, FrameState::kMaximized, kWork},
        {"maximized vertically", CScriptedWindowManager::kVertically, FrameState::kMaximized,
         CRect{rcNormal.left, kWork.top, rcNormal.right, kWork.bottom}},
        {"maximized horizontally", CScriptedWindowManager::kHorizontally, FrameState::kMaximized,
         CRect{kWork.left, rcNormal.top, kWork.right, rcNormal.bottom}},
        {"full screen", 0, FrameState::kFullScreen, kScreen},
    };
    for (const auto& doing : doings) {
      for (int cycle = 0; cycle < 5; ++cycle) {
        SCOPED_TRACE(std::string(doing.name) + ", cycle " + std::to_string(cycle));
        if (doing.nWays) wm.Maximize(doing.nWays);
        else wm.FullScreen();
        EXPECT_EQ(doing.state, wm.GetFrameState());
        EXPECT_EQ(doing.frame, wm.Frame());
        wm.Restore();
        EXPECT_EQ(FrameState::kNormal, wm.GetFrameState());
        EXPECT_EQ(rcNormal, wm.Frame());
      }
    }
    wm.Minimize();
    EXPECT_EQ(FrameState::kMinimized, wm.GetFrameState());
    wm.Restore();
    EXPECT_EQ(FrameState::kNormal, wm.GetFrameState());
    EXPECT_EQ(rcNormal, wm.Frame());
    // Minimized while maximized, it comes back maximized, then normal.
    wm.Maximize();
    wm.Minimize();
    wm.Restore();
    EXPECT_EQ(FrameState::kMaximized, wm.GetFrameState());
    EXPECT_EQ(kWork, wm.Frame());
    wm.Restore();
    EXPECT_EQ(rcNormal, wm.Frame());
    EXPECT_EQ(nAsked, wm.m_nRequests);
  }
}

}  // namespace main_frame_window_state_test
}  // namespace tavrin
