/*
 * Checks the three ways out of the port-loss dialog, whose text comes from
 * NoLongerAvailableMessage and shows in IDC_MESSAGE. No Port ends with IDCANCEL. Select Another
 * Port ends with IDOK, and so does Escape, which goes through OnCancel. An empty log after each
 * case shows that none of them beeps or opens help.
 */
#include "devicedialogs/DlgSelectPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_select_port_test {

using test::CScriptedUi;
using D = CDlgSelectPort;

TEST(DlgSelectPort, NoPortCancelsAndSelectAnotherPortOrEscapeAnswersOk) {
  struct Case {
    const char* szWhat;
    std::function<void(CDialog&)> press;
    int nResult;
  };
  const Case aCases[] = {
      {"No Port", [](CDialog& d) { d.UserClick(D::IDC_NO_PORT); }, IDCANCEL},
      {"Select Another Port", [](CDialog& d) { d.UserClick(D::IDC_SELECT_ANOTHER_PORT); }, IDOK},
      {"Escape", [](CDialog& d) { d.OnCancel(); }, IDOK},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    D dlg;
    dlg.m_strMessage = D::NoLongerAvailableMessage("USB pod 2");
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(D::IDC_MESSAGE), "USB pod 2 is no longer available.");
      c.press(d);
    });
    EXPECT_EQ(dlg.DoModal(), c.nResult);
    ui.VerifyAllShown();
    EXPECT_TRUE(ui.Log().empty()) << "no beep, no help";
  }
}

}  // namespace dlg_select_port_test
}  // namespace tavrin
