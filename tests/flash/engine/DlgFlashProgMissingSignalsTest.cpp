/*
 * Checks the programming missing-signals dialog through the scripted UI. Each case fills the three
 * signal lists and the two show flags, then a scripted handler reads the controls, presses Help
 * and then a closing button. Afterwards the test checks DoModal's result, m_bAddMore and the one
 * logged help call.
 */
#include "flash/engine/DlgFlashProgMissingSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_flash_prog_missing_signals_test {

using test::CScriptedUi;
using D = CDlgFlashProgMissingSignals;

TEST(DlgFlashProgMissingSignals, ShowsTheListsAndOnlyTheAskedForNoteAndButton) {
  struct Case {
    int bShowNote;
    int bShowAddMore;
    int nButton;
    int bAddMore;
  };
  // In the third case the add-more button is shown but OK is clicked, so m_bAddMore must stay 0
  // even though the button is visible.
  for (const Case& c : {Case{0, 0, IDOK, 0}, Case{1, 1, D::IDC_ADD_MORE_SIGNALS, 1}, Case{0, 1, IDOK, 0}}) {
    SCOPED_TRACE(std::to_string(c.bShowNote) + std::to_string(c.bShowAddMore));
    D dlg;
    dlg.m_strMissingAddress = "A0";
    dlg.m_strMissingData = "D6,D7";
    dlg.m_strMissingEnable = "ALE,WE";
    dlg.m_bShowNote = c.bShowNote;
    dlg.m_bShowAddMore = c.bShowAddMore;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(D::IDC_MISSING_ADDRESS), "A0");
      EXPECT_EQ(d.GetDlgItemText(D::IDC_MISSING_DATA), "D6,D7");
      EXPECT_EQ(d.GetDlgItemText(D::IDC_MISSING_ENABLE), "ALE,WE");
      // Visibility follows each show flag on its own, so the note and the button can differ within
      // one case.
      EXPECT_EQ(d.GetDlgItem(D::IDC_CONTIGUOUS_NOTE)->IsWindowVisible(), c.bShowNote);
      EXPECT_EQ(d.GetDlgItem(D::IDC_ADD_MORE_SIGNALS)->IsWindowVisible(), c.bShowAddMore);
      d.UserClick(IDHELP);
      d.UserClick(c.nButton);
    });
    // Both buttons end as OK; only the member tells them apart.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ui.VerifyAllShown();
    EXPECT_EQ(dlg.m_bAddMore, c.bAddMore);
    // The Help press is the only log entry; the closing button adds none.
    EXPECT_EQ(ui.Log(), std::vector<std::string>{"help 0x21BDA"});
  }
}

}  // namespace dlg_flash_prog_missing_signals_test
}  // namespace tavrin
