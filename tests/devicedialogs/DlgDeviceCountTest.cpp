/*
 * Tests the device-count dialog in its no-devices state. Both Repeat and OK close it with IDOK,
 * and only Repeat sets m_bRepeat to 1. Help logs the device-count topic and leaves the dialog
 * open.
 */
#include "devicedialogs/DlgDeviceCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_device_count_test {

using test::CScriptedUi;
using D = CDlgDeviceCount;

TEST(DlgDeviceCount, RepeatEndsWithOkAndAsksForAnotherRunWhileOkDoesNot) {
  // Both ids are cast to int so that the braced list has a single element type.
  for (int nButton : {int(D::IDC_REPEAT), int(IDOK)}) {
    SCOPED_TRACE(nButton);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [nButton](CDialog& d) {
      EXPECT_EQ("Device Count", d.Title());
      EXPECT_EQ("No Devices Found.", d.GetDlgItemText(D::IDC_RESULT));
      d.UserClick(nButton);
    });
    D dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Compares against the 0/1 flag: Repeat gives 1 and OK gives 0.
    EXPECT_EQ(nButton == D::IDC_REPEAT ? 1 : 0, dlg.m_bRepeat);
    ui.VerifyAllShown();
  }
}

TEST(DlgDeviceCount, HelpOpensTheDeviceCountTopicAndKeepsTheDialog) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&ui](CDialog& d) {
    // Clears the log before Help so that the exact comparison below holds only the help entry.
    ui.ClearLog();
    d.UserClick(IDHELP);
    EXPECT_EQ(ui.Log(), (std::vector<std::string>{"help 0x21C20"}));
    EXPECT_FALSE(d.IsEnded());
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.DoModal();
  EXPECT_EQ(0, dlg.m_bRepeat);
  ui.VerifyAllShown();
}

}  // namespace dlg_device_count_test
}  // namespace tavrin
