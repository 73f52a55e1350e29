/*
 * Checks that the power LED's property dialog starts from the LED's current label and colour.
 * EditProperties copies the edited label and colour back and returns 1 only when OK is pressed,
 * and returns 0 on Cancel. Position and powered state stay untouched either way.
 */
#include "objects/ScanPowerLED.h"

#include <gtest/gtest.h>

#include "objects/dialogs/DlgAddPowerLED.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace scan_power_led_test {

using test::CScriptedUi;
using D = CDlgAddPowerLED;

TEST(ScanPowerLED, EditPropertiesTakesBackLabelAndColourOnlyOnOk) {
  struct Case {
    const char* what;
    int button;
    int result;
    const char* label;
    int color;
  };
  const Case cases[] = {
      {"ok takes both", IDOK, 1, "VBUS", 5},
      {"cancel keeps both", IDCANCEL, 0, "VCC", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScriptedUi ui;
    // The script runs when EditProperties opens the dialog, so it has to be registered before the
    // call. It edits both fields, then presses the case's button.
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Power LED Information", d.Title());
      EXPECT_EQ("VCC", d.GetDlgItemText(D::IDC_LABEL));
      EXPECT_EQ(4, d.Control(D::IDC_COLORS).pos);  // purple on top
      d.UserEditText(D::IDC_LABEL, "VBUS");
      d.UserSetPos(D::IDC_COLORS, 3);  // blue
      d.UserClick(c.button);
    });
    CScanPowerLED led;
    led.m_strLabel = "VCC";
    led.m_nColor = 6;
    led.m_nX = 40;
    led.m_bPowered = 0;
    EXPECT_EQ(c.result, led.EditProperties());
    ui.VerifyAllShown();
    EXPECT_EQ(c.label, led.m_strLabel);
    EXPECT_EQ(c.color, led.m_nColor);
    EXPECT_EQ(40, led.m_nX);
    EXPECT_EQ(0, led.m_bPowered);
  }
}

}  // namespace scan_power_led_test
}  // namespace tavrin
