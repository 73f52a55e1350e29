/*
 * Exercises the power-off dialog. Its two radio boxes always open with reset-and-continue checked,
 * whatever m_bKeepScanning holds. The stop and reset flags follow the boxes, OK clears
 * m_bKeepScanning when stopping was chosen, and every run logs a beep. Help logs its own context
 * id.
 */
#include "devicedialogs/DlgPowerOff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_power_off_test {

using test::CScriptedUi;
using D = CDlgPowerOff;

bool Logged(const CScriptedUi& ui, const std::string& entry) {
  return std::find(ui.Log().begin(), ui.Log().end(), entry) != ui.Log().end();
}

TEST(DlgPowerOff, StopScanningOnOkClearsKeepScanning) {
  struct Case {
    const char* szWhat;
    int bKeepIn;
    std::function<void(CDialog&)> clicks;
    int nResult;
    int bKeepOut;
    int bStop;
  };
  auto ok = [](CDialog& d) { d.UserClick(IDOK); };
  // In the escape case the stop flag is already 1 while keep-scanning is still 1. So the flags
  // follow each click, and only OK touches m_bKeepScanning.
  const Case aCases[] = {
      {"initial choice keeps 1", 1, ok, IDOK, 1, 0},
      {"initial choice keeps 0", 0, ok, IDOK, 0, 0},
      {"stop scanning", 1,
       [](CDialog& d) {
         d.UserClick(D::IDC_STOP_SCANNING);
         d.UserClick(IDOK);
       },
       IDOK, 0, 1},
      {"clicking the chosen box keeps it chosen", 1,
       [](CDialog& d) {
         d.UserClick(D::IDC_STOP_SCANNING);
         d.UserClick(D::IDC_STOP_SCANNING);
         EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_STOP_SCANNING));
         EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_RESET_AND_CONTINUE));
         d.UserClick(IDOK);
       },
       IDOK, 0, 1},
      {"back to reset and continue", 1,
       [](CDialog& d) {
         d.UserClick(D::IDC_STOP_SCANNING);
         d.UserClick(D::IDC_RESET_AND_CONTINUE);
         d.UserClick(D::IDC_RESET_AND_CONTINUE);
         EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_RESET_AND_CONTINUE));
         d.UserClick(IDOK);
       },
       IDOK, 1, 0},
      // Escape: the opener ignores the members.
      {"escape", 1,
       [](CDialog& d) {
         d.UserClick(D::IDC_STOP_SCANNING);
         d.OnCancel();
       },
       IDCANCEL, 1, 1},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    D dlg;
    dlg.m_bKeepScanning = c.bKeepIn;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // Both starting values of m_bKeepScanning open with the same boxes checked.
      EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_RESET_AND_CONTINUE));
      EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_STOP_SCANNING));
      c.clicks(d);
    });
    EXPECT_EQ(dlg.DoModal(), c.nResult);
    ui.VerifyAllShown();
    EXPECT_EQ(dlg.m_bKeepScanning, c.bKeepOut);
    EXPECT_EQ(dlg.m_bStopScanning, c.bStop);
    // In every case the stop and reset flags are opposites.
    EXPECT_EQ(dlg.m_bResetAndContinue, !c.bStop);
    EXPECT_TRUE(Logged(ui, "beep"));
  }
}

TEST(DlgPowerOff, HelpOpensItsContext) {
  D dlg;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  dlg.DoModal();
  EXPECT_TRUE(Logged(ui, "help 0x200DE"));
}

}  // namespace dlg_power_off_test
}  // namespace tavrin
