/*
 * Tests the static pin properties dialog through a scripted UI. Each test registers a script for
 * the dialog template that checks the controls as they open and then plays user input. The test
 * then runs DoModal and checks which fields were copied back. OK upper-cases the net name, turns
 * the colour list position back into a colour code and sets m_bEndedWithOk. Cancel leaves every
 * field as it was.
 */
#include "objects/dialogs/DlgStaticPinProperties.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_static_pin_properties_test {

using test::CScriptedUi;
using D = CDlgStaticPinProperties;

TEST(DlgStaticPinProperties, OkUpperCasesTheNetNameButKeepsThePinNumber) {
  CScriptedUi ui;
  // The script runs while DoModal is active, so the initial values it checks are the fields set on
  // dlg below, not values from the template.
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Static Pin Properties", d.Title());
    EXPECT_EQ("VccIo", d.GetDlgItemText(D::IDC_PIN_NAME));
    EXPECT_EQ("a1b", d.GetDlgItemText(D::IDC_PIN_NUMBER));
    EXPECT_TRUE(d.Control(D::IDC_PIN_NUMBER).readOnly);
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_MARK_PIN));
    EXPECT_EQ(D::kColorRows, d.GetListCtrl(D::IDC_COLORS).GetItemCount());
    d.UserEditText(D::IDC_NET_NAME, "clk_in");
    d.UserClick(D::IDC_MARK_PIN);
    // List position 7 maps back to colour code 9, because OK stores position + 2.
    d.UserSetPos(D::IDC_COLORS, 7);
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.m_strPinName = "VccIo";
  dlg.m_strPinNumber = "a1b";
  dlg.m_strNetName = "old";
  dlg.m_bMarkPin = 1;
  dlg.m_nColor = 3;
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_EQ(1, dlg.m_bEndedWithOk);
  EXPECT_EQ("CLK_IN", dlg.m_strNetName);
  EXPECT_EQ("a1b", dlg.m_strPinNumber);
  EXPECT_EQ("VccIo", dlg.m_strPinName);
  EXPECT_EQ(0, dlg.m_bMarkPin);
  EXPECT_EQ(9, dlg.m_nColor);  // black, the last swatch
  // The Help click is proven only by its topic entry in the scripted UI's log.
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x20090"), ui.Log().end());
}

TEST(DlgStaticPinProperties, ListOpensOnThePinColour) {
  struct Row {
    int nColor;
    int nTop;
  };
  // White and black are pin colours too; unknown codes open on red.
  const Row rows[] = {{2, 0}, {3, 1}, {8, 6}, {9, 7}, {10, 0}, {0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nColor);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(r.nTop, d.Control(D::IDC_COLORS).pos);
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.m_nColor = r.nColor;
    dlg.DoModal();
    // OK writes back position + 2 even if the user never moved the list. So code 10 comes back as
    // 2, and code 8 (position 6) stays 8.
    EXPECT_EQ(r.nTop + 2, dlg.m_nColor);
  }
}

TEST(DlgStaticPinProperties, CancelLeavesTheFieldsAndTheFlag) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserEditText(D::IDC_NET_NAME, "new");
    d.UserSetPos(D::IDC_COLORS, 4);
    d.UserClick(IDCANCEL);
  });
  D dlg;
  dlg.m_strNetName = "net";
  dlg.m_nColor = 4;
  // DoModal returns IDCANCEL, and the net name and colour edits made in the script are not copied
  // back.
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(0, dlg.m_bEndedWithOk);
  EXPECT_EQ("net", dlg.m_strNetName);
  EXPECT_EQ(4, dlg.m_nColor);
}

}  // namespace dlg_static_pin_properties_test
}  // namespace tavrin
