/*
 * Drives CDlgAddHexLED through a scripted user: each test offers a fixed chain of test devices,
 * registers a script that plays the user against the shown dialog, runs DoModal, and then checks
 * the per-bit bindings and enable fields the dialog leaves in its members. Each bit has a row of
 * three linked combo boxes, DUT then pin then cell, reached through RowOfBit and the DutListOf,
 * PinListOf and CellListOf id helpers. Choosing a DUT refills only that row's pin list, and
 * choosing a pin refills its cell list. The enable option has its own DUT, pin and cell lists,
 * which stay disabled until its box is ticked. OfferDevices runs before DoModal, and the Modify
 * tests also fill the stored fields before it.
 */
#include "objects/dialogs/DlgAddHexLED.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace dlg_add_hex_led_test {

using test::CScriptedUi;
using D = CDlgAddHexLED;

using test::MakeDevice;
using test::PinCells;

// A bypass device the lists leave out; U1 with one pin of an input and an
// output cell; U2 whose pins come out of natural order (B3 has output and
// control cells only, C4 only a control cell, 9 none); U3 without a pin that
// has a cell.
std::list<std::unique_ptr<CScanObj>> Chain() {
  // The returned list owns every device. U2, with five pins, is the largest device, which sets the
  // size of the dialog's pin tables.
  std::list<std::unique_ptr<CScanObj>> chain;
  chain.push_back(MakeDevice("DUT1", "BYP", {}, true));
  chain.push_back(MakeDevice("DUT2", "U1", {{"1", 0, 1, -1}}));
  // Each pin entry is a number, then the input, output and control cell, with -1 for a missing
  // cell. Pin 9 has no cell at all, so it is never offered.
  chain.push_back(MakeDevice("DUT3", "U2",
                             {{"B3", -1, 7, 9}, {"A2", 6, -1, -1}, {"9", -1, -1, -1}, {"A1", 3, 4, 5}, {"C4", -1, -1, 8}}));
  chain.push_back(MakeDevice("DUT4", "U3", {{"5", -1, -1, -1}}));
  return chain;
}

// Reads every entry of a combo box in list order, so a whole list can be compared at once.
std::vector<std::string> Entries(CDialog& d, int nId) {
  CComboBox combo = d.GetComboBox(nId);
  std::vector<std::string> entries;
  for (int i = 0; i < combo.GetCount(); ++i) entries.push_back(combo.GetLBText(i));
  return entries;
}

// The marker (none) keeps "nothing chosen" apart from a chosen empty entry, whose text is "".
std::string Selected(CDialog& d, int nId) {
  CComboBox combo = d.GetComboBox(nId);
  return combo.GetCurSel() < 0 ? std::string("(none)") : combo.GetLBText(combo.GetCurSel());
}

// Selects through the user path, so the dialog's change handlers run. A missing entry fails here
// instead of selecting entry -1.
void Choose(CDialog& d, int nId, const std::string& strText) {
  const int nEntry = d.GetComboBox(nId).FindStringExact(-1, strText);
  ASSERT_GE(nEntry, 0) << strText;
  d.UserSelect(nId, nEntry);
}

// An unbound bit has empty names, and -1 for the cell kind and for every cell index.
void ExpectUnbound(const CHexLedBit& bit) {
  EXPECT_EQ("", bit.m_strDeviceName);
  EXPECT_EQ("", bit.m_strDutName);
  EXPECT_EQ("", bit.m_strPinName);
  EXPECT_EQ("", bit.m_strPinNumber);
  EXPECT_EQ(-1, bit.m_nCellKind);
  EXPECT_EQ(-1, bit.m_nInputCell);
  EXPECT_EQ(-1, bit.m_nOutputCell);
  EXPECT_EQ(-1, bit.m_nControlCell);
}

// These controls follow the enable box: they are disabled while it is clear and enabled once it is
// ticked.
constexpr int kEnableControls[] = {D::IDC_ENABLE_DUT, D::IDC_ENABLE_PIN, D::IDC_ENABLE_CELL, D::IDC_ACTIVE_LOW,
                                   D::IDC_ACTIVE_HIGH};

// In Add mode every row opens on the empty DUT entry with empty pin and cell lists. The enable
// controls start disabled, and active-low is checked.
TEST(DlgAddHexLED, AddOpensOnEmptyRowsAndOkLeavesEveryBitUnbound) {
  auto chain = Chain();
  CScriptedUi ui;
  D dlg;
  dlg.OfferDevices(chain);
  // The returned name is this count plus one: 41 gives H7S_42.
  dlg.m_nHexLedCount = 41;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Add Hex LED", d.Title());
    for (int nRow = 0; nRow < D::kRows; ++nRow) {
      SCOPED_TRACE(nRow);
      // The bypass device BYP gets no entry. Entry 0 is the empty one, and it is the one
      // preselected.
      EXPECT_EQ((std::vector<std::string>{"", "U1", "U2", "U3"}), Entries(d, D::DutListOf(nRow)));
      EXPECT_EQ(0, d.GetComboBox(D::DutListOf(nRow)).GetCurSel());
      EXPECT_EQ(0, d.GetComboBox(D::PinListOf(nRow)).GetCount());
      EXPECT_EQ(0, d.GetComboBox(D::CellListOf(nRow)).GetCount());
    }
    for (int nId : kEnableControls) EXPECT_FALSE(d.Control(nId).enabled) << nId;
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_ACTIVE_LOW));
    d.UserEditText(D::IDC_LABEL, "DIGIT");
    // Help only logs its id and leaves the dialog open, so the OK that follows still ends it.
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  // The help click shows up in the UI log under the dialog's help id.
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x200E3"), ui.Log().end());
  EXPECT_EQ("H7S_42", dlg.m_strName);
  EXPECT_EQ("DIGIT", dlg.m_strLabel);
  EXPECT_EQ(0, dlg.m_bInvert);
  for (const CHexLedBit& bit : dlg.m_aBits) ExpectUnbound(bit);
  EXPECT_EQ(0, dlg.m_bEnable);
  EXPECT_EQ("", dlg.m_strEnableDeviceName);
  // Every table has room for the largest device of the chain.
  for (const auto& table : dlg.m_aapRowPins) EXPECT_EQ(5u, table.size());
  EXPECT_EQ(5u, dlg.m_ppEnablePins.size());
}

// Choosing a device fills only that row's lists. Rows left on the empty entry come back unbound
// after OK.
TEST(DlgAddHexLED, OnlyTheRowGivenADeviceReturnsABinding) {
  auto chain = Chain();
  CScriptedUi ui;
  D dlg;
  dlg.OfferDevices(chain);
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // Rows are found through RowOfBit, so the test holds for whatever row order the dialog gives
    // the bits.
    const int nRow = D::RowOfBit(1);
    Choose(d, D::DutListOf(nRow), "U2");
    // Pins with a cell, in natural order, the first chosen with its first cell.
    EXPECT_EQ((std::vector<std::string>{"A1", "A2", "B3", "C4"}), Entries(d, D::PinListOf(nRow)));
    EXPECT_EQ("A1", Selected(d, D::PinListOf(nRow)));
    // A1 has all three cells and INPUT is listed first, so INPUT is the cell preselected.
    EXPECT_EQ("INPUT", Selected(d, D::CellListOf(nRow)));
    Choose(d, D::PinListOf(nRow), "B3");
    // B3 has no input cell, so its list starts at OUTPUT.
    EXPECT_EQ((std::vector<std::string>{"OUTPUT", "TRISTATE"}), Entries(d, D::CellListOf(nRow)));
    Choose(d, D::CellListOf(nRow), "TRISTATE");
    // The other rows did not follow.
    EXPECT_EQ(0, d.GetComboBox(D::PinListOf(D::RowOfBit(0))).GetCount());
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  const CHexLedBit& bit = dlg.BitRow(1);
  EXPECT_EQ("DUT3", bit.m_strDeviceName);
  EXPECT_EQ("U2", bit.m_strDutName);
  // The pin name comes from the device's pin record. The list shows only pin numbers.
  EXPECT_EQ("NB3", bit.m_strPinName);
  EXPECT_EQ("B3", bit.m_strPinNumber);
  // TRISTATE comes back as kind 4, together with all three of B3's cell indices, -1 for the
  // missing input.
  EXPECT_EQ(4, bit.m_nCellKind);
  EXPECT_EQ(-1, bit.m_nInputCell);
  EXPECT_EQ(7, bit.m_nOutputCell);
  EXPECT_EQ(9, bit.m_nControlCell);
  for (int n : {0, 2, 3}) {
    SCOPED_TRACE(n);
    ExpectUnbound(dlg.BitRow(n));
  }
}

// The cell list holds only the cells the pin has, always in the order input, output, tristate, and
// its first entry is chosen on its own. The kinds returned are INPUT 1, OUTPUT 2 and TRISTATE 4.
TEST(DlgAddHexLED, CellListOffersThePinsCellsAndPrefersInput) {
  struct Case {
    const char* szWhat;
    const char* szDevice;
    const char* szPin;
    std::vector<std::string> cells;
    int nKind;  // what OK returns with the first entry left chosen
  };
  const Case cases[] = {
      {"input, output and control", "U2", "A1", {"INPUT", "OUTPUT", "TRISTATE"}, 1},
      {"input and output: INPUT first", "U1", "1", {"INPUT", "OUTPUT"}, 1},
      {"output and control", "U2", "B3", {"OUTPUT", "TRISTATE"}, 2},
      {"control only", "U2", "C4", {"TRISTATE"}, 4},
  };
  // Each case builds its own chain, UI and dialog, so no choice carries over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = Chain();
    CScriptedUi ui;
    D dlg;
    dlg.OfferDevices(chain);
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      const int nRow = D::RowOfBit(3);
      Choose(d, D::DutListOf(nRow), c.szDevice);
      Choose(d, D::PinListOf(nRow), c.szPin);
      EXPECT_EQ(c.cells, Entries(d, D::CellListOf(nRow)));
      EXPECT_EQ(0, d.GetComboBox(D::CellListOf(nRow)).GetCurSel());
      d.UserClick(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.nKind, dlg.BitRow(3).m_nCellKind);
    EXPECT_EQ(c.szPin, dlg.BitRow(3).m_strPinNumber);
  }
}

// The enable binding is returned only when the box is still ticked at OK and the chosen enable DUT
// yields a pin. The active level is returned in every case.
TEST(DlgAddHexLED, EnablePinNeedsTheBoxTickedAndADevice) {
  struct Case {
    const char* szWhat;
    const char* szDevice;  // the enable row's DUT; "" leaves it empty
    bool bUntick;          // clear the box again before OK
    int bEnable;           // what OK returns
  };
  const Case cases[] = {
      {"ticked with a device", "U2", false, 1},
      {"ticked with the empty DUT entry", "", false, 0},
      {"ticked, a device chosen, then cleared", "U2", true, 0},
      {"ticked on a device without a pin that has a cell", "U3", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = Chain();
    CScriptedUi ui;
    D dlg;
    dlg.OfferDevices(chain);
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      d.UserClick(D::IDC_SELECT_ENABLE);
      for (int nId : kEnableControls) EXPECT_TRUE(d.Control(nId).enabled) << nId;
      // An empty device leaves the enable DUT on its empty entry.
      if (*c.szDevice) Choose(d, D::IDC_ENABLE_DUT, c.szDevice);
      if (std::string(c.szDevice) == "U2") {
        Choose(d, D::IDC_ENABLE_PIN, "B3");
        Choose(d, D::IDC_ENABLE_CELL, "TRISTATE");
      }
      // Active high is clicked in every case, so every case expects level 1, whatever the enable
      // box shows.
      d.UserClick(D::IDC_ACTIVE_HIGH);
      if (c.bUntick) {
        // A second click clears the box and disables the enable controls again.
        d.UserClick(D::IDC_SELECT_ENABLE);
        for (int nId : kEnableControls) EXPECT_FALSE(d.Control(nId).enabled) << nId;
      }
      d.UserClick(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    // U3 has no pin with a cell, so ticking the box with U3 chosen still returns 0.
    EXPECT_EQ(c.bEnable, dlg.m_bEnable);
    EXPECT_EQ(1, dlg.m_nActiveLevel);
    if (c.bEnable) {
      EXPECT_EQ("DUT3", dlg.m_strEnableDeviceName);
      EXPECT_EQ("U2", dlg.m_strEnableDutName);
      EXPECT_EQ("B3", dlg.m_strEnablePinNumber);
      EXPECT_EQ(4, dlg.m_nEnableCellKind);
      EXPECT_EQ(7, dlg.m_nEnableOutputCell);
      EXPECT_EQ(9, dlg.m_nEnableControlCell);
    } else {
      // An option that is off names no pin.
      EXPECT_EQ("", dlg.m_strEnableDeviceName);
      EXPECT_EQ("", dlg.m_strEnableDutName);
      EXPECT_EQ("", dlg.m_strEnablePinNumber);
      EXPECT_EQ(-1, dlg.m_nEnableCellKind);
      EXPECT_EQ(-1, dlg.m_nEnableControlCell);
    }
  }
}

// A dialog in Modify mode on bits 3 and 0 of U2 and an enable pin on U1. The
// devices are stored under names the user has since changed, so only their
// keys still find them.
void SetStored(D& dlg) {
  // Modify mode changes the title, and the dialog opens on these stored fields instead of empty
  // rows.
  dlg.m_bModify = 1;
  dlg.m_strName = "H7S_7";
  dlg.m_strLabel = "LOW NIBBLE";
  dlg.m_bInvert = 1;
  CHexLedBit& b3 = dlg.BitRow(3);
  // Only the device name DUT3 is a key the chain knows. OLD U2 matches no list entry.
  b3.m_strDeviceName = "DUT3";
  b3.m_strDutName = "OLD U2";
  b3.m_strPinName = "NA1";
  b3.m_strPinNumber = "A1";
  // Kind 2 is OUTPUT, so A1 opens with OUTPUT chosen. Kind 4 on C4 is TRISTATE, the only cell C4
  // has.
  b3.m_nCellKind = 2;
  CHexLedBit& b0 = dlg.BitRow(0);
  b0.m_strDeviceName = "DUT3";
  b0.m_strDutName = "OLD U2";
  b0.m_strPinName = "NC4";
  b0.m_strPinNumber = "C4";
  b0.m_nCellKind = 4;
  dlg.m_bEnable = 1;
  dlg.m_nActiveLevel = 1;
  // DUT2 is U1, whose pin 1 has input and output cells. Kind 2 picks OUTPUT.
  dlg.m_strEnableDeviceName = "DUT2";
  dlg.m_strEnableDutName = "OLD U1";
  dlg.m_strEnablePinNumber = "1";
  dlg.m_nEnableCellKind = 2;
  dlg.m_nEnableInputCell = 0;
  dlg.m_nEnableOutputCell = 1;
  dlg.m_nEnableControlCell = -1;
}

// Modify mode opens on the stored choices. An OK with no edits returns them, with the DUT name
// refreshed from the list.
TEST(DlgAddHexLED, ModifyShowsTheStoredBindingsAndAnUntouchedOkKeepsThem) {
  auto chain = Chain();
  CScriptedUi ui;
  D dlg;
  dlg.OfferDevices(chain);
  SetStored(dlg);
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify Hex 7 Segment LED", d.Title());
    EXPECT_EQ("LOW NIBBLE", d.GetDlgItemText(D::IDC_LABEL));
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_INVERT));
    // The row finds U2 through the key DUT3, even though the stored DUT name is OLD U2.
    EXPECT_EQ("U2", Selected(d, D::DutListOf(D::RowOfBit(3))));
    EXPECT_EQ("A1", Selected(d, D::PinListOf(D::RowOfBit(3))));
    EXPECT_EQ("OUTPUT", Selected(d, D::CellListOf(D::RowOfBit(3))));
    EXPECT_EQ("C4", Selected(d, D::PinListOf(D::RowOfBit(0))));
    EXPECT_EQ("TRISTATE", Selected(d, D::CellListOf(D::RowOfBit(0))));
    // Bit 1 has no stored device, so it stays on the empty entry and has no pins.
    EXPECT_EQ("", Selected(d, D::DutListOf(D::RowOfBit(1))));
    EXPECT_EQ(0, d.GetComboBox(D::PinListOf(D::RowOfBit(1))).GetCount());
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_SELECT_ENABLE));
    for (int nId : kEnableControls) EXPECT_TRUE(d.Control(nId).enabled) << nId;
    EXPECT_EQ("U1", Selected(d, D::IDC_ENABLE_DUT));
    EXPECT_EQ("OUTPUT", Selected(d, D::IDC_ENABLE_CELL));
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_ACTIVE_HIGH));
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_EQ("H7S_7", dlg.m_strName);
  EXPECT_EQ("LOW NIBBLE", dlg.m_strLabel);
  EXPECT_EQ(1, dlg.m_bInvert);
  EXPECT_EQ("DUT3", dlg.BitRow(3).m_strDeviceName);
  EXPECT_EQ("U2", dlg.BitRow(3).m_strDutName);  // the name the list shows now
  EXPECT_EQ("A1", dlg.BitRow(3).m_strPinNumber);
  EXPECT_EQ(2, dlg.BitRow(3).m_nCellKind);
  EXPECT_EQ("C4", dlg.BitRow(0).m_strPinNumber);
  EXPECT_EQ(4, dlg.BitRow(0).m_nCellKind);
  ExpectUnbound(dlg.BitRow(1));
  // The enable binding also came through the key, since OLD U1 matches no entry.
  EXPECT_EQ(1, dlg.m_bEnable);
  EXPECT_EQ(1, dlg.m_nActiveLevel);
  EXPECT_EQ("DUT2", dlg.m_strEnableDeviceName);
  EXPECT_EQ("1", dlg.m_strEnablePinNumber);
  EXPECT_EQ(2, dlg.m_nEnableCellKind);
}

// A stored kind the pin no longer has keeps the pin but returns kind -1. Rows moved to the empty
// entry or to a device with no usable pin return unbound, and so do rows that had no device to
// begin with.
TEST(DlgAddHexLED, ModifiedRowsThatNameNoCellReturnNone) {
  auto chain = Chain();
  CScriptedUi ui;
  D dlg;
  dlg.OfferDevices(chain);
  SetStored(dlg);
  // The stored kind of bit 0 is one its pin no longer has.
  dlg.BitRow(0).m_nCellKind = 1;
  // A bit left unbound, but with cells from an older binding.
  dlg.BitRow(2).m_nCellKind = 2;
  dlg.BitRow(2).m_nOutputCell = 4;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    // C4 offers only TRISTATE, which does not match the stored kind 1, so no cell is chosen.
    EXPECT_EQ((std::vector<std::string>{"TRISTATE"}), Entries(d, D::CellListOf(D::RowOfBit(0))));
    EXPECT_EQ(-1, d.GetComboBox(D::CellListOf(D::RowOfBit(0))).GetCurSel());
    // Bit 3 moved to the empty entry, bit 1 to a device without a cell.
    Choose(d, D::DutListOf(D::RowOfBit(3)), "");
    EXPECT_EQ(0, d.GetComboBox(D::PinListOf(D::RowOfBit(3))).GetCount());
    EXPECT_EQ(0, d.GetComboBox(D::CellListOf(D::RowOfBit(3))).GetCount());
    Choose(d, D::DutListOf(D::RowOfBit(1)), "U3");
    // U3's only pin has no cell, so its pin list stays empty.
    EXPECT_EQ(0, d.GetComboBox(D::PinListOf(D::RowOfBit(1))).GetCount());
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  // The pin survives even though the cell kind does not.
  EXPECT_EQ("C4", dlg.BitRow(0).m_strPinNumber);
  EXPECT_EQ(-1, dlg.BitRow(0).m_nCellKind);
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    ExpectUnbound(dlg.BitRow(n));
  }
}

}  // namespace dlg_add_hex_led_test
}  // namespace tavrin
