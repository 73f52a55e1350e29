/*
 * Tests how Modify on LEDs and toggle switches moves their bindings, recomputes state and cells,
 * and leaves things alone on cancel. Each test starts from two hand-made devices and builds an
 * object already bound to a pin, as Add would leave it. It then scripts the user's steps in the
 * Modify dialog, calls ModifyLed or ModifyToggleSwitch, and checks the object's fields, the pins'
 * binding counts and the devices' captured and drive cells. Most tests end by asking CheckBindings
 * for any disagreement between objects and pins.
 */
#include <gtest/gtest.h>

#include <string>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "support/BindingChecker.h"
#include "support/HandMadeChain.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_modify_test {

using test::CheckBindings;
using test::CScriptedUi;

// Two devices of four pins each: pin n (number "n", name "IOn-1", net "NETn-1")
// has input cell 3(n-1), output cell 3(n-1)+1 and control cell 3(n-1)+2.
class ZelvorDocModify : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(TEST_DATA_DIR "/");
    // Sets up the devices described above, with nets that the LED test reads back as m_strNetName.
    test::AddHandMadeDevices(*m_doc, 2, {}, 4, true);
  }
  // 1-based: Device(1) is the entry shown first in the DUT lists, keyed DUT1.
  CScanObj& Device(int n) { return *std::next(m_doc->m_listDevices.begin(), n - 1)->get(); }
  // The pin number is 1-based and indexes the device's pin array.
  CScanPin& Pin(int device, int number) { return Device(device).m_ppPins[static_cast<size_t>(number - 1)]; }
  void ExpectConsistent() {
    // Each binding problem is reported as its own non-fatal failure.
    for (const std::string& problem : CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }

  // An LED or switch as Add leaves it, bound to the device's pin.
  CScanLED& BoundLed(int device, int number, int nLatching) {
    // The LED is named LED_7 and labelled "OLD", so tests can tell which fields a modify keeps and
    // which it takes from the dialog. BindLed must return 1, meaning the pin was found and now
    // lists the LED.
    m_doc->m_listLeds.push_back(std::make_unique<CScanLED>());
    CScanLED& led = *m_doc->m_listLeds.back();
    led.m_strName = "LED_7";
    led.m_strLabel = "OLD";
    led.m_nLatching = nLatching;
    led.m_strDevice = Device(device).m_strDutName;
    led.m_strDisplayName = Device(device).m_strDeviceName;
    led.m_strPinNumber = Pin(device, number).m_strNumber;
    led.m_strPinName = Pin(device, number).m_strName;
    led.m_nCellKind = kCellInput;
    EXPECT_EQ(1, m_doc->BindLed(led));
    return led;
  }
  CScanToggle& BoundToggle(int device, int number, int nCellKind) {
    // Unlike the LED, no pin name is set here. The toggle test expects "IO2" after a modify, so
    // Modify fills it in.
    m_doc->m_listToggles.push_back(std::make_unique<CScanToggle>());
    CScanToggle& sw = *m_doc->m_listToggles.back();
    sw.m_strName = "SW_3";
    sw.m_strLabel = "OLD";
    sw.m_bMomentary = 0;
    sw.m_strDevice = Device(device).m_strDutName;
    sw.m_strDisplayName = Device(device).m_strDeviceName;
    sw.m_strPinNumber = Pin(device, number).m_strNumber;
    sw.m_nCellKind = nCellKind;
    EXPECT_EQ(1, m_doc->BindToggle(sw));
    return sw;
  }

  // The user picks DUT entry nDut (0 for none) and, for a device, the pin with
  // the number.
  static void Choose(CDialog& d, int nDutList, int nPinList, int nDut, const std::string& strPin) {
    // Entry 0 is the empty entry and entry n is the nth device. The pin is looked up by its number
    // text, and only when a device is chosen.
    d.UserSelect(nDutList, nDut);
    if (nDut > 0) d.UserSelect(nPinList, d.GetComboBox(nPinList).FindStringExact(-1, strPin));
  }

  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocModify, LedMovesToTheChosenPinAndShowsItsCapturedCell) {
  struct Row {
    const char* what;
    int latching;
    bool invert;  // ticked in the dialog
    int captured;  // the new pin's output cell
    int state;
  };
  // captured is the value placed on the new pin's output cell; state is the LED state expected
  // after the modify, starting from a lit LED.
  const Row rows[] = {
      {"plain LED follows a high cell", 0, false, 1, 1},
      {"inverted LED shows a high cell dark", 0, true, 1, 0},
      {"inverted LED shows a low cell lit", 0, true, 0, 1},
      {"latching LED keeps its latched state", 1, false, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    m_doc->m_bDirty = 0;
    // Each row binds a new LED to U1 pin 1, so LEDs accumulate in the document from row to row.
    CScanLED& led = BoundLed(1, 1, r.latching);
    led.m_nState = 1;
    // U1 pin 3 has output cell 3(3-1)+1 = 7. Input cell 6 gets the opposite value, so reading the
    // wrong cell would flip the result.
    Device(1).m_pnCapturedCells[3 * 2 + 1] = r.captured;
    Device(1).m_pnCapturedCells[3 * 2] = 1 - r.captured;  // the input cell must not be read
    m_ui.ExpectDialog<CDlgAddLED>(CDlgAddLED::IDD, [&](CDlgAddLED& d) {
      EXPECT_EQ("Modify LED", d.Title());
      // Entry 1 is DUT1 with pin "1" and the input kind, exactly as BoundLed left the LED.
      EXPECT_EQ(1, d.GetComboBox(CDlgAddLED::IDC_DUT).GetCurSel());
      EXPECT_EQ("1", d.GetComboBox(CDlgAddLED::IDC_PIN).GetLBText(d.GetComboBox(CDlgAddLED::IDC_PIN).GetCurSel()));
      EXPECT_TRUE(d.IsDlgButtonChecked(CDlgAddLED::IDC_INPUT));
      Choose(d, CDlgAddLED::IDC_DUT, CDlgAddLED::IDC_PIN, 1, "3");
      d.UserClick(CDlgAddLED::IDC_OUTPUT);
      if (r.invert) d.UserClick(CDlgAddLED::IDC_INVERT);
      d.UserEditText(CDlgAddLED::IDC_LED_LABEL, "NEW");
      d.UserClick(IDOK);
    });
    m_doc->ModifyLed(led);
    m_ui.VerifyAllShown();
    EXPECT_FALSE(Pin(1, 1).IsBound(&led));
    EXPECT_TRUE(Pin(1, 3).IsBound(&led));
    EXPECT_EQ("LED_7", led.m_strName);
    EXPECT_EQ("NEW", led.m_strLabel);
    EXPECT_EQ(r.latching, led.m_nLatching);
    EXPECT_EQ("IO2", led.m_strPinName);
    EXPECT_EQ("NET2", led.m_strNetName);
    EXPECT_EQ(kCellOutput, led.m_nCellKind);
    // The cells are those of pin 3, 6, 7 and 8, taken from the new pin rather than the old one.
    EXPECT_EQ(6, led.m_nInputCell);
    EXPECT_EQ(7, led.m_nOutputCell);
    EXPECT_EQ(8, led.m_nControlCell);
    EXPECT_EQ(r.invert ? 1 : 0, led.m_bInvert);
    // Plain rows show the captured value and inverted rows show its opposite: captured 1 gives
    // state 0. The latching row stays 1 even though its cell reads 0.
    EXPECT_EQ(r.state, led.m_nState);
    EXPECT_EQ(0, led.m_bUndefined);
    EXPECT_EQ(1, m_doc->m_bDirty);
    ExpectConsistent();
  }
}

TEST_F(ZelvorDocModify, ObjectsLeftWithoutDeviceAreResetAndUnbound) {
  CScanLED& led = BoundLed(1, 2, 0);
  // Color 5 is set to show that it survives the reset.
  led.m_nColor = 5;
  m_ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) {
    Choose(d, CDlgAddLED::IDC_DUT, CDlgAddLED::IDC_PIN, 0, "");
    // The latching box goes from 0 to 1, and the expectations show it is kept even though the
    // binding is dropped.
    d.UserClick(CDlgAddLED::IDC_LATCHING_BOX);
    d.UserEditText(CDlgAddLED::IDC_LED_LABEL, "SPARE");
    d.UserClick(IDOK);
  });
  m_doc->ModifyLed(led);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, led.m_bUndefined);
  EXPECT_EQ("", led.m_strDevice);
  EXPECT_EQ("", led.m_strPinNumber);
  EXPECT_EQ(-1, led.m_nCellKind);
  EXPECT_EQ(-1, led.m_nInputCell);
  EXPECT_EQ("LED_7", led.m_strName);
  EXPECT_EQ("SPARE", led.m_strLabel);
  // Only the binding is reset; the name, the edited label, the color and the latching choice are
  // all kept.
  EXPECT_EQ(5, led.m_nColor);
  EXPECT_EQ(1, led.m_nLatching);
  EXPECT_EQ(0, Pin(1, 2).m_nLeds);

  CScanToggle& sw = BoundToggle(1, 2, kCellOutput);
  sw.m_nState = 1;
  sw.m_bAutoToggle = 1;
  // The drive cells are copied so the test can show that unbinding the switch writes none of them.
  const std::vector<int> drive = Device(1).m_pnDriveCells;
  m_ui.ExpectDialog(CDlgAddToggleSwitch::IDD, [](CDialog& d) {
    Choose(d, CDlgAddToggleSwitch::IDC_DUT, CDlgAddToggleSwitch::IDC_PIN, 0, "");
    d.UserClick(CDlgAddToggleSwitch::IDC_MOMENTARY);
    d.UserClick(IDOK);
  });
  m_doc->ModifyToggleSwitch(sw);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, sw.m_bUndefined);
  EXPECT_EQ("", sw.m_strDevice);
  // The state is reset to 0, while the momentary click and auto-toggle are kept. The label stays
  // "OLD" because it was not edited.
  EXPECT_EQ(0, sw.m_nState);
  EXPECT_EQ(1, sw.m_bMomentary);
  EXPECT_EQ(1, sw.m_bAutoToggle);
  EXPECT_EQ("SW_3", sw.m_strName);
  EXPECT_EQ("OLD", sw.m_strLabel);
  EXPECT_EQ(0, Pin(1, 2).m_nToggles);
  EXPECT_EQ(drive, Device(1).m_pnDriveCells);
  ExpectConsistent();
}

TEST_F(ZelvorDocModify, ClearLatchingLedDarkensItWhateverItsCellShows) {
  CScanLED& led = BoundLed(1, 1, 1);
  led.m_nState = 1;
  // U1 pin 1's input cell 0 is high, so without the clear a latched LED would have reason to stay
  // lit.
  Device(1).m_pnCapturedCells[0] = 1;
  m_ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) {
    // For a latching LED, the clear button is both visible and enabled.
    EXPECT_TRUE(d.Control(CDlgAddLED::IDC_CLEAR_LATCH).visible);
    EXPECT_TRUE(d.Control(CDlgAddLED::IDC_CLEAR_LATCH).enabled);
    d.UserClick(CDlgAddLED::IDC_CLEAR_LATCH);
    d.UserClick(IDOK);
  });
  m_doc->ModifyLed(led);
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, led.m_nState);
  EXPECT_TRUE(Pin(1, 1).IsBound(&led));
  ExpectConsistent();
}

TEST_F(ZelvorDocModify, UnchangedToggleDrivesItsStateIntoItsCell) {
  struct Row {
    const char* what;
    int state;
    int invert;
    int cellBefore;
    int cellAfter;
  };
  // Each row checks that the value driven equals state XOR invert. For example, state 1 with
  // invert 1 drives 0 over a 1.
  const Row rows[] = {
      {"on drives 1 over a 0", 1, 0, 0, 1},
      {"inverted on drives 0 over a 1", 1, 1, 1, 0},
      {"inverted off drives 1", 0, 1, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    m_doc->m_bDirty = 0;
    m_doc->m_bViewChanged = 0;
    // U1 pin 3's output cell is 3(3-1)+1 = 7, the drive cell checked below.
    CScanToggle& sw = BoundToggle(1, 3, kCellOutput);
    sw.m_nState = r.state;
    sw.m_bInvert = r.invert;
    Device(1).m_pnDriveCells[7] = r.cellBefore;
    m_ui.ExpectDialog(CDlgAddToggleSwitch::IDD, [](CDialog& d) {
      EXPECT_EQ("Modify Toggle/Momentary Switch", d.Title());
      EXPECT_EQ(1, d.GetComboBox(CDlgAddToggleSwitch::IDC_DUT).GetCurSel());
      EXPECT_TRUE(d.IsDlgButtonChecked(CDlgAddToggleSwitch::IDC_OUTPUT));
      EXPECT_TRUE(d.IsDlgButtonChecked(CDlgAddToggleSwitch::IDC_TOGGLE));
      d.UserClick(IDOK);
    });
    m_doc->ModifyToggleSwitch(sw);
    m_ui.VerifyAllShown();
    EXPECT_EQ(r.cellAfter, Device(1).m_pnDriveCells[7]);
    EXPECT_EQ(r.state, sw.m_nState);
    EXPECT_EQ(r.invert, sw.m_bInvert);
    EXPECT_EQ("SW_3", sw.m_strName);
    EXPECT_EQ("IO2", sw.m_strPinName);
    EXPECT_EQ(1, m_doc->m_bDirty);
    EXPECT_EQ(1, m_doc->m_bViewChanged);
    ExpectConsistent();
  }
  // Each of the three rows bound a new switch to pin 3 and the modify kept it there, so the pin
  // lists three switches.
  EXPECT_EQ(3, Pin(1, 3).m_nToggles);
}

TEST_F(ZelvorDocModify, CancelChangesNoObjectSlotOrCell) {
  CScanLED& led = BoundLed(1, 1, 0);
  CScanToggle& sw = BoundToggle(1, 2, kCellOutput);
  sw.m_nState = 1;  // out of step with its cell: only an OK may write it
  // The drive cells are copied to show that a cancel writes none of them, even with the switch's
  // state out of step.
  const std::vector<int> drive = Device(1).m_pnDriveCells;
  m_ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) {
    // Entry 2 is the second device, and pin "4" is on it.
    Choose(d, CDlgAddLED::IDC_DUT, CDlgAddLED::IDC_PIN, 2, "4");
    d.UserEditText(CDlgAddLED::IDC_LED_LABEL, "NEW");
    d.UserClick(IDCANCEL);
  });
  m_doc->ModifyLed(led);
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_doc->m_bDirty) << "a cancelled LED Modify asks no save question";

  m_ui.ExpectDialog(CDlgAddToggleSwitch::IDD, [](CDialog& d) {
    Choose(d, CDlgAddToggleSwitch::IDC_DUT, CDlgAddToggleSwitch::IDC_PIN, 2, "4");
    d.UserClick(IDCANCEL);
  });
  m_doc->ModifyToggleSwitch(sw);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, m_doc->m_bDirty) << "a switch's Modify marks the document before its dialog";

  EXPECT_EQ("OLD", led.m_strLabel);
  EXPECT_EQ("DUT1", led.m_strDevice);
  EXPECT_TRUE(Pin(1, 1).IsBound(&led));
  EXPECT_EQ("2", sw.m_strPinNumber);
  EXPECT_TRUE(Pin(1, 2).IsBound(&sw));
  // Neither object reached U2 pin 4.
  EXPECT_EQ(0, Pin(2, 4).m_nLeds + Pin(2, 4).m_nToggles);
  EXPECT_EQ(drive, Device(1).m_pnDriveCells);
  ExpectConsistent();
}

TEST_F(ZelvorDocModify, DevicesSharingAUserNameAreToldApartByTheirKeys) {
  // Both devices show "CPU", so only the keys DUT1 and DUT2 tell them apart.
  Device(1).m_strDeviceName = Device(2).m_strDeviceName = "CPU";
  CScanLED& led = BoundLed(1, 1, 0);
  CScanToggle& sw = BoundToggle(1, 2, kCellOutput);
  sw.m_nState = 1;

  // Untouched, each stays on the first device, though the shown name also fits
  // the second.
  m_ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) {
    // Entry 1 stays selected even though the stored display name matches both devices.
    EXPECT_EQ(1, d.GetComboBox(CDlgAddLED::IDC_DUT).GetCurSel());
    d.UserClick(IDOK);
  });
  m_doc->ModifyLed(led);
  m_ui.ExpectDialog(CDlgAddToggleSwitch::IDD, [](CDialog& d) {
    EXPECT_EQ(1, d.GetComboBox(CDlgAddToggleSwitch::IDC_DUT).GetCurSel());
    d.UserClick(IDOK);
  });
  m_doc->ModifyToggleSwitch(sw);
  m_ui.VerifyAllShown();
  EXPECT_EQ("DUT1", led.m_strDevice);
  EXPECT_TRUE(Pin(1, 1).IsBound(&led));
  EXPECT_EQ("DUT1", sw.m_strDevice);
  EXPECT_TRUE(Pin(1, 2).IsBound(&sw));
  ExpectConsistent();

  // The second entry of the same name is the second device.
  m_ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) {
    // The second "CPU" entry is index 2, which is the second device.
    Choose(d, CDlgAddLED::IDC_DUT, CDlgAddLED::IDC_PIN, 2, "1");
    d.UserClick(IDOK);
  });
  m_doc->ModifyLed(led);
  m_ui.ExpectDialog(CDlgAddToggleSwitch::IDD, [](CDialog& d) {
    Choose(d, CDlgAddToggleSwitch::IDC_DUT, CDlgAddToggleSwitch::IDC_PIN, 2, "2");
    d.UserClick(IDOK);
  });
  m_doc->ModifyToggleSwitch(sw);
  m_ui.VerifyAllShown();
  EXPECT_EQ("DUT2", led.m_strDevice);
  EXPECT_EQ("CPU", led.m_strDisplayName);
  EXPECT_TRUE(Pin(2, 1).IsBound(&led));
  EXPECT_FALSE(Pin(1, 1).IsBound(&led));
  EXPECT_EQ("DUT2", sw.m_strDevice);
  EXPECT_TRUE(Pin(2, 2).IsBound(&sw));
  // The switch's state 1, not inverted, is driven into U2 pin 2's output cell, 3(2-1)+1 = 4.
  EXPECT_EQ(1, Device(2).m_pnDriveCells[4]);
  ExpectConsistent();
}

}  // namespace zelvor_doc_modify_test
}  // namespace tavrin
