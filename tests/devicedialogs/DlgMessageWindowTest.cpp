/*
 * Tests the modeless message window. CreateModeless returns 1 and opens it visible with no parent,
 * showing the read-only line built by LoadingScanFileMessage. DestroyWindow returns 1 and closes
 * it. The log holds exactly one modeless entry followed by one destroy entry.
 */
#include "devicedialogs/DlgMessageWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_message_window_test {

using test::CScriptedUi;
using D = CDlgMessageWindow;

TEST(DlgMessageWindow, ShowsItsLineFromCreationUntilDestroyed) {
  CScriptedUi ui;
  D dlg;
  // The file name is placed between "Loading Scan file" plus two spaces and a trailing space with
  // four dots.
  dlg.m_strMessage = D::LoadingScanFileMessage("demo.scn");
  EXPECT_EQ(dlg.CreateModeless(), 1);
  EXPECT_TRUE(dlg.IsOpen());
  EXPECT_TRUE(dlg.IsVisible());
  EXPECT_EQ(dlg.Parent(), nullptr);
  EXPECT_EQ(dlg.GetDlgItemText(D::IDC_MESSAGE), "Loading Scan file  demo.scn ....");
  ASSERT_NE(dlg.FindControl(D::IDC_MESSAGE), nullptr);
  EXPECT_TRUE(dlg.FindControl(D::IDC_MESSAGE)->readOnly);
  // Nothing the user can reach ends the window.
  EXPECT_FALSE(dlg.FindControl(D::IDC_BUTTON1)->visible);

  // Only this call closes the window.
  EXPECT_EQ(dlg.DestroyWindow(), 1);
  EXPECT_FALSE(dlg.IsOpen());
  EXPECT_EQ(ui.Log(), (std::vector<std::string>{"modeless 232", "destroy 232"}));
}

}  // namespace dlg_message_window_test
}  // namespace tavrin
