/*
 * Tests CDlgLEDInfo, which collects an LED's label, colour, invert flag, latching choice and one
 * cell of a pin. The caller presets that pin's cell numbers in m_nInputCell, m_nOutputCell and
 * m_nControlCell, with -1 meaning no such cell. OK sets m_bAccepted and names the LED LED_ plus
 * m_nLedCount plus one. Cancel leaves m_bAccepted 0 and copies no edits back.
 */
#include "objects/dialogs/DlgLEDInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_led_info_test {

using test::CScriptedUi;
using D = CDlgLEDInfo;

TEST(DlgLEDInfo, OkReturnsTheEnteredLedOnRedWithTheNextName) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Add LED Information", d.Title());
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_LED_BOX));
    EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_LATCHING_BOX));
    EXPECT_EQ(0, d.Control(D::IDC_COLORS).pos);
    d.UserEditText(D::IDC_LED_LABEL, "Ready");
    d.UserClick(D::IDC_INVERT);
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.m_nLedCount = 0;
  dlg.m_nColor = 5;  // whatever the last LED had, the list opens on red
  dlg.m_nInputCell = 3;
  dlg.m_nOutputCell = 4;
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_EQ(1, dlg.m_bAccepted);
  // Count 0 gives LED_1.
  EXPECT_EQ("LED_1", dlg.m_strName);
  EXPECT_EQ("Ready", dlg.m_strLabel);
  // Row 0 on top gives code 2, Red.
  EXPECT_EQ(2, dlg.m_nColor);
  // Invert opens clear, so one click gives 1.
  EXPECT_EQ(1, dlg.m_bInvert);
  EXPECT_EQ(0, dlg.m_nLatching);
  // Input is chosen over output when the pin has both.
  EXPECT_EQ(1, dlg.m_nCellKind);
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x20099"), ui.Log().end());
}

TEST(DlgLEDInfo, OnlyTheLedBoxDecidesTheKind) {
  struct Case {
    const char* szWhat;
    std::vector<int> clicks;
    int bLedBox, bLatchingBox;  // ticks after the clicks
    int nLatching;
  };
  // The LED box opens ticked. Ticking either box unticks the other, but clearing one does not tick
  // the other. m_nLatching is 0 exactly when the LED box is ticked at OK.
  const Case cases[] = {
      {"untouched", {}, 1, 0, 0},
      {"latching ticked clears LED", {D::IDC_LATCHING_BOX}, 0, 1, 1},
      {"LED ticked again clears latching", {D::IDC_LATCHING_BOX, D::IDC_LED_BOX}, 1, 0, 0},
      {"both cleared is latching", {D::IDC_LED_BOX}, 0, 0, 1},
      {"latching ticked and cleared", {D::IDC_LATCHING_BOX, D::IDC_LATCHING_BOX}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      for (int id : c.clicks) d.UserClick(id);
      EXPECT_EQ(c.bLedBox, static_cast<int>(d.IsDlgButtonChecked(D::IDC_LED_BOX)));
      EXPECT_EQ(c.bLatchingBox, static_cast<int>(d.IsDlgButtonChecked(D::IDC_LATCHING_BOX)));
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.DoModal();
    EXPECT_EQ(c.nLatching, dlg.m_nLatching);
  }
}

TEST(DlgLEDInfo, PrefersInputThenOutputThenTristateAndHidesMissingCells) {
  struct Case {
    const char* szWhat;
    int nIn, nOut, nCtl;
    int nKind;  // cell kind after OK; the opener's 2 stays when the pin has no cell
    int nShownButton;
  };
  // Unlike the toggle switch, input comes first here, then output, then tristate. With no cell, no
  // radio is checked and the preset kind 2 comes back.
  const Case cases[] = {
      {"input and output", 0, 1, 2, 1, D::IDC_INPUT},
      {"output only", -1, 1, -1, 2, D::IDC_OUTPUT},
      {"control only", -1, -1, 5, 4, D::IDC_TRISTATE},
      {"no cell", -1, -1, -1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(c.nIn != -1, d.Control(D::IDC_INPUT).visible);
      EXPECT_EQ(c.nOut != -1, d.Control(D::IDC_OUTPUT).visible);
      EXPECT_EQ(c.nCtl != -1, d.Control(D::IDC_TRISTATE).visible);
      for (int id : {D::IDC_INPUT, D::IDC_OUTPUT, D::IDC_TRISTATE})
        EXPECT_EQ(id == c.nShownButton, d.IsDlgButtonChecked(id) != 0);
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.m_nCellKind = 2;
    dlg.m_nInputCell = c.nIn;
    dlg.m_nOutputCell = c.nOut;
    dlg.m_nControlCell = c.nCtl;
    dlg.DoModal();
    EXPECT_EQ(c.nKind, dlg.m_nCellKind);
  }
}

TEST(DlgLEDInfo, TopColourRowAndChosenCellReachTheOpener) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Row 4 on top gives code 6.
    d.UserSetPos(D::IDC_COLORS, 4);
    // Clicking the output radio overrides the input chosen at opening, giving kind 2.
    d.UserClick(D::IDC_OUTPUT);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.m_nInputCell = 0;
  dlg.m_nOutputCell = 1;
  dlg.DoModal();
  EXPECT_EQ(6, dlg.m_nColor);
  EXPECT_EQ(2, dlg.m_nCellKind);
}

TEST(DlgLEDInfo, CancelLeavesItNotAccepted) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserEditText(D::IDC_LED_LABEL, "Lost");
    d.UserClick(D::IDC_LATCHING_BOX);
    d.UserClick(IDCANCEL);
  });
  D dlg;
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(0, dlg.m_bAccepted);
  // The typed label is not copied back on Cancel.
  EXPECT_EQ("", dlg.m_strLabel);
}

}  // namespace dlg_led_info_test
}  // namespace tavrin
