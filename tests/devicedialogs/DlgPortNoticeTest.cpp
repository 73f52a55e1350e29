// The two fixed port notices, each run under its own template: the text stands in
// the dialog, OK is the only way out besides Escape, and nothing else is asked.
#include <gtest/gtest.h>

#include <string>

#include "devicedialogs/DlgNoPortAvailable.h"
#include "devicedialogs/DlgPortAccessError.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace {

using test::CScriptedUi;

template <class D>
class DlgPortNotice : public ::testing::Test {};
using Notices = ::testing::Types<CDlgNoPortAvailable, CDlgPortAccessError>;
TYPED_TEST_SUITE(DlgPortNotice, Notices);

TYPED_TEST(DlgPortNotice, ShowsItsTextAndEndsWithOkOrEscape) {
  using D = TypeParam;
  for (bool bEscape : {false, true}) {
    SCOPED_TRACE(bEscape ? "Escape" : "OK");
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(std::string(D::kMessage), d.GetDlgItemText(D::IDC_MESSAGE));
      EXPECT_FALSE(d.HasControl(IDCANCEL));
      EXPECT_FALSE(d.HasControl(IDHELP));
      if (bEscape)
        d.OnCancel();
      else
        d.UserClick(IDOK);
    });
    D dlg;
    EXPECT_EQ(bEscape ? IDCANCEL : IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_TRUE(ui.Log().empty()) << "no help topic, no beep";
  }
}

}  // namespace
}  // namespace tavrin
