/*
 * Drives CScanObj's pin dialogs through a scripted UI. Each test queues the dialogs it expects
 * with ExpectDialog, giving a callback that reads the controls and plays the user's clicks. It
 * then calls ShowPinOptions or ShowStaticPinProperties and checks the return value, the
 * out-parameters and the pin and device fields. VerifyAllShown confirms that every queued dialog
 * opened. An ExpectDialog nested inside a callback scripts a sub-dialog, such as properties or LED
 * info, that a button on the pin dialog opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/ScanObj.h"
#include "devicedialogs/DlgPinOptions.h"
#include "devicedialogs/DlgPinProperties.h"
#include "objects/ScanLED.h"
#include "objects/dialogs/DlgLEDInfo.h"
#include "objects/dialogs/DlgStaticPinProperties.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace scan_obj_pin_options_test {

using test::CScriptedUi;

// A device with a bidirectional pin, an output-only pin and a static pin.
class ScanObjPinOptions : public ::testing::Test {
 protected:
  // Six boundary cells cover every cell the pins name (0 to 4). The ASSERT stops the test if the
  // drive and capture buffers cannot be made, because the OK paths write into them.
  void SetUp() override {
    m_dev.m_strDutName = "DUT3";
    m_dev.m_strDeviceName = "U7";
    m_dev.m_nGrid = 8;
    m_dev.m_nMode = CScanObj::kModeExtest;
    m_dev.m_nBoundaryLength = 6;
    ASSERT_TRUE(m_dev.AllocateCellBuffers());
    m_dev.AllocatePins(3);
    // Pin 0 has input, output and control cells 0, 1 and 2 with disable value 0, so in EXTEST it
    // opens the CDlgPinOptExtest template rather than the Inv one.
    CScanPin& io = m_dev.m_ppPins[0];
    io.m_strName = "IO1";
    io.m_strNumber = "a12";
    io.m_strNetName = "DATA";
    io.m_nInputCell = 0;
    io.m_nOutputCell = 1;
    io.m_nControlCell = 2;
    io.m_nDisval = 0;
    io.m_nViewKind = CScanPin::kViewBidir;
    // Pin 1 sets no input cell and has disable value 1, so in EXTEST it opens the Inv template;
    // its output and control cells are 3 and 4.
    CScanPin& out = m_dev.m_ppPins[1];
    out.m_strName = "OE";
    out.m_strNumber = "13";
    out.m_nOutputCell = 3;
    out.m_nControlCell = 4;
    out.m_nDisval = 1;
    out.m_nViewKind = CScanPin::kViewOutput;
    // Pin 2 names no cells, the case ShowStaticPinProperties handles; its colour code 5 shows as
    // picker position 3.
    CScanPin& tck = m_dev.m_ppPins[2];
    tck.m_strName = "TCK";
    tck.m_strNumber = "14";
    tck.m_strNetName = "JTAG_TCK";
    tck.m_nStaticColor = 5;
  }

  // Runs the pin options of pin nPin; the LED, if any, lands in m_pLed.
  int Run(int nPin) { return m_dev.ShowPinOptions(nPin, m_bLedAdded, 4, m_bDriveChanged, 40, 56, m_pLed); }

  // Members are built in declaration order, so the scripted UI exists before the device and is
  // destroyed after it.
  CScriptedUi m_ui;
  CScanObj m_dev;
  // Both out-flags start at -1, so a later check for 0 or 1 proves that ShowPinOptions wrote them.
  int m_bLedAdded = -1;
  int m_bDriveChanged = -1;
  std::unique_ptr<CScanLED> m_pLed;
};

TEST_F(ScanObjPinOptions, ChoosesTheDialogByModeAndDisableValue) {
  struct Case {
    int nMode;
    int nDisval;
    int nTemplate;
    const char* szTitleEnd;
  };
  // The template depends on the mode and on whether the disable value is 1. Any other disable
  // value, including -1 for a pin without a control cell, picks the same template as 0. Mode 4
  // takes the BYPASS template pair and title suffix.
  const Case cases[] = {
      {0, 0, 179, " in BYPASS Mode"},
      {0, 1, 218, " in BYPASS Mode"},
      {4, 1, 218, " in BYPASS Mode"},  // IDCODE shows the BYPASS pair
      {1, 0, 178, " in SAMPLE PRELOAD Mode"},
      {1, -1, 178, " in SAMPLE PRELOAD Mode"},  // no control cell
      {1, 1, 219, " in SAMPLE PRELOAD Mode"},
      {2, 0, 180, " in EXTEST Mode"},
      {2, 1, 220, " in EXTEST Mode"},
      {3, 0, 180, " in INTEST Mode"},
      {3, 1, 220, " in INTEST Mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nTemplate);
    SCOPED_TRACE(c.nMode);
    m_dev.m_nMode = c.nMode;
    m_dev.m_ppPins[0].m_nDisval = c.nDisval;
    // Cancel must return 0 and leave both out-flags at 0, whichever template opened.
    m_ui.ExpectDialog(c.nTemplate, [&](CDialog& d) {
      // The title names the device by the name the user gave it.
      EXPECT_EQ(std::string("Options for U7 Pin a12") + c.szTitleEnd, d.Title());
      d.UserClick(IDCANCEL);
    });
    EXPECT_EQ(0, Run(0));
    m_ui.VerifyAllShown();
    EXPECT_EQ(0, m_bLedAdded);
    EXPECT_EQ(0, m_bDriveChanged);
  }
}

// Index 3 is one past the three pins, -1 is below them, and 7 is also out of range for static
// properties. Each call must return 0, and no dialog is scripted for any of them.
TEST_F(ScanObjPinOptions, PinIndexOutsideThePinsOpensNothing) {
  EXPECT_EQ(0, Run(3));
  EXPECT_EQ(0, Run(-1));
  EXPECT_EQ(0, m_dev.ShowStaticPinProperties(7));
}

TEST_F(ScanObjPinOptions, ExtestOkWritesTheDriveCellsOfTheCellsThePinHas) {
  // Pin 1 loads output cell 3 (0) and control cell 4 (1) into its spin boxes. The user sets them
  // to 1 and 0, and OK writes those back, giving {1,0,1,1,0,1}. Cells 0, 1, 2 and 5 have no
  // control in this dialog and keep their values.
  m_dev.m_pnDriveCells = {1, 0, 1, 0, 1, 1};
  m_ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptExtestInv::IDD, [](CDlgPinOptions& d) {
    const auto& v = d.GetVariant();
    // No input cell: its view box and spin box stay disabled.
    EXPECT_FALSE(d.Control(v.anViewIds[0]).enabled);
    EXPECT_FALSE(d.Control(v.anSpinIds[0]).enabled);
    EXPECT_EQ(0, d.GetSpin(v.anSpinIds[1]).GetPos());
    EXPECT_EQ(1, d.GetSpin(v.anSpinIds[2]).GetPos());
    d.UserSetPos(v.anSpinIds[1], 1);
    d.UserSetPos(v.anSpinIds[2], 0);
    d.UserClick(IDOK);
  });
  // OK returns 1. Run(1) opens the Inv template because pin 1's disable value is 1.
  EXPECT_EQ(1, Run(1));
  m_ui.VerifyAllShown();
  EXPECT_EQ((std::vector<int>{1, 0, 1, 1, 0, 1}), m_dev.m_pnDriveCells);
}

TEST_F(ScanObjPinOptions, OkStoresTheViewKindAndReportsDriveChanges) {
  struct Case {
    const char* szWhat;
    int nMode;
    int nDisval;
    int nTemplate;
    int nClickView;  // view box clicked: 0 input, 1 output, 2 control, -1 none
    int nViewKind;   // stored
    int bDriveChanged;
  };
  // On OK, clicking the input, output or control view box stores view kind 1, 2 or 4, and no click
  // keeps the bidirectional kind 3. The drive-changed flag is 1 in EXTEST and INTEST and 0 in
  // SAMPLE/PRELOAD and BYPASS, even after OK.
  const Case cases[] = {
      {"bidir kept", 2, 0, 180, -1, 3, 1},
      {"output chosen", 2, 0, 180, 1, 2, 1},
      // The switches follow the drive cells OK wrote, whatever the pin shows.
      {"Inv with bidir kept", 2, 1, 220, -1, 3, 1},
      {"Inv with output chosen", 2, 1, 220, 1, 2, 1},
      {"Inv with control chosen", 3, 1, 220, 2, 4, 1},
      {"input chosen in SAMPLE/PRELOAD", 1, 0, 178, 0, 1, 0},
      {"BYPASS keeps the view kind", 0, 0, 179, -1, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    m_dev.m_nMode = c.nMode;
    CScanPin& pin = m_dev.m_ppPins[0];
    pin.m_nDisval = c.nDisval;
    // Reset on each pass because the previous case's OK may have stored another view kind.
    pin.m_nViewKind = CScanPin::kViewBidir;
    m_ui.ExpectDialog<CDlgPinOptions>(c.nTemplate, [&](CDlgPinOptions& d) {
      if (c.nClickView >= 0) d.UserClick(d.GetVariant().anViewIds[c.nClickView]);
      d.UserClick(IDOK);
    });
    EXPECT_EQ(1, Run(0));
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.nViewKind, pin.m_nViewKind);
    EXPECT_EQ(c.bDriveChanged, m_bDriveChanged);
  }
}

TEST_F(ScanObjPinOptions, RemovingTheMarkRedrawsOnceAndClearsTheUnmarkFlag) {
  m_dev.m_nMode = CScanObj::kModeSamplePreload;
  CScanPin& pin = m_dev.m_ppPins[0];
  // The pin starts marked, so the indicator shows; clicking the mark control hides it at once,
  // before OK.
  pin.m_bMarked = 1;
  m_ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptSamplePreload::IDD, [](CDlgPinOptions& d) {
    const auto& v = d.GetVariant();
    EXPECT_TRUE(d.Control(v.nIndicatorId).visible);
    d.UserClick(v.nMarkId);
    EXPECT_FALSE(d.Control(v.nIndicatorId).visible);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(1, Run(0));
  // After OK the mark and the highlight are both cleared and the device's redraw flag is raised.
  EXPECT_EQ(0, pin.m_bMarked);
  EXPECT_EQ(0, pin.m_bHighlighted);
  EXPECT_EQ(1, m_dev.m_bRedrawPins);
}

TEST_F(ScanObjPinOptions, PropertiesAreStoredOnOkOrApplyButNeverThePinNumber) {
  struct Case {
    const char* szWhat;
    bool bApply;
    int nEnd;  // the pin dialog's button
    int nResult;
    const char* szNetName;
  };
  const Case cases[] = {
      {"Cancel drops the change", false, IDCANCEL, 0, "DATA"},
      {"Apply keeps it through Cancel", true, IDCANCEL, 1, "BUS_D0"},
      {"OK stores it", false, IDOK, 1, "BUS_D0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScanObj& dev = m_dev;
    // Cleared on each pass so the flag checked at the end comes from this case alone.
    dev.m_bRedrawPins = 0;
    CScanPin& pin = dev.m_ppPins[0];
    pin.m_strNetName = "DATA";
    pin.m_nInputHighColor = 0;  // no colour code: the picker opens on red
    // Colour code 9 opens the picker at position 7, and position 1 stores code 3, so the stored
    // code is the position plus 2. Input high is left at position 0, yet it stores 2 on OK
    // although it started as 0.
    pin.m_nOutputLowColor = 9;
    m_ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptExtest::IDD, [&](CDlgPinOptions& d) {
      m_ui.ExpectDialog(CDlgPinProperties::IDD, [](CDialog& p) {
        EXPECT_EQ(0, p.Control(CDlgPinProperties::IDC_INPUT_HIGH).pos);
        EXPECT_EQ(7, p.Control(CDlgPinProperties::IDC_OUTPUT_LOW).pos);
        // The lower-case net name is stored upper-cased as BUS_D0.
        p.UserEditText(CDlgPinProperties::IDC_NET_NAME, "bus_d0");
        p.UserSetPos(CDlgPinProperties::IDC_OUTPUT_LOW, 1);
        p.UserClick(IDOK);
      });
      d.UserClick(d.GetVariant().nPropertiesId);
      // Apply stores the edits at once and raises the redraw flag, so a later Cancel still returns
      // 1. OK without Apply also stores the edits but leaves the flag at 0.
      if (c.bApply) d.UserClick(d.GetVariant().nApplyId);
      d.UserClick(c.nEnd);
    });
    EXPECT_EQ(c.nResult, Run(0));
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.szNetName, pin.m_strNetName);
    const bool bStored = c.nResult == 1;
    EXPECT_EQ(bStored ? 2 : 0, pin.m_nInputHighColor);
    EXPECT_EQ(bStored ? 3 : 9, pin.m_nOutputLowColor);
    // The pin number and name are never written back from the properties dialog.
    EXPECT_EQ("a12", pin.m_strNumber);
    EXPECT_EQ("IO1", pin.m_strName);
    EXPECT_EQ(c.bApply ? 1 : 0, dev.m_bRedrawPins);
  }
}

TEST_F(ScanObjPinOptions, AcceptedLedIsOnlyMadeWhenThePinDialogEndsWithOk) {
  m_ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptExtest::IDD, [&](CDlgPinOptions& d) {
    // The LED dialog is accepted, but Cancel on the pin dialog discards it: no LED object is made,
    // the flag is 0 and the pin gets no LED binding.
    m_ui.ExpectDialog(CDlgLEDInfo::IDD, [](CDialog& led) { led.UserClick(IDOK); });
    d.UserClick(d.GetVariant().nAddLedId);
    d.UserClick(IDCANCEL);
  });
  EXPECT_EQ(0, Run(0));
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_bLedAdded);
  EXPECT_EQ(nullptr, m_pLed);
  EXPECT_EQ(0, m_dev.m_ppPins[0].m_nLeds);
  EXPECT_EQ(0, m_dev.m_ppPins[0].m_bLedsBound);
}

TEST_F(ScanObjPinOptions, AddedLedIsBoundToThePinWithItsStartingState) {
  struct Case {
    const char* szWhat;
    bool bLatching;
    bool bInvert;
    int nState;
  };
  // A plain LED starts at state 0 and an inverted one at 1. A latching LED starts at 0 even when
  // inverted.
  const Case cases[] = {
      {"plain", false, false, 0},
      {"plain inverted starts lit", false, true, 1},
      {"latching waits for its edge", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScanPin& pin = m_dev.m_ppPins[0];
    // ClearBindings and reset drop the LED from the previous pass, so the binding count of 1
    // checked below belongs to this pass.
    pin.ClearBindings();
    m_pLed.reset();
    m_ui.ExpectDialog<CDlgPinOptions>(CDlgPinOptExtest::IDD, [&](CDlgPinOptions& d) {
      m_ui.ExpectDialog(CDlgLEDInfo::IDD, [&](CDialog& led) {
        // Run passes 4 as the counter, so the proposed name is LED_5.
        EXPECT_EQ("LED_5", static_cast<CDlgLEDInfo&>(led).m_strName);  // the counter plus one
        led.UserEditText(CDlgLEDInfo::IDC_LED_LABEL, "BUSY");
        led.UserClick(CDlgLEDInfo::IDC_OUTPUT);
        // Colour position 2 stores code 4 in m_nColor, the same plus-2 offset the pin colours use.
        led.UserSetPos(CDlgLEDInfo::IDC_COLORS, 2);
        if (c.bLatching) led.UserClick(CDlgLEDInfo::IDC_LATCHING_BOX);
        if (c.bInvert) led.UserClick(CDlgLEDInfo::IDC_INVERT);
        led.UserClick(IDOK);
      });
      d.UserClick(d.GetVariant().nAddLedId);
      d.UserClick(IDOK);
    });
    EXPECT_EQ(1, Run(0));
    m_ui.VerifyAllShown();
    ASSERT_NE(nullptr, m_pLed);
    const CScanLED& led = *m_pLed;
    EXPECT_EQ(1, m_bLedAdded);
    EXPECT_EQ(1, pin.m_nLeds);
    EXPECT_EQ(1, pin.m_bLedsBound);
    EXPECT_TRUE(pin.IsBound(m_pLed.get()));
    EXPECT_EQ("LED_5", led.m_strName);
    EXPECT_EQ("BUSY", led.m_strLabel);
    EXPECT_EQ(4, led.m_nColor);
    EXPECT_EQ(c.bInvert ? 1 : 0, led.m_bInvert);
    EXPECT_EQ(c.bLatching ? 1 : 0, led.m_nLatching);
    EXPECT_EQ(c.nState, led.m_nState);
    // The position comes from Run's 40 and 56 and the grid of 8 from the device. The names and all
    // three cell numbers are copied from pin 0.
    EXPECT_EQ(40, led.m_nX);
    EXPECT_EQ(56, led.m_nY);
    EXPECT_EQ(8, led.m_nGrid);
    EXPECT_EQ("DUT3", led.m_strDevice);
    EXPECT_EQ("U7", led.m_strDisplayName);
    EXPECT_EQ("IO1", led.m_strPinName);
    EXPECT_EQ("a12", led.m_strPinNumber);
    EXPECT_EQ("DATA", led.m_strNetName);
    EXPECT_EQ(2, led.m_nCellKind);
    EXPECT_EQ(0, led.m_nInputCell);
    EXPECT_EQ(1, led.m_nOutputCell);
    EXPECT_EQ(2, led.m_nControlCell);
    EXPECT_EQ(0, led.m_bUndefined);
  }
}

TEST_F(ScanObjPinOptions, StaticPinPropertiesTakeBackTheFieldsOnlyWhenConfirmed) {
  CScanPin& pin = m_dev.m_ppPins[2];
  m_ui.ExpectDialog(CDlgStaticPinProperties::IDD, [](CDialog& d) {
    EXPECT_EQ("TCK", d.GetDlgItemText(CDlgStaticPinProperties::IDC_PIN_NAME));
    EXPECT_EQ("JTAG_TCK", d.GetDlgItemText(CDlgStaticPinProperties::IDC_NET_NAME));
    EXPECT_EQ(3, d.Control(CDlgStaticPinProperties::IDC_COLORS).pos);
    // Cancel after these edits keeps the net name, colour 5 and mark 0.
    d.UserEditText(CDlgStaticPinProperties::IDC_NET_NAME, "");
    d.UserSetPos(CDlgStaticPinProperties::IDC_COLORS, 6);
    d.UserClick(CDlgStaticPinProperties::IDC_MARK_PIN);
    d.UserClick(IDCANCEL);
  });
  EXPECT_EQ(0, m_dev.ShowStaticPinProperties(2));
  EXPECT_EQ("JTAG_TCK", pin.m_strNetName);
  EXPECT_EQ(5, pin.m_nStaticColor);
  EXPECT_EQ(0, pin.m_bMarked);

  m_ui.ExpectDialog(CDlgStaticPinProperties::IDD, [](CDialog& d) {
    // On OK an empty net name is stored as "---", colour position 6 stores 8 and the mark click
    // sets m_bMarked; the name and number stay as they were.
    d.UserEditText(CDlgStaticPinProperties::IDC_NET_NAME, "");
    d.UserSetPos(CDlgStaticPinProperties::IDC_COLORS, 6);
    d.UserClick(CDlgStaticPinProperties::IDC_MARK_PIN);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(1, m_dev.ShowStaticPinProperties(2));
  m_ui.VerifyAllShown();
  EXPECT_EQ("---", pin.m_strNetName);
  EXPECT_EQ(8, pin.m_nStaticColor);
  EXPECT_EQ(1, pin.m_bMarked);
  EXPECT_EQ("TCK", pin.m_strName);
  EXPECT_EQ("14", pin.m_strNumber);
}

}  // namespace scan_obj_pin_options_test
}  // namespace tavrin
