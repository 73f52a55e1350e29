/*
 * Exercises the thumbwheel dialog, which binds each of its rows to a device, pin and cell kind.
 * The choices come from a chain handed to OfferDevices and are returned as CThumbWheelBit records
 * in m_aBits. The tests cover the initial state for each type, the cascading combos of a row, the
 * refusal of two rows on one cell, type changes, and reopening stored bits in modify mode. They
 * also cover value text formatting and the lookups for other switches already on a cell. Helpers
 * reach a row's three combos through kRowControls, so scripts pick entries by text rather than by
 * index.
 */
#include "objects/dialogs/DlgAddThumbWheel.h"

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
namespace dlg_add_thumb_wheel_test {

using test::CScriptedUi;
using D = CDlgAddThumbWheel;

using test::MakeDevice;
using test::PinCells;

// Two devices that the user sees under the same name; U1's pin 2 has no cell
// and pin 10 only an input cell.
std::list<std::unique_ptr<CScanObj>> TwoDevices() {
  // MakeDevice takes a key, a shown name and pins given as number then input, output and control
  // cell indices, with -1 for none. The results below confirm that A1's 6, 7 and 8 land in the
  // input, output and control slots.
  std::list<std::unique_ptr<CScanObj>> chain;
  chain.push_back(MakeDevice("DUT1", "U1", {{"10", 9, -1, -1}, {"2", -1, -1, -1}, {"1", 0, 1, 2}, {"3", 3, 4, 5}}));
  chain.push_back(MakeDevice("DUT2", "U1", {{"A1", 6, 7, 8}}));
  return chain;
}

std::string Selected(CDialog& d, int id) {
  CComboBox combo = d.GetComboBox(id);
  return combo.GetCurSel() < 0 ? std::string("<none>") : combo.GetLBText(combo.GetCurSel());
}

std::vector<std::string> Entries(CDialog& d, int id) {
  std::vector<std::string> entries;
  CComboBox combo = d.GetComboBox(id);
  for (int i = 0; i < combo.GetCount(); ++i) entries.push_back(combo.GetLBText(i));
  return entries;
}

const D::RowControls& Row(int n) { return D::kRowControls[static_cast<std::size_t>(n)]; }

// Picks DUT entry nDut of row n, then the pin and the cell by their texts.
void Choose(CDialog& d, int n, int nDut, const std::string& strPin, const std::string& strCell) {
  d.UserSelect(Row(n).nDut, nDut);
  // Entry 0 of a DUT combo is the empty entry, which unbinds the row and leaves no pin or cell to
  // pick.
  if (nDut == 0) return;
  d.UserSelect(Row(n).nPin, d.GetComboBox(Row(n).nPin).FindStringExact(-1, strPin));
  // An empty strCell keeps whatever cell the dialog chose by itself when the pin changed.
  if (!strCell.empty()) d.UserSelect(Row(n).nCell, d.GetComboBox(Row(n).nCell).FindStringExact(-1, strCell));
}

bool Logged(const CScriptedUi& ui, const std::string& line) {
  return std::find(ui.Log().begin(), ui.Log().end(), line) != ui.Log().end();
}

TEST(DlgAddThumbWheel, AddOpensOnTheCommandsTypeWithEveryRowUnbound) {
  struct Case {
    const char* szWhat;
    int nType;
    int nRadio;
    int nTop;  // of the spin
    int nCounter;
    const char* szName;
  };
  // The name counts on from m_nThumbWheelCount: counter 0 gives TW_1, 6 gives TW_7 and 41 gives
  // TW_42. The spin top is 9 for decimal and 15 for both hexadecimal and seven-segment.
  const Case cases[] = {
      {"hexadecimal, first wheel", 0, D::IDC_HEX, 15, 0, "TW_1"},
      {"decimal counts to nine", 1, D::IDC_DEC, 9, 6, "TW_7"},
      {"seven-segment uses seven rows", 2, D::IDC_7SEG, 15, 41, "TW_42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = TwoDevices();
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Add ThumbWheel", d.Title());
      for (int id : {D::IDC_HEX, D::IDC_DEC, D::IDC_7SEG}) EXPECT_EQ(id == c.nRadio, d.IsDlgButtonChecked(id) != 0);
      const bool bSeg = c.nType == 2;
      for (int n = 0; n < D::kRows; ++n) {
        SCOPED_TRACE(n);
        if (n < D::kBitRows) {
          EXPECT_EQ(!bSeg, d.Control(D::IDC_BIT_LABEL0 + n).visible);
        }
        EXPECT_EQ(bSeg, d.Control(D::IDC_SEGMENT_LABEL0 + n).visible);
        // Rows past kBitRows are used only in seven-segment mode, and an unused row is disabled
        // with an empty DUT combo and no selection. A used row lists the empty entry plus both
        // devices and starts on the empty entry.
        const bool bUsed = n < D::kBitRows || bSeg;
        EXPECT_EQ(bUsed, d.Control(Row(n).nDut).enabled);
        EXPECT_EQ(bUsed, d.Control(Row(n).nCell).enabled);
        EXPECT_EQ(bUsed ? 3 : 0, d.GetComboBox(Row(n).nDut).GetCount());
        EXPECT_EQ(bUsed ? 0 : -1, d.GetComboBox(Row(n).nDut).GetCurSel());
        EXPECT_EQ(0, d.GetComboBox(Row(n).nPin).GetCount());
      }
      // The spin goes round at both ends and counts in hexadecimal.
      EXPECT_EQ(CS_WRAP | CS_HEXBASE, d.Control(D::IDC_VALUE_SPIN).style & (CS_WRAP | CS_HEXBASE));
      EXPECT_EQ(0, d.Control(D::IDC_VALUE_SPIN).rangeLow);
      EXPECT_EQ(c.nTop, d.Control(D::IDC_VALUE_SPIN).rangeHigh);
      EXPECT_EQ(0, d.GetSpin(D::IDC_VALUE_SPIN).GetPos());
      EXPECT_EQ("00", d.GetDlgItemText(D::IDC_VALUE));
      EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_INVERT));
      EXPECT_EQ("", d.GetDlgItemText(D::IDC_LABEL));
      d.UserClick(IDHELP);
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.OfferDevices(chain);
    dlg.m_nType = c.nType;
    dlg.m_nThumbWheelCount = c.nCounter;
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.szName, dlg.m_strName);
    EXPECT_EQ(c.nType, dlg.m_nType);
    EXPECT_EQ(0, dlg.m_nValue);
    // No row was touched, so every record must come back unbound with cell kind -1.
    for (const CThumbWheelBit& bit : dlg.m_aBits) {
      EXPECT_FALSE(bit.IsBound());
      EXPECT_EQ(-1, bit.m_nCellKind);
    }
    EXPECT_TRUE(Logged(ui, "help 0x200A2"));
  }
}

TEST(DlgAddThumbWheel, RowsOfferTheDevicesPinsAndCellsAndOkTakesThem) {
  auto chain = TwoDevices();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    // After the empty entry the devices follow chain order, so entry 1 is DUT1 and entry 2 is
    // DUT2.
    d.UserSelect(Row(0).nDut, 1);
    // Only pins with a cell, in natural order; the first pin's cells, OUTPUT first.
    EXPECT_EQ((std::vector<std::string>{"1", "3", "10"}), Entries(d, Row(0).nPin));
    EXPECT_EQ("1", Selected(d, Row(0).nPin));
    EXPECT_EQ((std::vector<std::string>{"INPUT", "OUTPUT", "TRISTATE"}), Entries(d, Row(0).nCell));
    EXPECT_EQ("OUTPUT", Selected(d, Row(0).nCell));
    // A pin without an output cell offers its first.
    d.UserSelect(Row(0).nPin, 2);
    EXPECT_EQ((std::vector<std::string>{"INPUT"}), Entries(d, Row(0).nCell));
    EXPECT_EQ("INPUT", Selected(d, Row(0).nCell));
    Choose(d, 1, 2, "A1", "TRISTATE");
    // No cell text is given here, so row 2 keeps the OUTPUT default chosen with pin 3; the record
    // shows kind 2 with cells 3, 4 and 5.
    Choose(d, 2, 1, "3", "");
    // Back to the empty entry: the row is cleared and its record unbound.
    Choose(d, 3, 1, "1", "");
    d.UserSelect(Row(3).nDut, 0);
    EXPECT_EQ(0, d.GetComboBox(Row(3).nPin).GetCount());
    EXPECT_EQ(0, d.GetComboBox(Row(3).nCell).GetCount());
    // The value edit shows 10 as "0a", the same text that ValueText gives.
    d.UserSetPos(D::IDC_VALUE_SPIN, 10);
    EXPECT_EQ("0a", d.GetDlgItemText(D::IDC_VALUE));
    d.UserClick(D::IDC_INVERT);
    d.UserEditText(D::IDC_LABEL, "ADDR");
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  struct Expected {
    const char* szKey;
    const char* szDut;
    const char* szPin;
    int nKind, nInput, nOutput, nControl;
  };
  // Kinds map INPUT to 1, OUTPUT to 2 and TRISTATE to 4, and a record keeps all three cell indices
  // of its pin, with -1 where the pin has none. The key column holds the device key, while the DUT
  // column holds the shown name U1.
  const Expected expected[] = {
      {"DUT1", "U1", "10", 1, 9, -1, -1},
      {"DUT2", "U1", "A1", 4, 6, 7, 8},
      {"DUT1", "U1", "3", 2, 3, 4, 5},
      {"", "", "", -1, -1, -1, -1},
  };
  for (std::size_t n = 0; n < std::size(expected); ++n) {
    SCOPED_TRACE(n);
    const CThumbWheelBit& bit = dlg.m_aBits[n];
    const Expected& e = expected[n];
    EXPECT_EQ(e.szKey, bit.m_strDeviceName);
    EXPECT_EQ(e.szDut, bit.m_strDutName);
    EXPECT_EQ(e.szPin, bit.m_strPinNumber);
    EXPECT_EQ(e.nKind, bit.m_nCellKind);
    EXPECT_EQ(e.nInput, bit.m_nInputCell);
    EXPECT_EQ(e.nOutput, bit.m_nOutputCell);
    EXPECT_EQ(e.nControl, bit.m_nControlCell);
  }
  EXPECT_EQ(10, dlg.m_nValue);
  EXPECT_EQ(1, dlg.m_bInvert);
  EXPECT_EQ("ADDR", dlg.m_strLabel);
}

TEST(DlgAddThumbWheel, OkRefusesTwoRowsOnOneCell) {
  struct Case {
    const char* szWhat;
    int nType;
    int nOtherRow;
    const char* szOtherCell;
    bool bRefused;
  };
  // A clash needs device, pin and cell kind all to match, so pin 3 through INPUT in another row is
  // accepted. The segment case needs type 2 because row 6 is enabled only there.
  const Case cases[] = {
      {"same pin and cell", 0, 3, "OUTPUT", true},
      {"same pin through another cell", 0, 3, "INPUT", false},
      {"a segment row on the same cell", 2, 6, "OUTPUT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = TwoDevices();
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      Choose(d, 0, 1, "3", "OUTPUT");
      Choose(d, c.nOtherRow, 1, "3", c.szOtherCell);
      if (c.bRefused) {
        // The message box must be queued before the click. After it the dialog stays open, and
        // clearing the other row lets the second OK end it.
        ui.ExpectMessageBox(D::kDuplicateCell);
        d.UserClick(IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(ui.AllShown());
        d.UserSelect(Row(c.nOtherRow).nDut, 0);
      }
      d.UserClick(IDOK);
      EXPECT_TRUE(d.IsEnded());
    });
    D dlg;
    dlg.OfferDevices(chain);
    dlg.m_nType = c.nType;
    EXPECT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
  }
}

TEST(DlgAddThumbWheel, TypeChangesSwapTheRowsAndResetTheValue) {
  auto chain = TwoDevices();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    // Row 4 is a segment row and can be chosen only because the dialog opens as seven-segment.
    Choose(d, 0, 1, "3", "INPUT");
    Choose(d, 4, 2, "A1", "");
    d.UserSetPos(D::IDC_VALUE_SPIN, 12);
    // Switching to hexadecimal hides and disables the segment rows and empties their combos. It
    // also sets the spin back from 12 to 0.
    d.UserClick(D::IDC_HEX);
    for (int n = D::kBitRows; n < D::kRows; ++n) {
      SCOPED_TRACE(n);
      EXPECT_FALSE(d.Control(D::IDC_SEGMENT_LABEL0 + n).visible);
      EXPECT_FALSE(d.Control(Row(n).nDut).enabled);
      EXPECT_EQ(0, d.GetComboBox(Row(n).nDut).GetCount());
      EXPECT_EQ(0, d.GetComboBox(Row(n).nPin).GetCount());
      EXPECT_EQ(0, d.GetComboBox(Row(n).nCell).GetCount());
    }
    EXPECT_TRUE(d.Control(D::IDC_BIT_LABEL0).visible);
    EXPECT_EQ(0, d.GetSpin(D::IDC_VALUE_SPIN).GetPos());
    d.UserSetPos(D::IDC_VALUE_SPIN, 12);
    d.UserClick(D::IDC_DEC);
    EXPECT_EQ(9, d.Control(D::IDC_VALUE_SPIN).rangeHigh);
    EXPECT_EQ(0, d.GetSpin(D::IDC_VALUE_SPIN).GetPos());
    // With the decimal range 0 to 9, asking for 12 must leave the spin at 9.
    d.UserSetPos(D::IDC_VALUE_SPIN, 12);
    EXPECT_EQ(9, d.GetSpin(D::IDC_VALUE_SPIN).GetPos());
    // Choosing the type already chosen still starts the value again.
    d.UserClick(D::IDC_DEC);
    EXPECT_EQ(0, d.GetSpin(D::IDC_VALUE_SPIN).GetPos());
    // Back on seven-segment, the segment rows list both devices again but start on the empty
    // entry. Row 4's earlier DUT2 choice is therefore lost, and m_aBits[4] ends unbound.
    d.UserClick(D::IDC_7SEG);
    for (int n = D::kBitRows; n < D::kRows; ++n) {
      SCOPED_TRACE(n);
      EXPECT_TRUE(d.Control(D::IDC_SEGMENT_LABEL0 + n).visible);
      EXPECT_TRUE(d.Control(Row(n).nDut).enabled);
      EXPECT_EQ(3, d.GetComboBox(Row(n).nDut).GetCount());
      EXPECT_EQ(0, d.GetComboBox(Row(n).nDut).GetCurSel());
    }
    EXPECT_FALSE(d.Control(D::IDC_BIT_LABEL0).visible);
    EXPECT_EQ(15, d.Control(D::IDC_VALUE_SPIN).rangeHigh);
    // The bit rows keep their choices across every change.
    EXPECT_EQ("3", Selected(d, Row(0).nPin));
    EXPECT_EQ("INPUT", Selected(d, Row(0).nCell));
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  dlg.m_nType = 2;
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_EQ(2, dlg.m_nType);
  EXPECT_EQ("3", dlg.m_aBits[0].m_strPinNumber);
  EXPECT_EQ(1, dlg.m_aBits[0].m_nCellKind);
  EXPECT_FALSE(dlg.m_aBits[4].IsBound());
}

// A wheel as Modify hands it over: bit 3 on DUT2's A1, bit 2 on a device that
// is gone, bit 1 on a pin number DUT1 no longer has, bit 0 on a cell kind the
// pin lacks.
CThumbWheelBit Record(const char* szKey, const char* szPin, int nKind, int nCell) {
  // Every cell slot gets the same index nCell, and the pin name is N followed by the number. This
  // lets a test see which fields OK clears or replaces.
  CThumbWheelBit bit;
  bit.m_strDeviceName = szKey;
  bit.m_strDutName = "U1";
  bit.m_strPinName = std::string("N") + szPin;
  bit.m_strPinNumber = szPin;
  bit.m_nCellKind = nKind;
  bit.m_nInputCell = bit.m_nOutputCell = bit.m_nControlCell = nCell;
  return bit;
}

TEST(DlgAddThumbWheel, ModifyOpensOnTheStoredBitsFoundByTheirKeys) {
  auto chain = TwoDevices();
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    EXPECT_EQ("Modify ThumbWheel", d.Title());
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_DEC));
    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_INVERT));
    EXPECT_EQ("MODE", d.GetDlgItemText(D::IDC_LABEL));
    EXPECT_EQ(7, d.GetSpin(D::IDC_VALUE_SPIN).GetPos());
    EXPECT_EQ("07", d.GetDlgItemText(D::IDC_VALUE));
    // Both devices are listed as U1: the key picks the second.
    EXPECT_EQ(2, d.GetComboBox(Row(0).nDut).GetCurSel());
    EXPECT_EQ("A1", Selected(d, Row(0).nPin));
    EXPECT_EQ("TRISTATE", Selected(d, Row(0).nCell));
    // Row 1's key DUT9 matches no device, so the row opens on the empty entry. Row 2's device is
    // found but pin 77 is not, so its cell combo opens empty.
    EXPECT_EQ(0, d.GetComboBox(Row(1).nDut).GetCurSel());
    EXPECT_EQ(1, d.GetComboBox(Row(2).nDut).GetCurSel());
    EXPECT_EQ(0, d.GetComboBox(Row(2).nCell).GetCount());
    // Pin 10 is found but has no output cell, so the stored kind 2 matches nothing and the one
    // INPUT entry is left unselected.
    EXPECT_EQ("10", Selected(d, Row(3).nPin));
    EXPECT_EQ((std::vector<std::string>{"INPUT"}), Entries(d, Row(3).nCell));
    EXPECT_EQ("<none>", Selected(d, Row(3).nCell));
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  dlg.m_bModify = 1;
  dlg.m_nType = 1;
  dlg.m_nValue = 7;
  dlg.m_bInvert = 1;
  dlg.m_strName = "TW_3";
  dlg.m_strLabel = "MODE";
  dlg.m_nThumbWheelCount = 9;
  dlg.m_aBits[0] = Record("DUT2", "A1", 4, 8);
  dlg.m_aBits[1] = Record("DUT9", "1", 2, 1);
  dlg.m_aBits[2] = Record("DUT1", "77", 2, 1);
  dlg.m_aBits[3] = Record("DUT1", "10", 2, 1);
  dlg.m_aBits[5] = Record("DUT1", "3", 2, 4);  // unused by the type: left alone
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_EQ("TW_3", dlg.m_strName);
  EXPECT_EQ(7, dlg.m_nValue);
  EXPECT_EQ("A1", dlg.m_aBits[0].m_strPinNumber);
  EXPECT_EQ(4, dlg.m_aBits[0].m_nCellKind);
  // Left on the empty entry: unbound, and no cells of a pin it no longer names.
  EXPECT_FALSE(dlg.m_aBits[1].IsBound());
  EXPECT_EQ("", dlg.m_aBits[1].m_strDutName);
  EXPECT_EQ("", dlg.m_aBits[1].m_strPinNumber);
  EXPECT_EQ("N1", dlg.m_aBits[1].m_strPinName);
  EXPECT_EQ(-1, dlg.m_aBits[1].m_nCellKind);
  EXPECT_EQ(-1, dlg.m_aBits[1].m_nInputCell);
  EXPECT_EQ(-1, dlg.m_aBits[1].m_nOutputCell);
  EXPECT_EQ(-1, dlg.m_aBits[1].m_nControlCell);
  // The pin list fell back to its first pin, and OK takes that pin.
  EXPECT_EQ("1", dlg.m_aBits[2].m_strPinNumber);
  // The kind the pin lacks gives way to the pin's own cell.
  EXPECT_EQ(1, dlg.m_aBits[3].m_nCellKind);
  // Input cell 9 comes from DUT1's pin 10, not from the stored index 1.
  EXPECT_EQ(9, dlg.m_aBits[3].m_nInputCell);
  EXPECT_EQ("DUT1", dlg.m_aBits[5].m_strDeviceName);
  EXPECT_EQ(4, dlg.m_aBits[5].m_nOutputCell);
}

TEST(DlgAddThumbWheel, ValueTextIsZeroAndLowerCaseHex) {
  // Values are padded to two digits, so 9 gives "09" rather than "9".
  const std::pair<int, const char*> cases[] = {{0, "00"}, {9, "09"}, {10, "0a"}, {15, "0f"}};
  for (const auto& [nValue, szText] : cases) EXPECT_EQ(szText, D::ValueText(nValue)) << nValue;
}

TEST(DlgAddThumbWheel, LookupsFindAnotherSwitchOnTheSameCell) {
  // Row 0 clashes with the other wheel's bit 3 on DUT1, pin 3, kind 2. Row 1 matches only that
  // wheel's bit 5, which a hexadecimal wheel does not use. The toggle holds pin 1 through kind 4,
  // not 2, so both lookups for row 1 return null.
  CScanThumbWheel other;
  other.m_strName = "TW_1";
  other.m_nType = 0;
  other.m_aBits[3] = Record("DUT1", "3", 2, 4);
  other.m_aBits[5] = Record("DUT1", "1", 2, 1);  // a segment a hexadecimal wheel does not use
  CScanToggle toggle;
  toggle.m_bUndefined = 0;
  toggle.m_bMomentary = 1;
  toggle.m_strDevice = "DUT1";
  toggle.m_strPinNumber = "1";
  toggle.m_nCellKind = 4;
  CScanDIPswitch dip;
  // This DIP position carries binding text and matches row 3 on DUT2, pin A1 and kind 1.
  dip.m_aPositions[2].m_strDevice = "DUT2";
  dip.m_aPositions[2].m_strPinNumber = "A1";
  dip.m_aPositions[2].m_nCellKind = 1;
  dip.m_aPositions[2].m_strBindingText = "bound";

  D dlg;
  dlg.m_strName = "TW_2";
  dlg.m_listThumbWheels = {&other};
  dlg.m_listToggles = {&toggle};
  dlg.m_listDipSwitches = {&dip};
  dlg.m_aBits[0] = Record("DUT1", "3", 2, 4);
  dlg.m_aBits[1] = Record("DUT1", "1", 2, 1);
  dlg.m_aBits[2] = Record("DUT1", "1", 4, 2);
  dlg.m_aBits[3] = Record("DUT2", "A1", 1, 6);
  std::string strCell;
  int bMomentary = 0;
  // The cell text names the matched kind: 2 gives "Output Cell", 4 gives "Tristate Cell" and 1
  // gives "Input Cell". FindToggleOnPin also reports the toggle's momentary flag through
  // bMomentary.
  EXPECT_EQ(&other, dlg.FindThumbWheelOnPin(0, strCell));
  EXPECT_EQ("Output Cell", strCell);
  EXPECT_EQ(nullptr, dlg.FindThumbWheelOnPin(1, strCell));
  EXPECT_EQ(&toggle, dlg.FindToggleOnPin(2, strCell, bMomentary));
  EXPECT_EQ("Tristate Cell", strCell);
  EXPECT_EQ(1, bMomentary);
  EXPECT_EQ(nullptr, dlg.FindToggleOnPin(1, strCell, bMomentary));
  EXPECT_EQ(&dip, dlg.FindDipSwitchOnPin(3, strCell));
  EXPECT_EQ("Input Cell", strCell);
  // The wheel being modified does not find itself.
  dlg.m_strName = "TW_1";
  EXPECT_EQ(nullptr, dlg.FindThumbWheelOnPin(0, strCell));
}

}  // namespace dlg_add_thumb_wheel_test
}  // namespace tavrin
