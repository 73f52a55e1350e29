/*
 * Exercises the pin-properties dialog. OK upper-cases the net name and leaves the read-only pin
 * name and number as they were. Each of the six colour pickers is a list of kColorRows rows whose
 * top-row position maps colour codes 2..9 to rows 0..7. Cancel takes nothing back. Moving the
 * mouse sets a status text for the area under it, and a right-click shows a message box for the
 * same area.
 */
#include "devicedialogs/DlgPinProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_pin_properties_test {

using test::CScriptedUi;
using D = CDlgPinProperties;

TEST(DlgPinProperties, OkUpperCasesTheNetNameButKeepsThePinNumber) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Pin Properties", d.Title());
    EXPECT_TRUE(d.Control(D::IDC_PIN_NAME).readOnly);
    EXPECT_TRUE(d.Control(D::IDC_PIN_NUMBER).readOnly);
    EXPECT_EQ("b12", d.GetDlgItemText(D::IDC_PIN_NUMBER));
    d.UserEditText(D::IDC_NET_NAME, "addr_3");
    // Position 5 comes back as m_nOutputHigh 7, because the colour code is the top row plus 2.
    d.UserSetPos(D::IDC_OUTPUT_HIGH, 5);
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.m_strPinName = "A(3)";
  dlg.m_strPinNumber = "b12";
  dlg.m_strNetName = "ADDR";
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_EQ(1, dlg.m_bAccepted);
  EXPECT_EQ("ADDR_3", dlg.m_strNetName);
  EXPECT_EQ("b12", dlg.m_strPinNumber);
  EXPECT_EQ("A(3)", dlg.m_strPinName);
  EXPECT_EQ(7, dlg.m_nOutputHigh);
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x2008F"), ui.Log().end());
}

TEST(DlgPinProperties, PickersOpenOnThePinColoursAndReadBackTheirTopRows) {
  struct Case {
    int nColor;
    int nTop;
    int nBack;  // after OK without scrolling
  };
  // A code outside 2..9 shows red and comes back as red.
  const Case cases[] = {{2, 0, 2}, {5, 3, 5}, {9, 7, 9}, {0, 0, 2}, {10, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColor);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      for (int id : {D::IDC_INPUT_HIGH, D::IDC_INPUT_LOW, D::IDC_OUTPUT_HIGH, D::IDC_OUTPUT_LOW,
                     D::IDC_TRISTATE_HIGH, D::IDC_TRISTATE_LOW}) {
        EXPECT_EQ(D::kColorRows, d.GetListCtrl(id).GetItemCount());
        EXPECT_EQ(c.nTop, d.Control(id).pos);
      }
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.m_nInputHigh = dlg.m_nInputLow = dlg.m_nOutputHigh = c.nColor;
    dlg.m_nOutputLow = dlg.m_nTristateHigh = dlg.m_nTristateLow = c.nColor;
    dlg.DoModal();
    for (int n : {dlg.m_nInputHigh, dlg.m_nInputLow, dlg.m_nOutputHigh, dlg.m_nOutputLow, dlg.m_nTristateHigh,
                  dlg.m_nTristateLow})
      EXPECT_EQ(c.nBack, n);
  }
}

TEST(DlgPinProperties, CancelTakesNothingBack) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserEditText(D::IDC_NET_NAME, "x");
    d.UserSetPos(D::IDC_INPUT_LOW, 1);
    d.UserClick(IDCANCEL);
  });
  D dlg;
  dlg.m_strNetName = "N";
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(0, dlg.m_bAccepted);
  EXPECT_EQ("N", dlg.m_strNetName);
  // 9 is the dialog's own input-low value; the picker moved to position 1 but was discarded by
  // Cancel.
  EXPECT_EQ(9, dlg.m_nInputLow);
}

TEST(DlgPinProperties, MouseHelpNamesTheAreaUnderTheMouse) {
  struct Case {
    int x, y;
    const char* szStatus;
    const char* szRightClick;
  };
  // The pin-name area includes its edge, so (64, 32) still matches while (65, 32) does not. Points
  // outside every area leave the status empty, and a right-click there falls back to the generic
  // help message.
  const Case cases[] = {
      {8, 16, "Pin name , may be changed", "Pin name , may be changed"},
      {64, 32, "Pin name , may be changed", "Pin name , may be changed"},  // bounds included
      {72, 64, "Pin number , may be changed", "Pin number , may be changed"},
      {30, 90, "Net name , may be changed", "Net name , may be changed"},
      {8, 152, "Pin State , may be changed", "Pin State , may be changed"},
      {250, 160, "Select pin color for ON value", "Select pin color for ON value of selected pin state"},
      {360, 168, "Select pin color for OFF value", "Select pin color for OFF value of selected pin state"},
      {300, 240, "Make pin color global for all pins of selected state",
       "Make pin color global for all pins of selected state"},
      {204, 136, "Select pin color for the selected pin state", "Select pin color for the selected pin state"},
      {65, 32, "", "This is a test help msg"},
      {377, 200, "", "This is a test help msg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      d.OnClientMouseMove(c.x, c.y);
      EXPECT_EQ(c.szStatus, ui.StatusText(0));
      // Queued before the right-click that raises it, so VerifyAllShown can confirm the message
      // box appeared.
      ui.ExpectMessageBox(c.szRightClick);
      d.OnClientRButtonDown(c.x, c.y);
      d.UserClick(IDCANCEL);
    });
    D dlg;
    dlg.DoModal();
    ui.VerifyAllShown();
  }
}

}  // namespace dlg_pin_properties_test
}  // namespace tavrin
