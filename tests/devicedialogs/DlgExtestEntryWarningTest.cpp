/*
 * Tests the EXTEST/INTEST entry warning dialog. It starts with m_bShowWarning at 1 and the Do Not
 * Show box clear, shows a fixed warning text, beeps, and logs its help topic on Help. Ticking the
 * box turns m_bShowWarning to 0 even when the dialog closes with Cancel. Ticking it twice restores
 * 1.
 */
#include "devicedialogs/DlgExtestEntryWarning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_extest_entry_warning_test {

using test::CScriptedUi;
using D = CDlgExtestEntryWarning;

TEST(DlgExtestEntryWarning, WarnsWithBeepAndStartsWithTheBoxClear) {
  D dlg;
  // The default before DoModal is 1, so a new dialog shows the warning next time.
  EXPECT_EQ(dlg.m_bShowWarning, 1);
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(D::IDC_WARNING_TEXT),
              "BEWARE:  in EXTEST/INTEST Mode it is possible for you to drive pins that are already being driven "
              "by other parts. Please use caution when enabling any output buffers!");
    EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_DO_NOT_SHOW));
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ui.VerifyAllShown();
  // Closing with OK and the box untouched leaves the setting at 1.
  EXPECT_EQ(dlg.m_bShowWarning, 1);
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "beep"), ui.Log().end());
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200E4"), ui.Log().end());
}

TEST(DlgExtestEntryWarning, DoNotShowBoxInvertsTheSettingEvenOnCancel) {
  struct Case {
    const char* szWhat;
    int nClicks;
    int nButton;
    int bShowOut;
  };
  // The cases are built inline as a braced list of Case values.
  for (const Case& c : {Case{"checked, Cancel", 1, IDCANCEL, 0}, Case{"checked and unchecked", 2, IDOK, 1}}) {
    SCOPED_TRACE(c.szWhat);
    D dlg;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      for (int n = 0; n < c.nClicks; ++n) d.UserClick(D::IDC_DO_NOT_SHOW);
      d.UserClick(c.nButton);
    });
    // DoModal returns the id of the button that closed the dialog, whether OK or Cancel.
    EXPECT_EQ(dlg.DoModal(), c.nButton);
    EXPECT_EQ(dlg.m_bShowWarning, c.bShowOut);
  }
}

}  // namespace dlg_extest_entry_warning_test
}  // namespace tavrin
