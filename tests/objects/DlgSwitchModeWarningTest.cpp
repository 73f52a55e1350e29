/*
 * Tests the mode-switch warning dialog on its own. The script checks that the "do not show" box
 * starts clear and that there is no Cancel button, then clicks Help and OK. Afterwards the test
 * checks the static caption in the layout, the beep and help entries in the UI log, and how the
 * box's final state becomes m_bShowAgain.
 */
#include "objects/dialogs/DlgSwitchModeWarning.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace {

using test::CScriptedUi;
using D = CDlgSwitchModeWarning;

TEST(DlgSwitchModeWarning, BeepsAndShowsTheWarningWithTheBoxClear) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_DO_NOT_SHOW));
    EXPECT_FALSE(d.HasControl(IDCANCEL));
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  D dlg;
  EXPECT_EQ(IDOK, dlg.DoModal());
  const DialogLayout& layout = dlg.GetLayout();
  EXPECT_TRUE(std::any_of(layout.controls.begin(), layout.controls.end(), [](const ControlLayout& c) {
    return c.caption == "Switches only take effect when the device is in EXTEST or INTEST Mode.";
  }));
  // The beep is expected in the UI log from the same run in which the dialog is shown.
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "beep"), ui.Log().end());
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200ED"), ui.Log().end());
}

TEST(DlgSwitchModeWarning, EachClickOnTheBoxInvertsShowAgain) {
  struct Case {
    const char* szWhat;
    int nClicks;
    int bShowAgain;
  };
  // m_bShowAgain is the inverse of the box's final state. No clicks gives 1, one click gives 0,
  // and two clicks return it to 1.
  for (const Case& c : {Case{"untouched", 0, 1}, Case{"checked", 1, 0}, Case{"checked and unchecked", 2, 1}}) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      for (int n = 0; n < c.nClicks; ++n) d.UserClick(D::IDC_DO_NOT_SHOW);
      d.UserClick(IDOK);
    });
    D dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(c.bShowAgain, dlg.m_bShowAgain);
  }
}

}  // namespace
}  // namespace tavrin
