/*
 * Checks that the about dialog, built with either template id, uses that template, shows the
 * product name and notice, and closes with IDOK.
 */
#include "devicedialogs/DlgAbout.h"

#include <gtest/gtest.h>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_about_test {

using test::CScriptedUi;
using D = CDlgAbout;

TEST(DlgAbout, BothTemplatesShowTheProductAndTheNoticeAndCloseWithOk) {
  for (int nTemplate : {int(D::IDD), int(D::IDD_SECOND)}) {
    SCOPED_TRACE(nTemplate);
    CScriptedUi ui;
    ui.ExpectDialog(nTemplate, [](CDialog& d) {
      EXPECT_EQ("About Omvyre", d.Title());
      EXPECT_EQ(D::kProduct, d.GetDlgItemText(D::IDC_PRODUCT));
      EXPECT_EQ(D::kNotice, d.GetDlgItemText(D::IDC_NOTICE));
      d.UserClick(IDOK);
    });
    // The constructor's template id decides which layout the dialog uses.
    D dlg(nullptr, nTemplate);
    EXPECT_EQ(nTemplate, dlg.GetLayout().templateId);
    EXPECT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
  }
}

}  // namespace dlg_about_test
}  // namespace tavrin
