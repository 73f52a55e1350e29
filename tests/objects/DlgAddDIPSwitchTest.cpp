/*
 * Exercises the DIP switch add/modify dialog by scripting user actions through CScriptedUi and
 * checking each lever's CDipSwitchPosition after DoModal. Tests build a chain with two devices
 * sharing the user name U1 plus a bypass device, then call OfferDevices. Modify cases also preload
 * the levers with StoreSwitch, and both steps come before DoModal. Lever n's controls come from
 * the parallel tables kDutIds, kPinIds, kCellIds and kInvertIds. Cases cover naming from the
 * counter, natural pin order and the preferred cell kind. They also cover restoring by key,
 * falling back when a stored pin or cell is missing, unbinding, and cancel.
 */
#include "objects/dialogs/DlgAddDIPSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace dlg_add_dip_switch_test {

using test::CScriptedUi;
using D = CDlgAddDIPSwitch;

using test::MakeDevice;
using test::PinCells;

// U1 (DUT1) and, after a bypass device, a second device also named U1 (DUT3),
// so that only the key tells the two apart. DUT3's pins come in an order the
// natural sort changes, and its pin 4 is static.
std::list<std::unique_ptr<CScanObj>> Chain() {
  std::list<std::unique_ptr<CScanObj>> chain;
  chain.push_back(MakeDevice("DUT1", "U1", {{"7", 0, 1, 2}}));
  // The final argument marks DUT2 as bypass, so it must not appear in any device list.
  chain.push_back(MakeDevice("DUT2", "BYP", {}, 1));
  // The pins are listed as 10, 2, 4, 1 on purpose. The natural sort shows them as 1, 2, 10, pin 4
  // has no cell at all, and pin 1 has output and control but no input.
  chain.push_back(MakeDevice("DUT3", "U1", {{"10", 3, 4, 5}, {"2", 6, -1, -1}, {"4", -1, -1, -1}, {"1", -1, 7, 8}}));
  return chain;
}

std::vector<std::string> Entries(CDialog& d, int id) {
  std::vector<std::string> entries;
  CComboBox list = d.GetComboBox(id);
  for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetLBText(i));
  return entries;
}

std::string Selected(CDialog& d, int id) {
  CComboBox list = d.GetComboBox(id);
  return list.GetCurSel() < 0 ? std::string("<none>") : list.GetLBText(list.GetCurSel());
}

void ChoosePin(CDialog& d, int n, int nDut, const std::string& strPin) {
  // Selecting the device fills the lever's pin list, which must happen before the pin text can be
  // found.
  d.UserSelect(D::kDutIds[n], nDut);
  d.UserSelect(D::kPinIds[n], d.GetComboBox(D::kPinIds[n]).FindStringExact(-1, strPin));
}

void ExpectUnbound(const CDipSwitchPosition& p) {
  // An unbound lever shows the fixed text "Undefined Switch" and holds -1 for its kind and every
  // cell index.
  EXPECT_EQ("Undefined Switch", p.m_strBindingText);
  EXPECT_EQ("", p.m_strDevice);
  EXPECT_EQ("", p.m_strDisplayName);
  EXPECT_EQ("", p.m_strPinNumber);
  EXPECT_EQ(-1, p.m_nCellKind);
  EXPECT_EQ(-1, p.m_nInputCell);
  EXPECT_EQ(-1, p.m_nOutputCell);
  EXPECT_EQ(-1, p.m_nControlCell);
}

// The opener's copy of a switch: lever 1 on DUT3 pin 10 (tristate, inverted,
// on), lever 2 on DUT1 pin 7 (input), the others unbound.
void StoreSwitch(D& dlg) {
  // Sets modify mode and the fields a caller would copy in. Lever 0's m_nState and m_bInvert show
  // whether a lever's own settings survive the dialog.
  dlg.m_bModify = 1;
  dlg.m_strName = "DIP_4";
  dlg.m_strLabel = "MODE";
  CDipSwitchPosition& a = dlg.m_aPositions[0];
  a.m_strDevice = "DUT3";
  a.m_strDisplayName = "U1";
  a.m_strPinName = "N10";
  a.m_strPinNumber = "10";
  // Kind 4 goes with TRISTATE, as the scan-cell cases also show: 1 is INPUT, 2 is OUTPUT and 4 is
  // TRISTATE.
  a.m_nCellKind = 4;
  a.m_nInputCell = 3;
  a.m_nOutputCell = 4;
  a.m_nControlCell = 5;
  a.m_nState = 1;
  a.m_bInvert = 1;
  // The binding text uses the display name rather than the key, with the cell word in brackets,
  // matching the format the dialog builds on OK.
  a.m_strBindingText = "Device: U1;     Pin: 10;     PinName: N10     (TRISTATE)";
  CDipSwitchPosition& b = dlg.m_aPositions[1];
  b.m_strDevice = "DUT1";
  b.m_strDisplayName = "U1";
  b.m_strPinName = "N7";
  b.m_strPinNumber = "7";
  b.m_nCellKind = 1;
  b.m_nInputCell = 0;
  b.m_nOutputCell = 1;
  b.m_nControlCell = 2;
  b.m_strBindingText = "Device: U1;     Pin: 7;     PinName: N7     (INPUT)";
}

TEST(DlgAddDIPSwitch, AddWithNoDeviceChosenGivesEightUnboundLevers) {
  struct Case {
    const char* szWhat;
    int nCounter;
    const char* szName;
  };
  const Case cases[] = {
      {"first switch", 0, "DIP_1"},
      {"counter 11", 11, "DIP_12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = Chain();
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Add DIP Switch", d.Title());
      // IDC_NAME edits the label, not the generated name, so it starts empty in add mode.
      EXPECT_EQ("", d.GetDlgItemText(D::IDC_NAME));
      for (int n = 0; n < D::kPositions; ++n) {
        // The bypass device is never offered.
        EXPECT_EQ((std::vector<std::string>{"", "U1", "U1"}), Entries(d, D::kDutIds[n]));
        EXPECT_EQ(0, d.GetComboBox(D::kDutIds[n]).GetCurSel());
        EXPECT_EQ(0, d.GetComboBox(D::kPinIds[n]).GetCount());
        EXPECT_EQ(0, d.GetComboBox(D::kCellIds[n]).GetCount());
        EXPECT_FALSE(d.IsDlgButtonChecked(D::kInvertIds[n]));
      }
      // Help leaves the dialog open; its log entry is checked after DoModal.
      d.UserClick(IDHELP);
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.OfferDevices(chain);
    dlg.m_nNameCounter = c.nCounter;
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.szName, dlg.m_strName);
    EXPECT_EQ("", dlg.m_strLabel);
    for (const CDipSwitchPosition& p : dlg.m_aPositions) {
      ExpectUnbound(p);
      EXPECT_EQ(0, p.m_nState);
      EXPECT_EQ(0, p.m_bInvert);
    }
    EXPECT_NE(ui.Log().end(), std::find(ui.Log().begin(), ui.Log().end(), "help 0x200E7"));
  }
}

TEST(DlgAddDIPSwitch, ScanCellListOffersThePinsCellsAndPrefersOutput) {
  struct Case {
    const char* szWhat;
    PinCells pin;
    std::vector<std::string> cells;
    int nKind;
    const char* szWord;
  };
  // With all three cells, OUTPUT is preselected (kind 2). Without an output cell the first listed
  // kind is taken, so input-and-control gives INPUT.
  const Case cases[] = {
      {"all three cells", {"7", 0, 1, 2}, {"INPUT", "OUTPUT", "TRISTATE"}, 2, "OUTPUT"},
      {"input only", {"7", 0, -1, -1}, {"INPUT"}, 1, "INPUT"},
      {"input and control", {"7", 0, -1, 2}, {"INPUT", "TRISTATE"}, 1, "INPUT"},
      {"control only", {"7", -1, -1, 2}, {"TRISTATE"}, 4, "TRISTATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    std::list<std::unique_ptr<CScanObj>> chain;
    chain.push_back(MakeDevice("DUT1", "Board CPU", {c.pin}));
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // Lever 5 is used so that lever 4 can be checked to stay unbound; entry 1 is the only
      // offered device.
      d.UserSelect(D::kDutIds[5], 1);
      EXPECT_EQ("7", Selected(d, D::kPinIds[5]));
      EXPECT_EQ(c.cells, Entries(d, D::kCellIds[5]));
      EXPECT_EQ(c.szWord, Selected(d, D::kCellIds[5]));
      // Text typed into IDC_NAME ends up in m_strLabel.
      d.UserEditText(D::IDC_NAME, "BOOT");
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.OfferDevices(chain);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("BOOT", dlg.m_strLabel);
    const CDipSwitchPosition& p = dlg.m_aPositions[5];
    EXPECT_EQ("DUT1", p.m_strDevice);
    EXPECT_EQ("Board CPU", p.m_strDisplayName);
    EXPECT_EQ("N7", p.m_strPinName);
    EXPECT_EQ("7", p.m_strPinNumber);
    EXPECT_EQ(c.nKind, p.m_nCellKind);
    // All three cell indices are copied from the pin whatever kind is chosen, including -1 for
    // missing cells.
    EXPECT_EQ(c.pin.nInput, p.m_nInputCell);
    EXPECT_EQ(c.pin.nOutput, p.m_nOutputCell);
    EXPECT_EQ(c.pin.nControl, p.m_nControlCell);
    // The display name, never the key, and the word of the chosen cell.
    EXPECT_EQ(std::string("Device: Board CPU;     Pin: 7;     PinName: N7     (") + c.szWord + ")",
              p.m_strBindingText);
    ExpectUnbound(dlg.m_aPositions[4]);
  }
}

TEST(DlgAddDIPSwitch, PinListFollowsNaturalOrderAndItsIndexPicksThatPin) {
  auto chain = Chain();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Entry 2 is DUT3, the second device named U1.
    d.UserSelect(D::kDutIds[0], 2);
    // The static pin 4 is left out.
    EXPECT_EQ((std::vector<std::string>{"1", "2", "10"}), Entries(d, D::kPinIds[0]));
    // Pin 1 is preselected and has no input cell, so its cell list starts at OUTPUT.
    EXPECT_EQ("1", Selected(d, D::kPinIds[0]));
    EXPECT_EQ((std::vector<std::string>{"OUTPUT", "TRISTATE"}), Entries(d, D::kCellIds[0]));
    // Index 2 is pin 10 in sorted order, not the device's third pin. Its cell list then preselects
    // OUTPUT over INPUT.
    d.UserSelect(D::kPinIds[0], 2);
    EXPECT_EQ("OUTPUT", Selected(d, D::kCellIds[0]));
    // Entry 0 is INPUT, giving kind 1 and input cell 3 below.
    d.UserSelect(D::kCellIds[0], 0);
    // The same pin and cell on a second lever is accepted.
    ChoosePin(d, 1, 2, "10");
    d.UserSelect(D::kCellIds[1], 0);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  ASSERT_EQ(IDOK, dlg.DoModal());
  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    const CDipSwitchPosition& p = dlg.m_aPositions[static_cast<std::size_t>(n)];
    EXPECT_EQ("DUT3", p.m_strDevice);
    EXPECT_EQ("10", p.m_strPinNumber);
    EXPECT_EQ(3, p.m_nInputCell);
    EXPECT_EQ(1, p.m_nCellKind);
  }
}

TEST(DlgAddDIPSwitch, InvertClickFlipsTheLeversFlagAndNothingElse) {
  auto chain = Chain();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserClick(D::kInvertIds[2]);
    d.UserClick(D::kInvertIds[7]);
    // The second click on lever 7 flips it back to 0.
    d.UserClick(D::kInvertIds[7]);
    // The box is never read: only the clicks count.
    d.CheckDlgButton(D::kInvertIds[3], 1);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  ASSERT_EQ(IDOK, dlg.DoModal());
  for (int n = 0; n < D::kPositions; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(n == 2 ? 1 : 0, dlg.m_aPositions[static_cast<std::size_t>(n)].m_bInvert);
    ExpectUnbound(dlg.m_aPositions[static_cast<std::size_t>(n)]);
  }
}

TEST(DlgAddDIPSwitch, ModifyOpensOnEachLeverByItsKeyAndUntouchedOkKeepsThem) {
  auto chain = Chain();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify DIP Switch", d.Title());
    EXPECT_EQ("MODE", d.GetDlgItemText(D::IDC_NAME));
    // Both devices are called U1; the key picks the second for lever 1.
    EXPECT_EQ(2, d.GetComboBox(D::kDutIds[0]).GetCurSel());
    EXPECT_EQ("10", Selected(d, D::kPinIds[0]));
    EXPECT_EQ("TRISTATE", Selected(d, D::kCellIds[0]));
    EXPECT_TRUE(d.IsDlgButtonChecked(D::kInvertIds[0]));
    // Lever 1's stored key DUT1 selects entry 1, the first U1.
    EXPECT_EQ(1, d.GetComboBox(D::kDutIds[1]).GetCurSel());
    EXPECT_EQ("INPUT", Selected(d, D::kCellIds[1]));
    EXPECT_FALSE(d.IsDlgButtonChecked(D::kInvertIds[1]));
    // Lever 2 has no stored device, so the empty entry shows and no pins are listed.
    EXPECT_EQ(0, d.GetComboBox(D::kDutIds[2]).GetCurSel());
    EXPECT_EQ(0, d.GetComboBox(D::kPinIds[2]).GetCount());
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  StoreSwitch(dlg);
  // Copying the levers before DoModal lets every field be compared after an untouched OK.
  const auto before = dlg.m_aPositions;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ("DIP_4", dlg.m_strName);
  EXPECT_EQ("MODE", dlg.m_strLabel);
  for (std::size_t n = 0; n < before.size(); ++n) {
    SCOPED_TRACE(n);
    const CDipSwitchPosition& a = before[n];
    const CDipSwitchPosition& b = dlg.m_aPositions[n];
    EXPECT_EQ(a.m_strBindingText, b.m_strBindingText);
    EXPECT_EQ(a.m_strDevice, b.m_strDevice);
    EXPECT_EQ(a.m_strPinNumber, b.m_strPinNumber);
    EXPECT_EQ(a.m_nCellKind, b.m_nCellKind);
    EXPECT_EQ(a.m_nState, b.m_nState);
    EXPECT_EQ(a.m_bInvert, b.m_bInvert);
  }
}

TEST(DlgAddDIPSwitch, ModifyToTheEmptyEntryKeepsNoCellOfTheOldPin) {
  auto chain = Chain();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Unbinding lever 0 must empty its pin and cell lists.
    d.UserSelect(D::kDutIds[0], 0);
    EXPECT_EQ(0, d.GetComboBox(D::kPinIds[0]).GetCount());
    EXPECT_EQ(0, d.GetComboBox(D::kCellIds[0]).GetCount());
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  StoreSwitch(dlg);
  ASSERT_EQ(IDOK, dlg.DoModal());
  const CDipSwitchPosition& p = dlg.m_aPositions[0];
  ExpectUnbound(p);
  // The lever's own settings stay.
  EXPECT_EQ(1, p.m_nState);
  EXPECT_EQ(1, p.m_bInvert);
  // Lever 1 was not touched and keeps its binding.
  EXPECT_EQ("DUT1", dlg.m_aPositions[1].m_strDevice);
}

TEST(DlgAddDIPSwitch, ModifyOfAStoredCellOrPinNoLongerOfferedBindsWhatTheListsShow) {
  struct Case {
    const char* szWhat;
    const char* szPin;  // stored for lever 1 on DUT3
    int nKind;
    const char* szShownPin;
    const char* szShownCell;
    const char* szBoundPin;
    int nBoundKind;
  };
  // Each case stores an unusable pin or kind for lever 0 on DUT3, and OK binds what the lists
  // show. Pin 2 falls back to its only cell, INPUT (kind 1). Pin 1, which lacks an input cell,
  // falls back to OUTPUT (kind 2).
  const Case cases[] = {
      // Pin 2 has only an input cell.
      {"stored output cell the pin lacks", "2", 2, "2", "<none>", "2", 1},
      // Pin 3 is gone: the first pin shows, with no cell chosen.
      {"stored pin no longer there", "3", 2, "1", "<none>", "1", 2},
      {"stored pin is static now", "4", 1, "1", "<none>", "1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = Chain();
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(c.szShownPin, Selected(d, D::kPinIds[0]));
      EXPECT_EQ(c.szShownCell, Selected(d, D::kCellIds[0]));
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.OfferDevices(chain);
    StoreSwitch(dlg);
    // These replace StoreSwitch's pin 10 and tristate kind before the dialog opens.
    dlg.m_aPositions[0].m_strPinNumber = c.szPin;
    dlg.m_aPositions[0].m_nCellKind = c.nKind;
    ASSERT_EQ(IDOK, dlg.DoModal());
    const CDipSwitchPosition& p = dlg.m_aPositions[0];
    EXPECT_EQ("DUT3", p.m_strDevice);
    EXPECT_EQ(c.szBoundPin, p.m_strPinNumber);
    EXPECT_EQ(c.nBoundKind, p.m_nCellKind);
    // The pin name follows the pin actually bound, so a fallback does not keep the stored N10.
    EXPECT_EQ(std::string("N") + c.szBoundPin, p.m_strPinName);
  }
}

TEST(DlgAddDIPSwitch, DeviceWithoutCellsOffersNothingAndLeavesTheLeverUnbound) {
  std::list<std::unique_ptr<CScanObj>> chain;
  // Both pins are static, so the device offers no pins.
  chain.push_back(MakeDevice("DUT1", "U1", {{"1", -1, -1, -1}, {"2", -1, -1, -1}}));
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserSelect(D::kDutIds[0], 1);
    EXPECT_EQ(0, d.GetComboBox(D::kPinIds[0]).GetCount());
    EXPECT_EQ(0, d.GetComboBox(D::kCellIds[0]).GetCount());
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  ASSERT_EQ(IDOK, dlg.DoModal());
  ExpectUnbound(dlg.m_aPositions[0]);
}

TEST(DlgAddDIPSwitch, CancelReturnsTheLeversAsTheyWere) {
  auto chain = Chain();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Cancel must discard all of these changes and leave the label and lever 0 as StoreSwitch set
    // them.
    d.UserSelect(D::kDutIds[0], 0);
    d.UserClick(D::kInvertIds[1]);
    d.UserEditText(D::IDC_NAME, "Lost");
    d.UserClick(IDCANCEL);
  });
  D dlg;
  dlg.OfferDevices(chain);
  StoreSwitch(dlg);
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ("MODE", dlg.m_strLabel);
  EXPECT_EQ("DUT3", dlg.m_aPositions[0].m_strDevice);
}

}  // namespace dlg_add_dip_switch_test
}  // namespace tavrin
