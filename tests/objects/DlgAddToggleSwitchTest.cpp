/*
 * Drives CDlgAddToggleSwitch through CScriptedUi. A test first registers a callback with
 * ExpectDialog that reads the controls and plays the user's clicks. It then builds the dialog,
 * hands it the device chain with OfferDevices, presets public fields and calls DoModal, after
 * which the fields hold what OK or Cancel left behind. TwoDevices supplies the usual chain, and
 * StoreBoundSwitch presets a bound switch for modify mode. The DUT combo opens with an empty entry
 * ahead of one entry per device, so entry 0 means unbound and entry n is the nth device. The last
 * test calls the three on-pin lookups directly, with no dialog shown.
 */
#include "objects/dialogs/DlgAddToggleSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace dlg_add_toggle_switch_test {

using test::CScriptedUi;
using D = CDlgAddToggleSwitch;

using test::MakeDevice;
using test::PinCells;

// Two devices; U2's pin B3 has an output and a control cell only.
std::list<std::unique_ptr<CScanObj>> TwoDevices() {
  std::list<std::unique_ptr<CScanObj>> chain;
  chain.push_back(MakeDevice("DUT1", "U1", {{"1", 0, 1, 2}}));
  // PinCells entries read pin number, then input, output and control cell, with -1 for no cell.
  // U2's pins are given out of order so the pin combo's natural sort shows as A1, A2, B3. A2 has
  // an input cell only.
  chain.push_back(MakeDevice("DUT2", "U2", {{"A1", 3, 4, 5}, {"B3", -1, 7, 9}, {"A2", 6, -1, -1}}));
  return chain;
}

std::string SelectedPin(CDialog& d) {
  CComboBox pins = d.GetComboBox(D::IDC_PIN);
  // An empty string stands for no selection (GetCurSel below zero), so a test can compare against
  // text without checking the index first.
  return pins.GetCurSel() < 0 ? std::string() : pins.GetLBText(pins.GetCurSel());
}

bool Logged(const CScriptedUi& ui, const std::string& line) {
  // Matches a whole log line exactly, not a substring.
  return std::find(ui.Log().begin(), ui.Log().end(), line) != ui.Log().end();
}

TEST(DlgAddToggleSwitch, AddOpensUnboundAndOkReturnsTheCommandsKind) {
  struct Case {
    const char* szWhat;
    int bMomentary;
    int nCounter;
    const char* szName;
  };
  // The suggested name is SW_ plus the counter plus one: counter 0 gives SW_1, counter 41 gives
  // SW_42.
  const Case cases[] = {
      {"toggle, first switch", 0, 0, "SW_1"},
      {"momentary, counter 41", 1, 41, "SW_42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = TwoDevices();
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Add Toggle/Momentary Switch", d.Title());
      EXPECT_EQ(c.bMomentary == 0, d.IsDlgButtonChecked(D::IDC_TOGGLE) != 0);
      EXPECT_EQ(c.bMomentary == 1, d.IsDlgButtonChecked(D::IDC_MOMENTARY) != 0);
      // Add mode opens on DUT entry 0, the empty one; the count 3 is that entry plus the two
      // devices.
      EXPECT_EQ(0, d.GetComboBox(D::IDC_DUT).GetCurSel());
      EXPECT_EQ(3, d.GetComboBox(D::IDC_DUT).GetCount());
      EXPECT_EQ(0, d.GetComboBox(D::IDC_PIN).GetCount());
      // With no pin chosen, the three cell radios stay hidden.
      for (int id : {D::IDC_INPUT, D::IDC_OUTPUT, D::IDC_TRISTATE}) EXPECT_FALSE(d.Control(id).visible);
      EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_INVERT));
      EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_AUTO_TOGGLE));
      EXPECT_EQ("", d.GetDlgItemText(D::IDC_LABEL));
      // The colour list opens with row 0 on top, which OK turns into colour code 2, checked after
      // DoModal.
      EXPECT_EQ(0, d.Control(D::IDC_COLORS).pos);
      // The Help click is expected to leave the log line checked after DoModal; the dialog still
      // returns IDOK on the following click.
      d.UserClick(IDHELP);
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.OfferDevices(chain);
    // m_bMomentary chooses which of the two kind radios opens checked, and it comes back unchanged
    // when the user leaves them alone.
    dlg.m_bMomentary = c.bMomentary;
    dlg.m_nSwitchCount = c.nCounter;
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    // Leaving the empty DUT entry selected makes OK report an unbound switch.
    EXPECT_EQ(1, dlg.m_bUnbound);
    EXPECT_EQ(c.szName, dlg.m_strName);
    EXPECT_EQ("", dlg.m_strLabel);
    EXPECT_EQ(2, dlg.m_nColor);
    EXPECT_EQ(c.bMomentary, dlg.m_bMomentary);
    EXPECT_EQ(0, dlg.m_bInvert);
    EXPECT_EQ(0, dlg.m_bAutoToggle);
    EXPECT_TRUE(Logged(ui, "help 0x200A0"));
  }
}

TEST(DlgAddToggleSwitch, PrefersOutputThenInputThenTristate) {
  struct Case {
    const char* szWhat;
    PinCells pin;
    int nKind;
    int nChecked;
  };
  // Cell kinds are coded 1 input, 2 output, 4 tristate. The cases show the order: output whenever
  // present, else input, else tristate, so input and control together gives input.
  const Case cases[] = {
      {"all three cells", {"7", 0, 1, 2}, 2, D::IDC_OUTPUT},
      {"input only", {"7", 0, -1, -1}, 1, D::IDC_INPUT},
      {"input and control", {"7", 0, -1, 2}, 1, D::IDC_INPUT},
      {"control only", {"7", -1, -1, 2}, 4, D::IDC_TRISTATE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    std::list<std::unique_ptr<CScanObj>> chain;
    // With one device, DUT entry 1 is that device.
    chain.push_back(MakeDevice("DUT1", "U1", {c.pin}));
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // Picking the device fills the pin combo, selects its first pin and chooses a cell at once,
      // before any pin click.
      d.UserSelect(D::IDC_DUT, 1);
      EXPECT_EQ("7", SelectedPin(d));
      // A radio is shown only for a cell the pin has.
      EXPECT_EQ(c.pin.nInput != -1, d.Control(D::IDC_INPUT).visible);
      EXPECT_EQ(c.pin.nOutput != -1, d.Control(D::IDC_OUTPUT).visible);
      EXPECT_EQ(c.pin.nControl != -1, d.Control(D::IDC_TRISTATE).visible);
      for (int id : {D::IDC_INPUT, D::IDC_OUTPUT, D::IDC_TRISTATE})
        EXPECT_EQ(id == c.nChecked, d.IsDlgButtonChecked(id) != 0);
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.OfferDevices(chain);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0, dlg.m_bUnbound);
    EXPECT_EQ(c.nKind, dlg.m_nCellKind);
    EXPECT_EQ("DUT1", dlg.m_strDeviceName);
    EXPECT_EQ("U1", dlg.m_strDutName);
    EXPECT_EQ("7", dlg.m_strPinNumber);
    // The expected pin name is N followed by the pin number, as for every pin these tests check.
    EXPECT_EQ("N7", dlg.m_strPinName);
  }
}

TEST(DlgAddToggleSwitch, PinChangeOffersThatPinsCellsAndOkTakesIt) {
  auto chain = TwoDevices();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Entry 2 is the second device, DUT2.
    d.UserSelect(D::IDC_DUT, 2);
    EXPECT_EQ("A1", SelectedPin(d));  // natural order: A1, A2, B3
    // Index 1 of the sorted list is A2, which has only an input cell, so input is the one radio
    // shown and it is checked.
    d.UserSelect(D::IDC_PIN, 1);
    EXPECT_EQ("A2", SelectedPin(d));
    EXPECT_TRUE(d.Control(D::IDC_INPUT).visible);
    EXPECT_FALSE(d.Control(D::IDC_OUTPUT).visible);
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_INPUT));
    d.UserEditText(D::IDC_LABEL, "RUN");
    // The auto-toggle box opens clear, so one click gives m_bAutoToggle 1.
    d.UserClick(D::IDC_AUTO_TOGGLE);
    // The colour code is the top row plus two, so row 3 gives 5.
    d.UserSetPos(D::IDC_COLORS, 3);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(0, dlg.m_bUnbound);
  EXPECT_EQ("DUT2", dlg.m_strDeviceName);
  EXPECT_EQ("U2", dlg.m_strDutName);
  EXPECT_EQ("A2", dlg.m_strPinNumber);
  EXPECT_EQ("NA2", dlg.m_strPinName);
  EXPECT_EQ(1, dlg.m_nCellKind);
  EXPECT_EQ("RUN", dlg.m_strLabel);
  EXPECT_EQ(1, dlg.m_bAutoToggle);
  EXPECT_EQ(5, dlg.m_nColor);  // blue on top
}

// The opener's copy of a switch bound to U2's pin B3, tristate cell.
void StoreBoundSwitch(D& dlg) {
  // m_bModify 1 switches the title to Modify and makes the dialog open on these stored values
  // rather than the add-mode defaults.
  dlg.m_bModify = 1;
  // In add mode a counter of 7 would suggest SW_8; modify keeps the stored SW_3.
  dlg.m_nSwitchCount = 7;
  dlg.m_strName = "SW_3";
  dlg.m_strLabel = "RESET";
  // Colour 6 puts row 4 on top.
  dlg.m_nColor = 6;
  dlg.m_bInvert = 1;
  dlg.m_bAutoToggle = 1;
  dlg.m_bMomentary = 1;
  dlg.m_bUnbound = 0;
  dlg.m_strDeviceName = "DUT2";
  dlg.m_strDutName = "U2";
  dlg.m_strPinNumber = "B3";
  dlg.m_strPinName = "NB3";
  // Kind 4 selects the tristate cell. Cells -1, 7 and 9 match pin B3 in TwoDevices, so the stored
  // pin can be found in the list.
  dlg.m_nCellKind = 4;
  dlg.m_nInputCell = -1;
  dlg.m_nOutputCell = 7;
  dlg.m_nControlCell = 9;
}

TEST(DlgAddToggleSwitch, ModifyOpensOnTheStoredSwitchAndOkKeepsItButTheKind) {
  struct Case {
    const char* szWhat;
    int nClick;  // 0: nothing touched
    int bMomentary;
  };
  // nClick 0 means no click; otherwise it is the radio clicked before OK.
  const Case cases[] = {
      {"untouched", 0, 1},
      {"momentary made a toggle", D::IDC_TOGGLE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = TwoDevices();
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Modify Toggle/Momentary Switch", d.Title());
      EXPECT_EQ("RESET", d.GetDlgItemText(D::IDC_LABEL));
      // The stored device key DUT2 selects entry 2.
      EXPECT_EQ(2, d.GetComboBox(D::IDC_DUT).GetCurSel());
      EXPECT_EQ("B3", SelectedPin(d));
      EXPECT_FALSE(d.Control(D::IDC_INPUT).visible);
      EXPECT_TRUE(d.Control(D::IDC_OUTPUT).visible);
      EXPECT_TRUE(d.Control(D::IDC_TRISTATE).visible);
      // The stored kind 4 wins over the output-first choice that an add would make for B3.
      EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_OUTPUT));
      EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_TRISTATE));
      EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_MOMENTARY));
      EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_INVERT));
      EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_AUTO_TOGGLE));
      EXPECT_EQ(4, d.Control(D::IDC_COLORS).pos);  // purple on top
      // A click on the toggle radio here changes only the momentary flag handed back.
      if (c.nClick) d.UserClick(c.nClick);
      // Both kinds keep invert and auto toggle on offer.
      for (int id : {D::IDC_INVERT, D::IDC_AUTO_TOGGLE}) {
        EXPECT_TRUE(d.Control(id).visible);
        EXPECT_TRUE(d.Control(id).enabled);
      }
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.OfferDevices(chain);
    // The stored values are set after OfferDevices and before DoModal, as in the other modify
    // tests.
    StoreBoundSwitch(dlg);
    ASSERT_EQ(IDOK, dlg.DoModal());
    // Only the momentary flag follows the radios; everything else, binding included, comes back as
    // stored.
    EXPECT_EQ(c.bMomentary, dlg.m_bMomentary);
    EXPECT_EQ("SW_3", dlg.m_strName);
    EXPECT_EQ("RESET", dlg.m_strLabel);
    EXPECT_EQ(6, dlg.m_nColor);
    EXPECT_EQ(1, dlg.m_bInvert);
    EXPECT_EQ(1, dlg.m_bAutoToggle);
    EXPECT_EQ(0, dlg.m_bUnbound);
    EXPECT_EQ("DUT2", dlg.m_strDeviceName);
    EXPECT_EQ("U2", dlg.m_strDutName);
    EXPECT_EQ("B3", dlg.m_strPinNumber);
    EXPECT_EQ("NB3", dlg.m_strPinName);
    EXPECT_EQ(4, dlg.m_nCellKind);
  }
}

TEST(DlgAddToggleSwitch, ModifyToTheEmptyDutEntryUnbinds) {
  auto chain = TwoDevices();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Picking the empty entry clears the pin list and hides the cell radios.
    d.UserSelect(D::IDC_DUT, 0);
    EXPECT_EQ(0, d.GetComboBox(D::IDC_PIN).GetCount());
    for (int id : {D::IDC_INPUT, D::IDC_OUTPUT, D::IDC_TRISTATE}) EXPECT_FALSE(d.Control(id).visible);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  StoreBoundSwitch(dlg);
  ASSERT_EQ(IDOK, dlg.DoModal());
  // The stored binding is dropped to unbound, while the name stays.
  EXPECT_EQ(1, dlg.m_bUnbound);
  EXPECT_EQ("SW_3", dlg.m_strName);
}

TEST(DlgAddToggleSwitch, ModifyWithoutDevicesOffersNoCell) {
  std::list<std::unique_ptr<CScanObj>> none;
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // With no devices the DUT combo holds just the empty entry, so the stored DUT2 binding cannot
    // be shown and OK reports unbound.
    EXPECT_EQ(1, d.GetComboBox(D::IDC_DUT).GetCount());
    EXPECT_EQ(0, d.GetComboBox(D::IDC_PIN).GetCount());
    for (int id : {D::IDC_INPUT, D::IDC_OUTPUT, D::IDC_TRISTATE}) EXPECT_FALSE(d.Control(id).visible);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(none);
  StoreBoundSwitch(dlg);
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1, dlg.m_bUnbound);
}

TEST(DlgAddToggleSwitch, CancelAfterChangesStillReportsCancel) {
  auto chain = TwoDevices();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserSelect(D::IDC_DUT, 0);
    d.UserEditText(D::IDC_LABEL, "Lost");
    d.UserClick(IDCANCEL);
  });
  D dlg;
  dlg.OfferDevices(chain);
  StoreBoundSwitch(dlg);
  // Cancel returns IDCANCEL, and the fields keep the stored label and binding despite the edits
  // made in the dialog.
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ("RESET", dlg.m_strLabel);
  EXPECT_EQ(0, dlg.m_bUnbound);
}

TEST(DlgAddToggleSwitch, LookupsFindAnotherSwitchOnTheSameCell) {
  // Every switch below is on DUT2 pin 12 unless noted.
  auto toggle = [](const char* szName, int nKind, int bMomentary, int bUndefined) {
    CScanToggle t;
    t.m_strName = szName;
    t.m_strDevice = "DUT2";
    t.m_strPinNumber = "12";
    t.m_nCellKind = nKind;
    t.m_bMomentary = bMomentary;
    t.m_bUndefined = bUndefined;
    return t;
  };
  const CScanToggle self = toggle("SW_1", 2, 0, 0);          // the one being modified
  const CScanToggle lost = toggle("SW_2", 2, 0, 1);          // its binding is gone
  const CScanToggle otherCell = toggle("SW_3", 4, 0, 0);     // same pin, control cell
  const CScanToggle driver = toggle("SW_4", 2, 1, 0);        // the one to find

  CScanThumbWheel wheel;  // hexadecimal: bits 4 to 6 drive nothing
  wheel.m_aBits[5].m_strDeviceName = "DUT2";
  wheel.m_aBits[5].m_strPinNumber = "12";
  wheel.m_aBits[5].m_nCellKind = 2;
  // The copy keeps bit 5's binding, so the two wheels differ only in type.
  CScanThumbWheel sevenSeg = wheel;
  sevenSeg.m_nType = CScanThumbWheel::kTypeSevenSeg;

  CScanDIPswitch dip;
  dip.m_aPositions[6].m_strDevice = "DUT2";
  dip.m_aPositions[6].m_strPinNumber = "12";
  dip.m_aPositions[6].m_nCellKind = 1;
  dip.m_aPositions[6].m_strBindingText = "Device: U2";

  D dlg;
  dlg.m_strName = "SW_1";
  dlg.m_strDeviceName = "DUT2";
  dlg.m_strPinNumber = "12";
  dlg.m_nCellKind = 2;
  // None of these three counts. SW_1 shares the dialog's own name, SW_2 is marked undefined, and
  // SW_3 sits on the kind 4 cell while the dialog asks for kind 2.
  dlg.m_listToggles = {&self, &lost, &otherCell};
  // -1 differs from the 1 expected, so the later check shows that the lookup wrote the found
  // switch's momentary flag.
  int bMomentary = -1;
  EXPECT_EQ(nullptr, dlg.FindToggleOnPin(bMomentary));
  dlg.m_listToggles.push_back(&driver);
  EXPECT_EQ(&driver, dlg.FindToggleOnPin(bMomentary));
  EXPECT_EQ(1, bMomentary);

  std::string strCell;
  dlg.m_listThumbWheels = {&wheel};
  // The default wheel, marked hexadecimal above, is passed over even though bit 5 names the cell.
  // The seven-segment copy is found, and the cell comes back as text.
  EXPECT_EQ(nullptr, dlg.FindThumbWheelOnPin(strCell));
  dlg.m_listThumbWheels.push_back(&sevenSeg);
  EXPECT_EQ(&sevenSeg, dlg.FindThumbWheelOnPin(strCell));
  EXPECT_EQ("Output Cell", strCell);

  dlg.m_listDipSwitches = {&dip};
  // The DIP position is on the input cell, so it is not found while the dialog asks for kind 2.
  EXPECT_EQ(nullptr, dlg.FindDipSwitchOnPin(strCell));
  dlg.m_nCellKind = 1;
  EXPECT_EQ(&dip, dlg.FindDipSwitchOnPin(strCell));
  EXPECT_EQ("Input Cell", strCell);
  // With the undefined binding text, the position no longer counts, even on the matching cell.
  dip.m_aPositions[6].m_strBindingText = CDipSwitchPosition::kUndefinedText;
  EXPECT_EQ(nullptr, dlg.FindDipSwitchOnPin(strCell));

  // At kind 4, SW_3, skipped before, is now the match.
  dlg.m_nCellKind = 4;
  EXPECT_EQ(&otherCell, dlg.FindToggleOnPin(bMomentary));
  sevenSeg.m_aBits[5].m_nCellKind = 4;
  EXPECT_EQ(&sevenSeg, dlg.FindThumbWheelOnPin(strCell));
  EXPECT_EQ("Tristate Cell", strCell);

  // An unbound choice names no cell, so nothing drives it.
  dlg.m_strDeviceName.clear();
  EXPECT_EQ(nullptr, dlg.FindToggleOnPin(bMomentary));
  EXPECT_EQ(nullptr, dlg.FindThumbWheelOnPin(strCell));
}

}  // namespace dlg_add_toggle_switch_test
}  // namespace tavrin
