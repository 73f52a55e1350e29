/*
 * Both Select Data File and OK close the dialog with IDOK; only m_bSelectDataFile, set by the
 * select button, tells them apart. Help logs its context id, and nothing else is logged, not even
 * a beep.
 */
#include "devicedialogs/DlgSelectFlashDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_select_flash_data_file_test {

using test::CScriptedUi;
using D = CDlgSelectFlashDataFile;

TEST(DlgSelectFlashDataFile, SelectDataFileSetsTheFlagAndOkLeavesItClear) {
  struct Case {
    int nButton;
    int bSelect;
  };
  // Help is clicked before each closing button, so the log must hold exactly the one help entry.
  for (const Case& c : {Case{D::IDC_SELECT_DATA_FILE, 1}, Case{IDOK, 0}}) {
    SCOPED_TRACE(c.nButton);
    D dlg;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      d.UserClick(IDHELP);
      d.UserClick(c.nButton);
    });
    // Both buttons end as OK; only the member tells them apart.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ui.VerifyAllShown();
    EXPECT_EQ(dlg.m_bSelectDataFile, c.bSelect);
    EXPECT_EQ(ui.Log(), std::vector<std::string>{"help 0x21BDD"}) << "no beep";
  }
}

}  // namespace dlg_select_flash_data_file_test
}  // namespace tavrin
