/*
 * Tests the device options dialog, which picks a scan mode and an integrity test level and
 * launches a device property sheet. The helpers read the enabled and checked states of the four
 * mode buttons and of the six EXTEST option controls. The tests cover how the device flags gate
 * the mode buttons, how mode clicks enable the options, and the mutually exclusive Minimal and
 * Full boxes. They also cover the entry warning raised on OK when entering EXTEST or INTEST, the
 * refused Replace and rename actions, and how MakeSheetCopies and TakeSheetResults carry sheet
 * edits back and push net names into bound display objects.
 */
#include "devicedialogs/DlgDeviceOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/ScanPin.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgExtestEntryWarning.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_device_options_test {

using test::CScriptedUi;
using D = CDlgDeviceOptions;

// ModesEnabled writes one character per entry in this order. So "1110" means Bypass,
// Sample/Preload and Extest are enabled and Intest is not.
constexpr int kModeIds[] = {D::IDC_BYPASS, D::IDC_SAMPLE_PRELOAD, D::IDC_EXTEST, D::IDC_INTEST};
// Each apply choice is paired with its text control, six controls in all. OptionsEnabled expects
// them to switch on and off together.
constexpr int kOptionIds[] = {D::IDC_APPLY_FREEZE,      D::IDC_FREEZE_TEXT,     D::IDC_APPLY_FORCE_OTHERS,
                              D::IDC_FORCE_OTHERS_TEXT, D::IDC_APPLY_FORCE_ALL, D::IDC_FORCE_ALL_TEXT};

// Enabled state of the four mode buttons, as "1100".
std::string ModesEnabled(CDialog& d) {
  std::string s;
  for (int id : kModeIds) s += d.GetDlgItem(id)->IsWindowEnabled() ? '1' : '0';
  return s;
}

// 1 when all six EXTEST option controls are enabled, 0 when all are disabled, -1 mixed.
int OptionsEnabled(CDialog& d) {
  int nOn = 0;
  for (int id : kOptionIds) nOn += d.GetDlgItem(id)->IsWindowEnabled();
  // A partial state, such as 3 of 6 enabled, yields -1 and so fails every case, since each case
  // expects 0 or 1.
  return nOn == 6 ? 1 : nOn == 0 ? 0 : -1;
}

// The id of the checked mode button, 0 for none.
int CheckedMode(CDialog& d) { return d.GetCheckedRadioButton(D::IDC_BYPASS, D::IDC_INTEST); }

TEST(DlgDeviceOptions, OpensWithModeIntegrityAndEnablingOfTheDevice) {
  struct Case {
    const char* szComment;
    int nMode;
    int bBypassDevice;
    int bHasIntest;
    int nIntegrity;
    const char* szModesEnabled;
    int bOptionsEnabled;
    int nCheckedMode;
  };
  // Mode numbers match the entry-warning rows below: 0 BYPASS, 1 SAMPLE/PRELOAD, 2 EXTEST, 3
  // INTEST, 4 IDCODE. The options are enabled only in 2 and 3, Intest is enabled only when
  // m_bHasIntest is set, and mode 4 checks no mode button.
  const Case aCases[] = {
      {"a device without INTEST in SAMPLE/PRELOAD", 1, 0, 0, 0, "1110", 0, D::IDC_SAMPLE_PRELOAD},
      {"a device with INTEST in EXTEST shows the options", 2, 0, 1, 1, "1111", 1, D::IDC_EXTEST},
      {"INTEST shows the options too", 3, 0, 1, 2, "1111", 1, D::IDC_INTEST},
      {"a bypass device offers Bypass only", 0, 1, 0, 0, "1000", 0, D::IDC_BYPASS},
      {"a bypass device with INTEST offers Intest as well", 0, 1, 1, 0, "1001", 0, D::IDC_BYPASS},
      {"a device in IDCODE shows no mode", 4, 0, 1, 1, "1111", 0, 0},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    D dlg;
    dlg.m_strDutName = "U3";
    dlg.m_nMode = c.nMode;
    dlg.m_bBypassDevice = c.bBypassDevice;
    dlg.m_bHasIntest = c.bHasIntest;
    dlg.m_nIntegrityTest = c.nIntegrity;
    dlg.m_nExtestApply = 1;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // The title ends with a space after "Setup".
      EXPECT_EQ(d.Title(), "U3 Device Setup ");
      EXPECT_EQ(ModesEnabled(d), c.szModesEnabled);
      EXPECT_EQ(OptionsEnabled(d), c.bOptionsEnabled);
      EXPECT_EQ(CheckedMode(d), c.nCheckedMode);
      EXPECT_EQ(d.GetCheckedRadioButton(D::IDC_APPLY_FREEZE, D::IDC_APPLY_FORCE_ALL), D::IDC_APPLY_FORCE_OTHERS);
      EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_MINIMAL), c.nIntegrity == 1 ? 1u : 0u);
      EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_FULL), c.nIntegrity == 2 ? 1u : 0u);
      d.UserClick(IDHELP);
      d.UserClick(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ui.VerifyAllShown();
    // m_nInitialMode records the opening mode even when the dialog is cancelled.
    EXPECT_EQ(dlg.m_nInitialMode, c.nMode);
    EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x2009B"), ui.Log().end());
  }
}

TEST(DlgDeviceOptions, ModeButtonsSetTheModeAndEnableTheExtestOptions) {
  D dlg;
  dlg.m_nMode = D::kModeBypass;
  dlg.m_bHasIntest = 1;
  // The entry warning is switched off, so moving into EXTEST or INTEST here raises no warning
  // dialog on OK.
  dlg.m_bShowEntryWarning = 0;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    const struct {
      int nClick;
      int nMode;
      int bOptions;
    } aSteps[] = {
        {D::IDC_EXTEST, D::kModeExtest, 1},
        {D::IDC_SAMPLE_PRELOAD, D::kModeSamplePreload, 0},
        {D::IDC_INTEST, D::kModeIntest, 1},
        {D::IDC_BYPASS, D::kModeBypass, 0},
        {D::IDC_INTEST, D::kModeIntest, 1},
    };
    for (const auto& step : aSteps) {
      SCOPED_TRACE(step.nClick);
      d.UserClick(step.nClick);
      // Each mode click writes m_nMode at once, before OK is pressed.
      EXPECT_EQ(dlg.m_nMode, step.nMode);
      EXPECT_EQ(CheckedMode(d), step.nClick);
      EXPECT_EQ(OptionsEnabled(d), step.bOptions);
    }
    d.UserClick(D::IDC_APPLY_FORCE_ALL);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ui.VerifyAllShown();
  EXPECT_EQ(dlg.m_nMode, D::kModeIntest);
  EXPECT_EQ(dlg.m_nExtestApply, 2);
}

TEST(DlgDeviceOptions, IdcodeDeviceKeepsIdcodeUnlessAModeIsChosen) {
  // 0 means no mode button is clicked.
  for (int nClick : {0, static_cast<int>(D::IDC_SAMPLE_PRELOAD)}) {
    SCOPED_TRACE(nClick);
    D dlg;
    dlg.m_nMode = D::kModeIdcode;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      if (nClick) d.UserClick(nClick);
      d.UserClick(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // IDCODE has no button of its own, so it survives OK only when no mode button is clicked.
    EXPECT_EQ(dlg.m_nMode, nClick ? D::kModeSamplePreload : D::kModeIdcode);
  }
}

TEST(DlgDeviceOptions, MinimalAndFullExcludeEachOtherAndMayBothBeClear) {
  struct Case {
    const char* szComment;
    int nIntegrityIn;
    std::vector<int> anClicks;
    int nIntegrityOut;
  };
  // Integrity level 0 is off, 1 is Minimal and 2 is Full. Clicking a checked box clears it, and
  // clicking the other box moves the tick across.
  const Case aCases[] = {
      {"Minimal from off", 0, {D::IDC_MINIMAL}, 1},
      {"Full clears Minimal", 1, {D::IDC_FULL}, 2},
      {"Minimal clears Full", 2, {D::IDC_MINIMAL}, 1},
      {"clearing Full switches the test off", 2, {D::IDC_FULL}, 0},
      {"clearing both switches the test off", 1, {D::IDC_FULL, D::IDC_FULL}, 0},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    D dlg;
    dlg.m_nMode = D::kModeSamplePreload;
    dlg.m_nIntegrityTest = c.nIntegrityIn;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      for (int id : c.anClicks) d.UserClick(id);
      EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_MINIMAL) && d.IsDlgButtonChecked(D::IDC_FULL));
      d.UserClick(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nIntegrityTest, c.nIntegrityOut);
    EXPECT_EQ(dlg.m_bMinimal, c.nIntegrityOut == 1 ? 1 : 0);
    EXPECT_EQ(dlg.m_bFull, c.nIntegrityOut == 2 ? 1 : 0);
  }
}

TEST(DlgDeviceOptions, EntryWarningOnlyWhenEnteringExtestOrIntest) {
  enum class Warn { None, Ok, Cancel, DoNotShowOk };
  struct Case {
    const char* szComment;
    int nModeIn;
    int nClick;  // 0: no mode clicked
    int bShowIn;
    Warn warn;
    int nModeOut;
    int bShowOut;
  };
  // A warning appears only when the setting is on and the mode goes from outside EXTEST/INTEST
  // into one of them. Staying in EXTEST, or moving between EXTEST and INTEST, gives none.
  const Case aCases[] = {
      {"SAMPLE/PRELOAD to EXTEST warns", 1, D::IDC_EXTEST, 1, Warn::Ok, 2, 1},
      {"BYPASS to INTEST warns", 0, D::IDC_INTEST, 1, Warn::Ok, 3, 1},
      {"IDCODE to EXTEST warns", 4, D::IDC_EXTEST, 1, Warn::Ok, 2, 1},
      {"do not show comes back", 1, D::IDC_EXTEST, 1, Warn::DoNotShowOk, 2, 0},
      {"switched off: no warning", 1, D::IDC_EXTEST, 0, Warn::None, 2, 0},
      {"staying in EXTEST: no warning", 2, 0, 1, Warn::None, 2, 1},
      {"EXTEST to INTEST: no warning", 2, D::IDC_INTEST, 1, Warn::None, 3, 1},
      {"leaving for SAMPLE/PRELOAD: no warning", 3, D::IDC_SAMPLE_PRELOAD, 1, Warn::None, 1, 1},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    D dlg;
    dlg.m_nMode = c.nModeIn;
    dlg.m_bHasIntest = 1;
    dlg.m_bShowEntryWarning = c.bShowIn;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      if (c.nClick) d.UserClick(c.nClick);
      // The warning is registered before OK is clicked because it opens during the OK click, not
      // during the mode click.
      if (c.warn != Warn::None)
        ui.ExpectDialog(CDlgExtestEntryWarning::IDD, [&](CDialog& w) {
          // Ticking Do Not Show before OK sets m_bShowEntryWarning to 0, as the fourth row
          // expects.
          if (c.warn == Warn::DoNotShowOk) w.UserClick(CDlgExtestEntryWarning::IDC_DO_NOT_SHOW);
          w.UserClick(IDOK);
        });
      d.UserClick(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ui.VerifyAllShown();
    EXPECT_EQ(dlg.m_nMode, c.nModeOut);
    EXPECT_EQ(dlg.m_bShowEntryWarning, c.bShowOut);
  }
}

TEST(DlgDeviceOptions, CancelledEntryWarningKeepsTheDialogOpen) {
  D dlg;
  dlg.m_nMode = D::kModeSamplePreload;
  dlg.m_bHasIntest = 1;
  dlg.m_nIntegrityTest = 0;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    d.UserClick(D::IDC_INTEST);
    d.UserClick(D::IDC_FULL);
    // This warning expectation is the only one registered, so a second warning would find no
    // script.
    ui.ExpectDialog(CDlgExtestEntryWarning::IDD, [](CDialog& w) {
      w.UserClick(CDlgExtestEntryWarning::IDC_DO_NOT_SHOW);
      w.UserClick(IDCANCEL);
    });
    d.UserClick(IDOK);
    // Cancelling the warning aborts the OK, so the dialog stays open with the chosen mode still
    // checked.
    EXPECT_FALSE(d.IsEnded());
    EXPECT_EQ(CheckedMode(d), D::IDC_INTEST);
    // The box ticked in the cancelled warning holds: a second OK asks nothing.
    EXPECT_EQ(dlg.m_bShowEntryWarning, 0);
    // The second OK raises no warning because the setting is now 0, and it ends the dialog.
    d.UserClick(IDOK);
    EXPECT_TRUE(d.IsEnded());
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ui.VerifyAllShown();
  EXPECT_EQ(dlg.m_nMode, D::kModeIntest);
  // The Full click made before the cancelled warning still counts, giving 2.
  EXPECT_EQ(dlg.m_nIntegrityTest, 2);
}

TEST(DlgDeviceOptions, UpdateReplaceIsRefusedWhileTheFlashProgrammerIsOpen) {
  for (int bFlashOpen : {1, 0}) {
    SCOPED_TRACE(bFlashOpen);
    D dlg;
    dlg.m_nMode = D::kModeSamplePreload;
    dlg.m_bFlashProgOpen = bFlashOpen;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      d.UserClick(D::IDC_BYPASS);
      // The message box is expected only while the flash programmer is open. Otherwise Replace
      // goes ahead.
      if (bFlashOpen) ui.ExpectMessageBox("You can not replace parts while the Flash Programmer is on.");
      // When allowed, Replace ends the dialog and sets m_bReplaceBsdl.
      d.UserClick(D::IDC_REPLACE_BSDL);
      EXPECT_EQ(d.IsEnded(), !bFlashOpen);
      if (!d.IsEnded()) d.UserClick(IDCANCEL);
    });
    // Both runs end with IDCANCEL: Replace closes with it, and the refused run presses Cancel
    // itself.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ui.VerifyAllShown();
    EXPECT_EQ(dlg.m_bReplaceBsdl, !bFlashOpen);
  }
}

TEST(DlgDeviceOptions, PropertiesRenameIsRefusedOnlyForAnotherDevicesExactName) {
  struct Case {
    const char* szComment;
    const char* szTyped;
    bool bSheetOk;
    const char* szMessage;  // nullptr: none
    const char* szNameOut;
  };
  // The typed name is compared exactly, so "u2" passes beside "U2". A clash is refused even on
  // Cancel and keeps "U1". A name without a clash is kept even when the sheet is cancelled.
  const Case aCases[] = {
      {"a new name", "U9", true, nullptr, "U9"},
      {"kept from a cancelled sheet", "U9", false, nullptr, "U9"},
      {"another device's name", "U2", true, "There is already a device with the name: U2", "U1"},
      {"another device's name on Cancel", "U2", false, "There is already a device with the name: U2", "U1"},
      {"the same name in other letters", "u2", true, nullptr, "u2"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    D dlg;
    dlg.m_strDutName = "U1";
    dlg.m_listOtherNames = {"U0", "U2"};
    dlg.m_nMode = D::kModeSamplePreload;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // The sheet title is the device name followed by " Device Properties " with a trailing
      // space.
      ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
        s.GetPage(CDevicePropertySheet::kTabInfo)->UserEditText(CDeviceInfoP1::IDC_DEVICE_NAME, c.szTyped);
        // The message is registered before the sheet is closed because the name check runs on both
        // OK and Cancel.
        if (c.szMessage) ui.ExpectMessageBox(c.szMessage);
        if (c.bSheetOk)
          s.PressOK();
        else
          s.PressCancel();
      });
      d.UserClick(D::IDC_PROPERTIES);
      EXPECT_FALSE(d.IsEnded());
      d.UserClick(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ui.VerifyAllShown();
    EXPECT_EQ(dlg.m_strDutName, c.szNameOut);
  }
}

// What the sheet hands back after OK and after Cancel, and that a second run of
// the sheet keeps what the first one applied.
TEST(DlgDeviceOptions, SheetResultsComeBackOnlyAfterOkAndAccumulate) {
  D dlg;
  dlg.m_strDutName = "U1";
  dlg.m_nInputHighColor = 3;
  dlg.m_nViewAllPinsAs = -1;
  dlg.m_strNetNameFolder = "/old/";
  dlg.m_anStaticPinColors = {2};

  // MakeSheetCopies seeds the sheet's working copies from the dialog fields. Only these copies are
  // edited below.
  CDeviceSheetCopies first = dlg.MakeSheetCopies();
  first.m_nInputHigh = 6;
  first.m_bInputChanged = 1;
  first.m_nCellView = 2;
  first.m_bCellViewChanged = 1;
  first.m_strNetNameFolder = "/nets/";
  // IDCANCEL discards the edits, so the colour, the change flags and the folder stay as they were.
  dlg.TakeSheetResults(IDCANCEL, first);
  EXPECT_EQ(dlg.m_nInputHighColor, 3);
  EXPECT_EQ(dlg.m_bInputColorsChanged + dlg.m_bViewAllPinsChanged, 0);
  EXPECT_EQ(dlg.m_strNetNameFolder, "/old/");

  // With IDOK, each value whose change flag is set is copied back along with its flag. The folder
  // is copied too.
  dlg.TakeSheetResults(IDOK, first);
  EXPECT_EQ(dlg.m_nInputHighColor, 6);
  EXPECT_EQ(dlg.m_bInputColorsChanged, 1);
  EXPECT_EQ(dlg.m_nViewAllPinsAs, 2);
  EXPECT_EQ(dlg.m_bViewAllPinsChanged, 1);
  EXPECT_EQ(dlg.m_strNetNameFolder, "/nets/");

  // A second sheet applies the static colours only; the cell view page, shown
  // again but left alone, hands back -1 unflagged.
  CDeviceSheetCopies second = dlg.MakeSheetCopies();
  // The second sheet starts from what the first applied, so the input-high colour is already 6.
  EXPECT_EQ(second.m_nInputHigh, 6);
  // An unflagged -1 counts as no change, so m_nViewAllPinsAs keeps 2.
  second.m_nCellView = -1;
  second.m_anStaticPinColors = {5};
  second.m_bStaticChanged = 1;
  dlg.TakeSheetResults(IDOK, second);
  // Change flags accumulate across sheets: a flag set by the first sheet stays 1 even though the
  // second did not touch it.
  EXPECT_EQ(dlg.m_bInputColorsChanged, 1);
  EXPECT_EQ(dlg.m_nViewAllPinsAs, 2);
  EXPECT_EQ(dlg.m_bViewAllPinsChanged, 1);
  EXPECT_EQ(dlg.m_anStaticPinColors, std::vector<int>{5});
  EXPECT_EQ(dlg.m_bStaticColorsChanged, 1);
  // Colour groups that neither sheet touched keep their flags at 0.
  EXPECT_EQ(dlg.m_bOutputColorsChanged + dlg.m_bTristateColorsChanged, 0);
}

TEST(DlgDeviceOptions, LoadedNetNamesReachTheObjectsBoundToEachPin) {
  // The pin's number "7" is what the bar-graph and segment entries are matched against.
  CScanPin pin("PA0", "7");
  pin.m_strNetName = "CLK";
  CScanLED led;
  CScanToggle toggle;
  CScanBarGraphLED bars;
  // An entry takes the net name only when both its device matches m_strDeviceName and its pin
  // number matches. Entries 1 and 2 each match only one of the two.
  bars.m_aBars[0].m_strDevice = "DUT1";  // this pin
  bars.m_aBars[0].m_strPinNumber = "7";
  bars.m_aBars[1].m_strDevice = "DUT1";  // another pin of the device
  bars.m_aBars[1].m_strPinNumber = "8";
  bars.m_aBars[2].m_strDevice = "DUT2";  // the same number on another device
  bars.m_aBars[2].m_strPinNumber = "7";
  CScan7SegLED segs;
  segs.m_aSegments[3].m_strDevice = "DUT1";
  segs.m_aSegments[3].m_strPinNumber = "7";
  pin.Bind(&led);
  pin.Bind(&toggle);
  pin.Bind(&bars);
  pin.Bind(&segs);

  // Without the loaded flag nothing is pushed, so the objects stay empty.
  for (int bLoaded : {0, 1}) {
    SCOPED_TRACE(bLoaded);
    D dlg;
    dlg.m_strDutName = "U1";
    dlg.m_strDeviceName = "DUT1";
    dlg.m_apPins = {&pin};
    dlg.m_nPins = 1;
    CDeviceSheetCopies copies = dlg.MakeSheetCopies();
    copies.m_bNetNamesLoaded = bLoaded;
    // Cancelled: the net names are in the pins already.
    dlg.TakeSheetResults(IDCANCEL, copies);
    const std::string strWant = bLoaded ? "CLK" : "";
    EXPECT_EQ(led.m_strNetName, strWant);
    EXPECT_EQ(toggle.m_strNetName, strWant);
    EXPECT_EQ(bars.m_aBars[0].m_strNetName, strWant);
    EXPECT_EQ(segs.m_aSegments[3].m_strNetName, strWant);
    EXPECT_EQ(bars.m_aBars[1].m_strNetName, "");
    EXPECT_EQ(bars.m_aBars[2].m_strNetName, "");
    EXPECT_EQ(segs.m_aSegments[0].m_strNetName, "");
  }
}

TEST(DlgDeviceOptions, ClearedNetNamesEmptyTheBoundObjectsAndCountAsAChange) {
  CScanPin pin("PA0", "7");  // its name cleared on the Net Names page
  CScanLED led;
  led.m_strNetName = "CLK";
  pin.Bind(&led);
  struct Case {
    const char* szComment;
    int bLoaded;
    int bCleared;
    const char* szLedName;
    int bChanged;
  };
  // Either flag pushes the pin's net name, which is empty here, so the LED is cleared and
  // m_bNetNamesChanged is set.
  const Case aCases[] = {
      {"neither: the LED keeps its name", 0, 0, "CLK", 0},
      {"cleared only", 0, 1, "", 1},
      {"loaded only", 1, 0, "", 1},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    // The LED is shared across cases, so its name is reset before each one.
    led.m_strNetName = "CLK";
    D dlg;
    dlg.m_strDeviceName = "DUT1";
    dlg.m_apPins = {&pin};
    dlg.m_nPins = 1;
    CDeviceSheetCopies copies = dlg.MakeSheetCopies();
    copies.m_bNetNamesLoaded = c.bLoaded;
    copies.m_bNetNamesCleared = c.bCleared;
    dlg.TakeSheetResults(IDCANCEL, copies);
    EXPECT_EQ(led.m_strNetName, c.szLedName);
    EXPECT_EQ(dlg.m_bNetNamesChanged, c.bChanged);
  }
}

}  // namespace dlg_device_options_test
}  // namespace tavrin
