/*
 * Tests the EXTEST exit warning dialog. Its text names the devices in m_strDutNames and the mode:
 * only mode 2 reads EXTEST, and every other mode reads INTEST. The text is read-only, and the
 * dialog beeps and logs its help topic. The Do Not Show box opens checked exactly when
 * m_bShowWarning is 0. Its inverted final state becomes m_bShowWarning whichever button closes the
 * dialog.
 */
#include "devicedialogs/DlgExtestExitWarning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_extest_exit_warning_test {

using test::CScriptedUi;
using D = CDlgExtestExitWarning;

TEST(DlgExtestExitWarning, NamesTheModeAndDevicesAndBeeps) {
  struct Case {
    int nMode;
    const char* szText;
  };
  const Case aCases[] = {
      {2, "WARNING:  Device U1,U4 is still in EXTEST Mode. Are you sure you want to exit with this device in "
          "EXTEST Mode?"},
      {3, "WARNING:  Device U1,U4 is still in INTEST Mode. Are you sure you want to exit with this device in "
          "INTEST Mode?"},
      // Every mode but EXTEST reads as INTEST.
      {0, "WARNING:  Device U1,U4 is still in INTEST Mode. Are you sure you want to exit with this device in "
          "INTEST Mode?"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nMode);
    D dlg;
    dlg.m_nMode = c.nMode;
    // The list is inserted as given, commas and all, after "Device ".
    dlg.m_strDutNames = "U1,U4";
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(D::IDC_WARNING_TEXT), c.szText);
      EXPECT_TRUE(d.FindControl(D::IDC_WARNING_TEXT)->readOnly);
      d.UserClick(IDHELP);
      d.UserClick(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ui.VerifyAllShown();
    EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "beep"), ui.Log().end());
    EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200E5"), ui.Log().end());
  }
}

TEST(DlgExtestExitWarning, DoNotShowBoxInvertsTheSettingWhateverTheButton) {
  struct Case {
    const char* szWhat;
    int bShowIn;
    int nClicks;
    int nButton;
    int bShowOut;
  };
  // Each row gives the starting setting, the number of box clicks, the closing button and the
  // expected setting. An even number of clicks leaves the setting as it was.
  const Case aCases[] = {
      {"checked, OK", 1, 1, IDOK, 0},
      {"checked, Cancel", 1, 1, IDCANCEL, 0},
      {"checked and unchecked", 1, 2, IDOK, 1},
      {"setting already off shows the box checked", 0, 0, IDCANCEL, 0},
      {"unchecked from off", 0, 1, IDOK, 1},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    D dlg;
    dlg.m_bShowWarning = c.bShowIn;
    dlg.m_nMode = 2;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // At opening, the box shows the inverse of the setting.
      EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_DO_NOT_SHOW), c.bShowIn ? 0u : 1u);
      for (int n = 0; n < c.nClicks; ++n) d.UserClick(D::IDC_DO_NOT_SHOW);
      EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_DO_NOT_SHOW), c.bShowOut ? 0u : 1u);
      d.UserClick(c.nButton);
    });
    EXPECT_EQ(dlg.DoModal(), c.nButton);
    // After closing, the setting is the inverse of the box. For example, one click from off
    // unchecks the box and gives 1.
    EXPECT_EQ(dlg.m_bShowWarning, c.bShowOut);
  }
}

}  // namespace dlg_extest_exit_warning_test
}  // namespace tavrin
