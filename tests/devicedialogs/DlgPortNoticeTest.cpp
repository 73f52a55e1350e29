// The two fixed port notices, each run under its own template: the text stands in
// the dialog, OK is the only way out besides Escape, and nothing else is asked.
#include "devicedialogs/DlgPortNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_port_notice_test {

using test::CScriptedUi;

TEST(DlgPortNotice, ShowsItsTextAndEndsWithOkOrEscape) {
  for (int nTemplate : {CDlgPortNotice::IDD_NO_PORT_AVAILABLE, CDlgPortNotice::IDD_PORT_ACCESS_ERROR}) {
    for (bool bEscape : {false, true}) {
      SCOPED_TRACE(std::to_string(nTemplate) + (bEscape ? " Escape" : " OK"));
      CScriptedUi ui;
      ui.ExpectDialog(nTemplate, [&](CDialog& d) {
        EXPECT_EQ(std::string(CDlgPortNotice::MessageOf(nTemplate)), d.GetDlgItemText(CDlgPortNotice::IDC_MESSAGE));
        EXPECT_FALSE(d.HasControl(IDCANCEL));
        EXPECT_FALSE(d.HasControl(IDHELP));
        if (bEscape)
          d.OnCancel();
        else
          d.UserClick(IDOK);
      });
      CDlgPortNotice dlg(nTemplate);
      EXPECT_EQ(bEscape ? IDCANCEL : IDOK, dlg.DoModal());
      ui.VerifyAllShown();
      EXPECT_TRUE(ui.Log().empty()) << "no help topic, no beep";
    }
  }
}

}  // namespace dlg_port_notice_test
}  // namespace tavrin
