// The main window's state as the window manager keeps it: a maximize in one
// direction, which Qt counts as none, is a maximize, and a shade, which Qt does
// not see, is a state of its own.
#include <gtest/gtest.h>

#include "NetWmState.h"
#include "QtTestEnvironment.h"
#include "support/ScriptedWindowManager.h"

namespace tavrin {
namespace net_wm_state_test {

TEST(NetWmState, AMaximizeInEitherDirectionAndAShadeCount) {
  const struct {
    const char* name;
    Qt::WindowStates state;
    NetWmStates states;
    FrameState expected;
  } cases[] = {
      {"normal", Qt::WindowNoState, {}, FrameState::kNormal},
      {"vertically only", Qt::WindowNoState, {false, true}, FrameState::kMaximized},
      {"horizontally only", Qt::WindowNoState, {true, false}, FrameState::kMaximized},
      {"both ways, as Qt tells it", Qt::WindowMaximized, {}, FrameState::kMaximized},
      {"both ways", Qt::WindowMaximized, {true, true}, FrameState::kMaximized},
      // Full screen and minimized stand over a maximize the manager keeps for later.
      {"full screen", Qt::WindowFullScreen, {}, FrameState::kFullScreen},
      {"full screen over a maximize", Qt::WindowFullScreen | Qt::WindowMaximized, {false, true},
       FrameState::kFullScreen},
      {"minimized", Qt::WindowMinimized, {}, FrameState::kMinimized},
      {"minimized from vertically", Qt::WindowMinimized, {false, true}, FrameState::kMinimized},
      {"shaded", Qt::WindowNoState, {false, false, true}, FrameState::kShaded},
      {"shaded and maximized", Qt::WindowMaximized, {true, true, true}, FrameState::kShaded},
      {"shaded and maximized vertically", Qt::WindowNoState, {false, true, true}, FrameState::kShaded},
      {"minimized from shaded", Qt::WindowMinimized, {false, false, true}, FrameState::kMinimized},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, FrameStateOf(c.state, c.states));
  }
}

}  // namespace net_wm_state_test
}  // namespace tavrin
