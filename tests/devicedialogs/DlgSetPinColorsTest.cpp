/*
 * Runs the pin-color dialog through one scripted sequence and checks the six color fields it
 * writes back. Every picker starts disabled. A kind's tick box enables its high and low pickers,
 * and only kinds still ticked at OK keep the positions scrolled to.
 */
#include "devicedialogs/DlgSetPinColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_set_pin_colors_test {

using test::CScriptedUi;
using D = CDlgSetPinColors;

// The order is input, output, tristate, each high then low, matching the expected vector at the
// end.
std::vector<int> Colors(const D& d) {
  return {d.m_nInputHigh, d.m_nInputLow, d.m_nOutputHigh, d.m_nOutputLow, d.m_nTristateHigh, d.m_nTristateLow};
}

TEST(DlgSetPinColors, OnlyTheTickedKindsTakeTheirPickers) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Set Pin colors", d.Title());
    for (int id : {D::IDC_INPUT_HIGH, D::IDC_INPUT_LOW, D::IDC_OUTPUT_HIGH, D::IDC_OUTPUT_LOW, D::IDC_TRISTATE_HIGH,
                   D::IDC_TRISTATE_LOW})
      EXPECT_FALSE(d.Control(id).enabled);
    EXPECT_EQ(5, d.Control(D::IDC_TRISTATE_LOW).pos);  // cyan
    d.UserClick(D::IDC_OUTPUT);
    EXPECT_TRUE(d.Control(D::IDC_OUTPUT_HIGH).enabled);
    d.UserSetPos(D::IDC_OUTPUT_HIGH, 1);  // green
    d.UserSetPos(D::IDC_OUTPUT_LOW, 6);   // white
    // Ticked, scrolled and unticked again: the pair stays as it started.
    d.UserClick(D::IDC_INPUT);
    d.UserSetPos(D::IDC_INPUT_HIGH, 3);
    // Unticking input puts its pair back, so position 3 is lost and the input values stay 2 and 9.
    d.UserClick(D::IDC_INPUT);
    EXPECT_FALSE(d.Control(D::IDC_INPUT_HIGH).enabled);
    EXPECT_FALSE(d.Control(D::IDC_INPUT_LOW).enabled);
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  D dlg;
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  // Picked positions come back two higher: output 1 and 6 become 3 and 8, and tristate low's
  // starting position 5 becomes 7.
  EXPECT_EQ((std::vector<int>{2, 9, 3, 8, 6, 7}), Colors(dlg));
  EXPECT_EQ(0, dlg.m_bInput);
  EXPECT_EQ(1, dlg.m_bOutput);
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200FB"), ui.Log().end());
}

}  // namespace dlg_set_pin_colors_test
}  // namespace tavrin
