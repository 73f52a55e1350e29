/*
 * Tests CScanObj::ShowDeviceOptions through a scripted UI. Each ExpectDialog callback plays the
 * user's clicks on CDlgDeviceOptions or a nested sheet or warning, and VerifyAllShown then checks
 * that every expected window appeared. ShowDeviceOptions returns 1 on OK and 0 on Cancel or
 * replace-BSDL. The tests check what the dialog is handed (names swapped, opcodes, pins, IDCODE)
 * and what OK writes back: a rename in matching bindings, mode, integrity test, EXTEST policy,
 * colours, cell view and net-name folder. They also check that Cancel and Replace store none of
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/DemoDevice.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "devicedialogs/DlgExtestEntryWarning.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanToggle.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace scan_obj_device_options_test {

using test::CScriptedUi;
using D = CDlgDeviceOptions;

// Key DUT1, user name U1, in SAMPLE/PRELOAD with INTEST. Pin n (number n + 1)
// has input cell 3n, output 3n + 1 and control 3n + 2; the safe values are
// X 1 0 for pin 1 and 0 X 1 for pin 2. The captured cells differ from every
// forced value except where a safe value of X keeps them.
CScanObj MakeDevice() {
  CScanObj dev;
  dev.m_strDutName = "DUT1";
  dev.m_strDeviceName = "U1";
  dev.m_listOtherDeviceNames = {"U2"};
  dev.m_nMode = CScanObj::kModeSamplePreload;
  dev.m_bHasIntest = 1;
  dev.m_nIntegrityTest = CScanObj::kIntegrityOff;
  // AllocatePins does not set the count here; m_nPins is kept in step by hand.
  dev.AllocatePins(2);
  dev.m_nPins = 2;
  const char* aszSafe[] = {"X10", "0X1"};
  for (int n = 0; n < 2; ++n) {
    CScanPin& pin = dev.m_ppPins[static_cast<size_t>(n)];
    pin.m_strName = "IO" + std::to_string(n);
    pin.m_strNumber = std::to_string(n + 1);
    pin.m_nInputCell = 3 * n;
    pin.m_nOutputCell = 3 * n + 1;
    pin.m_nControlCell = 3 * n + 2;
    pin.m_chInputSafe = aszSafe[n][0];
    pin.m_chOutputSafe = aszSafe[n][1];
    pin.m_chControlSafe = aszSafe[n][2];
    pin.m_nViewKind = CScanPin::kViewBidir;
  }
  // The boundary length must be set before AllocateCellBuffers so the capture and drive buffers
  // get six cells; the capture is filled after they exist.
  dev.m_nBoundaryLength = 6;
  dev.AllocateCellBuffers();
  dev.m_pnCapturedCells = {1, 0, 1, 1, 0, 0};
  return dev;
}

TEST(ScanObj, DeviceOptionsGetsTheDeviceWithOpcodesInFileOrderAndNamesSwapped) {
  struct Case {
    const char* szComment;
    const char* szFile;  // nullptr: the hand-made device, as a bypass device without IDCODE
    const char* szPackage;
    const char* szSample;
    const char* szExtest;
    const char* szIntest;
    const char* szIdcode;
  };
  const Case aCases[] = {
      {"a device with INTEST", "TVX44.bsd", "PLCC44", "00000001", "00000000", "00000010",
       "00010100101001000100011000101101"},
      {"no INTEST: an empty text", "TVM144.bsd", "TQFP144", "00001", "00000", "", nullptr},
      {"a bypass device hands no pins", nullptr, nullptr, nullptr, nullptr, "", "IDCODE not available in BSDL file"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    // With no file, the two-pin hand-made device stands in and is flagged as bypass, so the dialog
    // should receive no pins.
    CScanObj dev = c.szFile ? test::ReadDemoDevice(c.szFile, c.szPackage) : MakeDevice();
    if (!c.szFile) dev.m_bBypassDevice = 1;
    // Setting DUT4 and Cpld here lets the checks below show the swap: the dialog's m_strDutName
    // receives the device name and its m_strDeviceName receives the DUT name.
    dev.m_strDutName = "DUT4";
    dev.m_strDeviceName = "Cpld";
    int bShow = 1;
    int bReplace = 0;
    CScriptedUi ui;
    ui.ExpectDialog<D>(D::IDD, [&](D& d) {
      EXPECT_EQ(d.Title(), "Cpld Device Setup ");
      EXPECT_EQ(d.m_strDutName, "Cpld");
      EXPECT_EQ(d.m_strDeviceName, "DUT4");
      EXPECT_EQ(d.m_bBypassDevice, c.szFile ? 0 : 1);
      EXPECT_EQ(d.m_apPins.size(), c.szFile ? dev.m_ppPins.size() : 0u);
      if (c.szFile) {
        // The bypass opcode is all ones, as long as the SAMPLE opcode: "00001" gives "11111".
        EXPECT_EQ(d.m_strBypassOpcode, std::string(std::string(c.szSample).size(), '1'));
        EXPECT_EQ(d.m_strSampleOpcode, c.szSample);
        EXPECT_EQ(d.m_strExtestOpcode, c.szExtest);
      }
      // An empty INTEST opcode is expected for both the device without INTEST and the bypass
      // device.
      EXPECT_EQ(d.m_strIntestOpcode, c.szIntest);
      // The second case has no IDCODE to compare, so its nullptr skips this check.
      if (c.szIdcode) {
        EXPECT_EQ(d.m_aIdCodes[0].m_strIdcode, c.szIdcode);
      }
      d.UserClick(IDCANCEL);
    });
    // Cancel returns 0 even though the dialog was shown.
    EXPECT_EQ(dev.ShowDeviceOptions(bShow, bReplace, 0), 0);
    ui.VerifyAllShown();
  }
}

TEST(ScanObj, DeviceOptionsOkRenamesInMultiSwitchRowsOnlyAndKeepsTheKey) {
  CScanObj dev = MakeDevice();
  CScanMulti multi;
  // In a multi-switch row, m_strDeviceName holds the key (DUT1) and m_strDutName holds the user
  // name (U1), the reverse of the fields on the device.
  CMultiSwitchRow mine;
  mine.m_strDeviceName = "DUT1";
  mine.m_strDutName = "U1";
  mine.m_strPinNumber = "1";
  CMultiSwitchRow other = mine;
  other.m_strDeviceName = "DUT2";
  other.m_strDutName = "U2";
  multi.SetRows({mine, other});
  CScanLED led;
  led.m_strDevice = "DUT1";
  led.m_strDisplayName = "U1";
  dev.m_ppPins[0].Bind(&multi);
  dev.m_ppPins[0].Bind(&led);

  int bShow = 1;
  int bReplace = 0;
  CScriptedUi ui;
  // The sheet is expected before Properties is clicked because that click is what opens it.
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    ui.ExpectSheet("U1 Device Properties ", [](CPropertySheet& s) {
      s.GetPage(CDevicePropertySheet::kTabInfo)->UserEditText(CDeviceInfoP1::IDC_DEVICE_NAME, "dut2");
      s.PressOK();
    });
    d.UserClick(D::IDC_PROPERTIES);
    d.UserClick(D::IDC_FULL);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(dev.ShowDeviceOptions(bShow, bReplace, 0), 1);
  ui.VerifyAllShown();
  // The user name changes to the edited text, but the key stays DUT1.
  EXPECT_EQ(dev.m_strDeviceName, "dut2");
  EXPECT_EQ(dev.m_strDutName, "DUT1");
  // Only the multi-switch row whose key matches this device is renamed; the row for DUT2 and the
  // LED bound to the same pin keep their old names.
  EXPECT_EQ(multi.m_pRows[0].m_strDutName, "dut2");
  EXPECT_EQ(multi.m_pRows[0].m_strDeviceName, "DUT1");
  EXPECT_EQ(multi.m_pRows[1].m_strDutName, "U2");
  EXPECT_EQ(led.m_strDisplayName, "U1");
  EXPECT_EQ(dev.m_nIntegrityTest, CScanObj::kIntegrityFull);
  EXPECT_EQ(dev.m_nMode, CScanObj::kModeSamplePreload);
  EXPECT_EQ(bReplace, 0);
}

TEST(ScanObj, DeviceOptionsOkAppliesTheExtestChoiceAlsoWhenAlreadyInExtest) {
  struct Case {
    const char* szComment;
    int nModeIn;
    int nClick;  // 0: the mode stays
    int nChoice;
    int nModeOut;
    int nExtestApplyOut;
    std::vector<int> anDrive;
    int nToggleState;
  };
  // The first case traces as follows: freeze loads the capture {1,0,1,1,0,0}, then the toggle's
  // state 1 sets cell 4, giving {1,0,1,1,1,0}. In the second case, the 0/1 safe values overwrite
  // cells 1, 2, 3 and 5, the X cells 0 and 4 keep the capture, and the toggle then sets cell 4. In
  // the third case, the X on cell 4 keeps the captured 0, so the toggle follows it to 0.
  const Case aCases[] = {
      {"already in EXTEST, freeze: the capture, then the switch", 2, 0, 0, 2, 0, {1, 0, 1, 1, 1, 0}, 1},
      {"entering INTEST, force others safe, then the switch", 1, D::IDC_INTEST, 1, 3, 1, {1, 1, 0, 0, 1, 1}, 1},
      {"all safe: an X keeps the capture and the switch shows it", 2, 0, 2, 2, 2, {1, 1, 0, 0, 0, 1}, 0},
      {"leaving for BYPASS touches no drive cell", 2, D::IDC_BYPASS, 2, 0, 0, {0, 0, 0, 0, 0, 0}, 1},
      {"IDCODE with no mode chosen stays IDCODE", 4, 0, 2, 4, 0, {0, 0, 0, 0, 0, 0}, 1},
  };
  // Maps each case's nChoice index to its radio button.
  const int aChoiceIds[] = {D::IDC_APPLY_FREEZE, D::IDC_APPLY_FORCE_OTHERS, D::IDC_APPLY_FORCE_ALL};
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    CScanObj dev = MakeDevice();
    dev.m_nMode = c.nModeIn;
    CScanToggle toggle;
    toggle.m_bUndefined = 0;
    toggle.m_strDevice = "DUT1";
    toggle.m_strPinNumber = "2";
    toggle.m_nCellKind = 2;
    toggle.m_nInputCell = 3;
    toggle.m_nOutputCell = 4;
    toggle.m_nControlCell = 5;
    toggle.m_nState = 1;
    // The toggle is bound to the second pin, whose cells are 3, 4 and 5.
    dev.m_ppPins[1].Bind(&toggle);
    int bShow = 1;
    int bReplace = 0;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      if (c.nClick) d.UserClick(c.nClick);
      d.UserClick(aChoiceIds[c.nChoice]);
      // The warning is expected only when INTEST is entered, and it is registered before the OK
      // click that brings it up.
      if (c.nClick == D::IDC_INTEST) ui.ExpectDialog(CDlgExtestEntryWarning::IDD, [](CDialog& w) { w.UserClick(IDOK); });
      d.UserClick(IDOK);
    });
    EXPECT_EQ(dev.ShowDeviceOptions(bShow, bReplace, 0), 1);
    ui.VerifyAllShown();
    EXPECT_EQ(dev.m_nMode, c.nModeOut);
    EXPECT_EQ(dev.m_pnDriveCells, c.anDrive);
    EXPECT_EQ(dev.m_nExtestApply, c.nExtestApplyOut);
    EXPECT_EQ(toggle.m_nState, c.nToggleState);
  }
}

TEST(ScanObj, DeviceOptionsCancelAndReplaceStoreNothing) {
  for (int bReplaceButton : {0, 1}) {
    SCOPED_TRACE(bReplaceButton);
    CScanObj dev = MakeDevice();
    dev.m_nMode = CScanObj::kModeBypass;
    dev.m_strNetNameDir = "/nets/";
    int bShow = 1;
    int bReplace = 0;
    CScriptedUi ui;
    ui.ExpectDialog<D>(D::IDD, [&](D& d) {
      ui.ExpectSheet("U1 Device Properties ", [](CPropertySheet& s) {
        s.GetPage(CDevicePropertySheet::kTabInfo)->UserEditText(CDeviceInfoP1::IDC_DEVICE_NAME, "U9");
        s.PressOK();
      });
      d.UserClick(D::IDC_PROPERTIES);
      // The folder is changed on the dialog member directly, to prove that Cancel drops it.
      d.m_strNetNameFolder = "/elsewhere/";
      d.UserClick(D::IDC_EXTEST);
      d.UserClick(D::IDC_APPLY_FORCE_ALL);
      d.UserClick(D::IDC_MINIMAL);
      // The warning's "do not show" answer is lost with the dialog's Cancel.
      ui.ExpectDialog(CDlgExtestEntryWarning::IDD, [](CDialog& w) {
        w.UserClick(CDlgExtestEntryWarning::IDC_DO_NOT_SHOW);
        w.UserClick(IDCANCEL);
      });
      // With the warning cancelled, the test still clicks the dialog afterwards, so that OK does
      // not close it.
      d.UserClick(IDOK);
      d.UserClick(bReplaceButton ? static_cast<int>(D::IDC_REPLACE_BSDL) : static_cast<int>(IDCANCEL));
    });
    EXPECT_EQ(dev.ShowDeviceOptions(bShow, bReplace, 0), 0);
    ui.VerifyAllShown();
    // The replace button sets bReplace, yet the call still returns 0 and nothing else is stored.
    EXPECT_EQ(bReplace, bReplaceButton);
    EXPECT_EQ(bShow, 1);
    EXPECT_EQ(dev.m_strDeviceName, "U1");
    EXPECT_EQ(dev.m_strNetNameDir, "/nets/");
    EXPECT_EQ(dev.m_nMode, CScanObj::kModeBypass);
    EXPECT_EQ(dev.m_nExtestApply, 0);
    EXPECT_EQ(dev.m_nIntegrityTest, CScanObj::kIntegrityOff);
    EXPECT_EQ(dev.m_pnDriveCells, std::vector<int>(6, 0));
  }
}

// The sheet's hand-back is played straight into the dialog: colours, static
// table, cell view and net-name folder reach the device and its pins on OK only.
TEST(ScanObj, DeviceOptionsOkGivesTheAppliedColoursAndCellViewToThePins) {
  for (int nButton : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(nButton);
    CScanObj dev = MakeDevice();
    // With no input cell, this pin cannot take the input view, and it stays bidirectional below.
    dev.m_ppPins[1].m_nInputCell = -1;  // cannot show its input cell
    // A third pin with no cells, named GND, gets its colour from the static-pin table by name.
    dev.m_ppPins.emplace_back("GND", "3");
    dev.m_nPins = 3;
    dev.m_astrStaticPinNames = {"GND"};
    dev.m_adwStaticPinColors = {9};
    dev.m_nStaticPinNames = 1;
    int bShow = 1;
    int bReplace = 0;
    CScriptedUi ui;
    ui.ExpectDialog<D>(D::IDD, [&](D& d) {
      // Takes the dialog's copies, edits them and hands them back as if the sheet had returned OK;
      // none of this reaches the device until the dialog's own button decides.
      CDeviceSheetCopies copies = d.MakeSheetCopies();
      copies.m_nInputHigh = 6;
      copies.m_nInputLow = 7;
      copies.m_bInputChanged = 1;
      // Its changed flag is left unset, so the pins keep tristate colour 0.
      copies.m_nTristateHigh = 5;  // not applied
      copies.m_anStaticPinColors = {4};
      copies.m_bStaticChanged = 1;
      copies.m_nCellView = CScanPin::kViewInput;
      copies.m_bCellViewChanged = 1;
      copies.m_strNetNameFolder = "/nets/";
      d.TakeSheetResults(IDOK, copies);
      d.UserClick(nButton);
    });
    dev.ShowDeviceOptions(bShow, bReplace, 0);
    ui.VerifyAllShown();
    const bool bOk = nButton == IDOK;
    EXPECT_EQ(dev.m_nInputHighColor, bOk ? 6 : 0);
    EXPECT_EQ(dev.m_ppPins[0].m_nInputHighColor, bOk ? 6 : 0);
    EXPECT_EQ(dev.m_ppPins[1].m_nInputLowColor, bOk ? 7 : 0);
    EXPECT_EQ(dev.m_ppPins[0].m_nTristateHighColor, 0);
    EXPECT_EQ(dev.m_ppPins[2].m_nStaticColor, bOk ? 4 : 0);
    // On Cancel, the device keeps -1 for its all-pins view, so no view is applied.
    EXPECT_EQ(dev.m_nViewAllPinsAs, bOk ? CScanPin::kViewInput : -1);
    EXPECT_EQ(dev.m_ppPins[0].m_nViewKind, bOk ? CScanPin::kViewInput : CScanPin::kViewBidir);
    EXPECT_EQ(dev.m_ppPins[1].m_nViewKind, CScanPin::kViewBidir);
    EXPECT_EQ(dev.m_strNetNameDir, bOk ? "/nets/" : "");
  }
}

}  // namespace scan_obj_device_options_test
}  // namespace tavrin
