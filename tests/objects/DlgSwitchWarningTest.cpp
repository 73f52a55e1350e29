// The two switch warnings share one dialog class; each is run with its own
// template, text and help topic.
#include "objects/dialogs/DlgSwitchWarning.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "objects/dialogs/DlgSwitchModeWarning.h"
#include "objects/dialogs/DlgSwitchScanWarning.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_switch_warning_test {

using test::CScriptedUi;

// Expected<D> maps each warning class to the caption and help log entry its run must produce. Only
// the specializations are defined, so a new type in Warnings fails to compile until it gets one.
template <class D>
struct Expected;
template <>
struct Expected<CDlgSwitchModeWarning> {
  static constexpr const char* kText = "Switches only take effect when the device is in EXTEST or INTEST Mode.";
  static constexpr const char* kHelp = "help 0x200ED";
};
template <>
struct Expected<CDlgSwitchScanWarning> {
  static constexpr const char* kText = "Switches only work when the devices are being scanned.";
  static constexpr const char* kHelp = "help 0x200EC";
};

template <class D>
class DlgSwitchWarning : public ::testing::Test {};
using Warnings = ::testing::Types<CDlgSwitchModeWarning, CDlgSwitchScanWarning>;
// Each TYPED_TEST below runs once per class in Warnings, with TypeParam bound to that dialog
// class.
TYPED_TEST_SUITE(DlgSwitchWarning, Warnings);

TYPED_TEST(DlgSwitchWarning, BeepsAndShowsTheWarningWithTheBoxClear) {
  using D = TypeParam;
  CScriptedUi ui;
  // The lambda captures nothing; D is a type alias, so its control IDs can be used inside it.
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_DO_NOT_SHOW));
    EXPECT_FALSE(d.HasControl(IDCANCEL));
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  D dlg;
  EXPECT_EQ(IDOK, dlg.DoModal());
  const DialogLayout& layout = dlg.GetLayout();
  // any_of passes if at least one control in the layout has exactly the expected caption. Its
  // position among the controls does not matter.
  EXPECT_TRUE(std::any_of(layout.controls.begin(), layout.controls.end(),
                          [](const ControlLayout& c) { return c.caption == Expected<D>::kText; }));
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "beep"), ui.Log().end());
  // Each class must log its own help entry, so a dialog that shows the other warning's topic fails
  // here.
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), Expected<D>::kHelp), ui.Log().end());
}

TYPED_TEST(DlgSwitchWarning, EachClickOnTheBoxInvertsShowAgain) {
  using D = TypeParam;
  struct Case {
    const char* szWhat;
    int nClicks;
    int bShowAgain;
  };
  // The same three cases run for both dialogs, because both share the box-to-m_bShowAgain
  // inversion.
  for (const Case& c : {Case{"untouched", 0, 1}, Case{"checked", 1, 0}, Case{"checked and unchecked", 2, 1}}) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    // The script captures c by reference so it can click the box c.nClicks times before OK.
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      for (int n = 0; n < c.nClicks; ++n) d.UserClick(D::IDC_DO_NOT_SHOW);
      d.UserClick(IDOK);
    });
    D dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(c.bShowAgain, dlg.m_bShowAgain);
  }
}

}  // namespace dlg_switch_warning_test
}  // namespace tavrin
