/*
 * Checks the splash window, created modeless under the scripted backend. It starts one 5000 timer
 * whose tick ends it as OK. A click on its picture, a right button press or a key ends it as OK at
 * once, and each way of ending stops the timer. It shows its own white picture and hides its OK
 * button.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/DlgSplash.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_splash_test {

TEST(DlgSplash, EndsAsOkAfterItsTimer) {
  test::CScriptedUi ui;
  CDlgSplash splash;
  splash.Create();
  // Create starts exactly one timer, and the log line pairs that timer's id with 5000.
  ASSERT_EQ(1u, ui.RunningTimers().size());
  EXPECT_NE(ui.Log().end(), std::find(ui.Log().begin(), ui.Log().end(),
                                      "timer start " + std::to_string(ui.RunningTimers()[0]) + " 5000"));
  EXPECT_FALSE(splash.IsEnded());
  ui.TickAll();
  EXPECT_TRUE(splash.IsEnded());
  EXPECT_EQ(IDOK, splash.Result());
  // Ending stops the timer, so no later tick reaches the splash.
  EXPECT_TRUE(ui.RunningTimers().empty());
  splash.DestroyWindow();
}

TEST(DlgSplash, AnyButtonOrKeyEndsItAtOnce) {
  // Each input gets its own backend and splash, so a timer left by one input cannot end the next
  // splash.
  const std::function<void(CDlgSplash&)> inputs[] = {
      [](CDlgSplash& s) { s.UserClick(CDlgSplash::IDC_SPLASH_PICTURE); },
      [](CDlgSplash& s) { s.OnRButtonDown(); },
      [](CDlgSplash& s) { s.OnKeyDown(); },
  };
  int n = 0;
  for (const auto& input : inputs) {
    SCOPED_TRACE(n++);
    test::CScriptedUi ui;
    CDlgSplash splash;
    splash.Create();
    input(splash);
    EXPECT_TRUE(splash.IsEnded());
    EXPECT_EQ(IDOK, splash.Result());
    EXPECT_TRUE(ui.RunningTimers().empty());
    splash.DestroyWindow();
  }
}

TEST(DlgSplash, ShowsItsPictureOnWhite) {
  test::CScriptedUi ui;
  CDlgSplash splash;
  splash.Create();
  const ControlState* picture = splash.FindControl(CDlgSplash::IDC_SPLASH_PICTURE);
  ASSERT_NE(nullptr, picture);
  // The control shows the splash's own picture object, at the same address, and row 20 of its
  // middle column is white.
  ASSERT_EQ(&splash.Picture(), picture->picture);
  EXPECT_EQ(CDlgSplash::kWidth, splash.Picture().Width());
  EXPECT_EQ(RGB(255, 255, 255), splash.Picture().GetPixel(CDlgSplash::kWidth / 2, 20));
  const ControlState* ok = splash.FindControl(IDOK);
  ASSERT_NE(nullptr, ok);
  EXPECT_FALSE(ok->visible);
  splash.DestroyWindow();
}

}  // namespace dlg_splash_test
}  // namespace tavrin
