/*
 * Checks the three-line duplicate-net-name prompt. It shows the given lines in its text controls,
 * and whichever of No, Yes or Yes to All is clicked, DoModal returns IDOK with that button's word
 * in m_strAnswer.
 */
#include "objects/dialogs/DlgDuplicateNetName.h"

#include <gtest/gtest.h>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_duplicate_net_name_test {

using test::CScriptedUi;
using D = CDlgDuplicateNetName;

TEST(DlgDuplicateNetName, ShowsTheLinesAndAnswersWithTheButtonPressed) {
  struct Case {
    int nButton;
    const char* szAnswer;
  };
  const Case cases[] = {{D::IDC_NO, "No"}, {D::IDC_YES, "Yes"}, {D::IDC_YES_TO_ALL, "YesToAll"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szAnswer);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Duplicate Net Name", d.Title());
      EXPECT_EQ("Pin Number '12' already has Net Name 'A0'", d.GetDlgItemText(D::IDC_LINE1));
      EXPECT_EQ(" with Net Name 'ADDR0' from the file?", d.GetDlgItemText(D::IDC_LINE3));
      d.UserClick(c.nButton);
    });
    D dlg;
    dlg.m_strLine1 = "Pin Number '12' already has Net Name 'A0'";
    dlg.m_strLine2 = "Would you like to replace Net Name 'A0'";
    dlg.m_strLine3 = " with Net Name 'ADDR0' from the file?";
    // The three answers share IDOK, so the caller tells them apart by m_strAnswer alone.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(c.szAnswer, dlg.m_strAnswer);
  }
}

TEST(DlgDuplicateNetName, EscapeLeavesTheAnswerEmpty) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) { d.Notify(IDCANCEL, BN_CLICKED); });
  D dlg;
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ("", dlg.m_strAnswer);
}

}  // namespace dlg_duplicate_net_name_test
}  // namespace tavrin
