/*
 * Drives the power LED dialog through a scripted UI in add and modify modes. It checks the title,
 * label, colour list and help request the dialog shows, and the label and colour it hands back.
 * Each test sets the dialog's public fields and queues a script with ExpectDialog. DoModal then
 * runs the script, and the test reads the fields once it returns.
 */
#include "objects/dialogs/DlgAddPowerLED.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_add_power_led_test {

using test::CScriptedUi;
using D = CDlgAddPowerLED;

TEST(DlgAddPowerLED, OpensPerModeAndUntouchedOkReturnsWhatItShowed) {
  struct Case {
    const char* szWhat;
    int bModify;
    const char* szLabel;  // handed in by the opener
    int nColor;
    const char* szTitle;
    const char* szShown;  // label in the edit, and returned
    // The cases tie nColor to this row as nColor minus two: 3 gives row 1, 6 gives row 4 and 2
    // gives row 0.
    int nTop;             // colour row on top
  };
  const Case cases[] = {
      {"add", 0, "", 3, "Add Power LED", "POWER", 1},
      {"add ignores a handed-in label", 0, "VCC", 3, "Add Power LED", "POWER", 1},
      {"modify purple", 1, "VCC", 6, "Power LED Information", "VCC", 4},
      {"modify keeps an empty label", 1, "", 2, "Power LED Information", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(c.szTitle, d.Title());
      EXPECT_EQ(c.szShown, d.GetDlgItemText(D::IDC_LABEL));
      EXPECT_EQ(c.nTop, d.Control(D::IDC_COLORS).pos);
      EXPECT_EQ(6, d.GetListCtrl(D::IDC_COLORS).GetItemCount());
      d.UserClick(IDHELP);
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.m_bModify = c.bModify;
    dlg.m_strLabel = c.szLabel;
    dlg.m_nColor = c.nColor;
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.szShown, dlg.m_strLabel);
    EXPECT_EQ(c.nColor, dlg.m_nColor);
    // Every mode must leave this help line in the log after the script's IDHELP click.
    EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200DD"), ui.Log().end());
  }
}

TEST(DlgAddPowerLED, OkTakesTheTypedLabelAndTopRowCancelKeepsBoth) {
  struct Case {
    const char* szWhat;
    int nButton;
    const char* szLabel;
    int nColor;
  };
  // OK reads the colour back as the top row plus two, so row 5 on top gives 7. Cancel leaves both
  // fields as handed in, even though the script typed and scrolled first.
  const Case cases[] = {
      {"ok", IDOK, "3V3", 7},          // cyan scrolled on top
      {"cancel", IDCANCEL, "VCC", 6},  // as handed in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      d.UserEditText(D::IDC_LABEL, "3V3");
      d.UserSetPos(D::IDC_COLORS, 5);
      d.UserClick(c.nButton);
    });
    D dlg;
    dlg.m_bModify = 1;
    dlg.m_strLabel = "VCC";
    dlg.m_nColor = 6;
    EXPECT_EQ(c.nButton, dlg.DoModal());
    EXPECT_EQ(c.szLabel, dlg.m_strLabel);
    EXPECT_EQ(c.nColor, dlg.m_nColor);
  }
}

}  // namespace dlg_add_power_led_test
}  // namespace tavrin
