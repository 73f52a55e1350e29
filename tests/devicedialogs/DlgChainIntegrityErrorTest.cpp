/*
 * Drives the chain-integrity error dialog through a scripted UI that plays the user inside
 * DoModal, then checks what the dialog showed and what it handed back. The first test fills in the
 * captured and expected patterns and checks that both appear reversed, that the three text fields
 * are read-only, that the error counter is disabled, and that a beep and a help request reach the
 * log. The second test replays click sequences on the two choice boxes. It checks that at most one
 * box ends up checked and that the checked states arrive in m_bIgnoreErrors and m_bStopScanning
 * after OK.
 */
#include "devicedialogs/DlgChainIntegrityError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_chain_integrity_error_test {

using test::CScriptedUi;
using D = CDlgChainIntegrityError;

TEST(DlgChainIntegrityError, ShowsBothPatternsLastBitFirstAndBeeps) {
  D dlg;
  dlg.m_strCaptured = "1000";
  dlg.m_strExpected = "10XX";
  dlg.m_strDutName = "CPLD_MAIN";
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(D::IDC_DUT_NAME), "CPLD_MAIN");
    // Each pattern is shown reversed character by character: "10XX" becomes "XX01", and "1000"
    // below becomes "0001".
    EXPECT_EQ(d.GetDlgItemText(D::IDC_EXPECTED), "XX01");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_CAPTURED), "0001");
    for (int id : {D::IDC_DUT_NAME, D::IDC_EXPECTED, D::IDC_CAPTURED}) EXPECT_TRUE(d.FindControl(id)->readOnly);
    EXPECT_FALSE(d.FindControl(D::IDC_DISPLAY_ERROR_COUNTER)->enabled);
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ui.VerifyAllShown();
  // The log is searched rather than compared whole, so the beep and the help entry may come in
  // either order and may sit among other entries.
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "beep"), ui.Log().end());
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200D6"), ui.Log().end());
}

TEST(DlgChainIntegrityError, ChoicesExcludeEachOtherAndMayBothBeClear) {
  struct Case {
    const char* szWhat;
    std::vector<int> clicks;
    int bIgnore;
    int bStop;
  };
  // Clicking one box clears the other, so the last click decides. Clicking the same box twice
  // leaves both clear.
  const Case aCases[] = {
      {"neither", {}, 0, 0},
      {"ignore", {D::IDC_IGNORE_ERRORS}, 1, 0},
      {"ignore, then stop", {D::IDC_IGNORE_ERRORS, D::IDC_STOP_SCANNING}, 0, 1},
      {"stop, then ignore", {D::IDC_STOP_SCANNING, D::IDC_IGNORE_ERRORS}, 1, 0},
      {"stop clicked off again", {D::IDC_STOP_SCANNING, D::IDC_STOP_SCANNING}, 0, 0},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    D dlg;
    dlg.m_strCaptured = "01";
    dlg.m_strExpected = "01";
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      for (int id : c.clicks) d.UserClick(id);
      EXPECT_EQ(static_cast<int>(d.IsDlgButtonChecked(D::IDC_IGNORE_ERRORS)), c.bIgnore);
      EXPECT_EQ(static_cast<int>(d.IsDlgButtonChecked(D::IDC_STOP_SCANNING)), c.bStop);
      d.UserClick(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The members are compared as ints with the 0/1 states, so a checked box must come back as
    // exactly 1.
    EXPECT_EQ(dlg.m_bIgnoreErrors, c.bIgnore);
    EXPECT_EQ(dlg.m_bStopScanning, c.bStop);
  }
}

}  // namespace dlg_chain_integrity_error_test
}  // namespace tavrin
