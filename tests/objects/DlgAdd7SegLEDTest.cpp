/*
 * Tests the 7 segment LED dialog through a scripted UI. Each test builds a small chain, hands it
 * to the dialog with OfferDevices before DoModal, and lets a script run while the dialog is shown.
 * The script picks entries in each row's DUT, pin and cell lists and then presses a button. Rows
 * share one layout and are reached by index into kDutLists, kPinLists and kCellLists; the enable
 * pin uses row kEnableRow. After DoModal the test checks the dialog's fields and the segments
 * copied into m_led.
 */
#include "objects/dialogs/DlgAdd7SegLED.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace dlg_add7_seg_led_test {

using test::CScriptedUi;
using D = CDlgAdd7SegLED;

using test::PinCells;

// Devices whose pins carry net names.
std::unique_ptr<CScanObj> MakeNetDevice(const std::string& strKey, const std::string& strName,
                                     const std::vector<PinCells>& pins, bool bBypass = false) {
  // The NET_ prefix gives pin A9 the net NET_A9, which the segment checks in
  // OkCopiesTheRowsIntoTheSegments compare against.
  return test::MakeDevice(strKey, strName, pins, bBypass, "NET_");
}

// A bypass device first (never offered), then U1 and U2. U2's pins are listed
// out of natural order; its B3 has only a control cell and VCC has none.
std::list<std::unique_ptr<CScanObj>> Chain() {
  std::list<std::unique_ptr<CScanObj>> chain;
  chain.push_back(MakeNetDevice("DUT1", "BYP", {}, true));
  chain.push_back(MakeNetDevice("DUT2", "U1", {{"1", 0, 1, 2}}));
  // Each pin's cells are input, output and control, with -1 for none. A9 has input 6 and output 7
  // but no control cell; B3 has only control 9.
  chain.push_back(MakeNetDevice("DUT3", "U2",
                             {{"A10", 3, 4, 5}, {"VCC", -1, -1, -1}, {"A9", 6, 7, -1}, {"B3", -1, -1, 9}}));
  return chain;
}

std::vector<std::string> Entries(CDialog& d, int id) {
  std::vector<std::string> v;
  CComboBox list = d.GetComboBox(id);
  for (int i = 0; i < list.GetCount(); ++i) v.push_back(list.GetLBText(i));
  return v;
}

std::string Selected(CDialog& d, int id) {
  CComboBox list = d.GetComboBox(id);
  return list.GetCurSel() < 0 ? std::string("<none>") : list.GetLBText(list.GetCurSel());
}

// The user picks DUT entry nDut of a row and then, for a device, the pin and cell.
void Choose(CDialog& d, int nRow, int nDut, const std::string& strPin = "", const std::string& strCell = "") {
  const std::size_t i = static_cast<std::size_t>(nRow);
  d.UserSelect(D::kDutLists[i], nDut);
  // The pin is picked after the device because choosing a device is what fills that row's pin
  // list; FindStringExact from -1 searches the whole list.
  if (!strPin.empty()) d.UserSelect(D::kPinLists[i], d.GetComboBox(D::kPinLists[i]).FindStringExact(-1, strPin));
  // The cell is picked last for the same reason: choosing a pin refills the cell list.
  if (!strCell.empty()) d.UserSelect(D::kCellLists[i], d.GetComboBox(D::kCellLists[i]).FindStringExact(-1, strCell));
}

TEST(DlgAdd7SegLED, AddOpensUnboundAndProposesTheNextName) {
  struct Case {
    const char* szWhat;
    int nCounter;
    const char* szName;
  };
  const Case cases[] = {
      {"first display", 0, "7SegLED_1"},
      {"counter 41", 41, "7SegLED_42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = Chain();
    CScriptedUi ui;
    D dlg;
    dlg.OfferDevices(chain);
    // The proposed name is the counter plus one: 41 gives 7SegLED_42.
    dlg.m_nNameCounter = c.nCounter;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Add 7 Segment LED", d.Title());
      for (int nRow = 0; nRow < D::kRows; ++nRow) {
        SCOPED_TRACE(nRow);
        const std::size_t i = static_cast<std::size_t>(nRow);
        // The empty entry comes first, and the bypass device BYP is never listed, so entry 1 is U1
        // and entry 2 is U2 in every row.
        EXPECT_EQ((std::vector<std::string>{"", "U1", "U2"}), Entries(d, D::kDutLists[i]));
        EXPECT_EQ(0, d.GetComboBox(D::kDutLists[i]).GetCurSel());
        EXPECT_EQ(0, d.GetComboBox(D::kPinLists[i]).GetCount());
        EXPECT_EQ(0, d.GetComboBox(D::kCellLists[i]).GetCount());
      }
      // The enable-pin controls stay disabled until Select Enable Pin is ticked.
      for (int id : {D::IDC_ENABLE_DUT, D::IDC_ENABLE_PIN, D::IDC_ENABLE_CELL, D::IDC_ACTIVE_LOW, D::IDC_ACTIVE_HIGH})
        EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
      d.UserClick(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ui.VerifyAllShown();
    // Even after Cancel, m_strName holds the name the dialog proposed.
    EXPECT_EQ(c.szName, dlg.m_strName);
  }
}

TEST(DlgAdd7SegLED, ChoosingADeviceOffersItsPinsInNaturalOrderAndTheirCells) {
  auto chain = Chain();
  CScriptedUi ui;
  D dlg;
  dlg.OfferDevices(chain);
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    const int nPins = D::kPinLists[2], nCells = D::kCellLists[2];
    // DUT entry 2 is U2. Choosing it selects the first listed pin and that pin's first cell on its
    // own, with no further pick.
    Choose(d, 2, 2);
    // VCC has no cell; A9 sorts before A10 by its trailing number.
    EXPECT_EQ((std::vector<std::string>{"A9", "A10", "B3"}), Entries(d, nPins));
    EXPECT_EQ("A9", Selected(d, nPins));
    EXPECT_EQ((std::vector<std::string>{"INPUT", "OUTPUT"}), Entries(d, nCells));
    EXPECT_EQ("INPUT", Selected(d, nCells));
    Choose(d, 2, 2, "B3");
    // B3 has only a control cell, so TRISTATE is the one cell on offer.
    EXPECT_EQ((std::vector<std::string>{"TRISTATE"}), Entries(d, nCells));
    EXPECT_EQ("TRISTATE", Selected(d, nCells));
    // Back on the empty entry the row has nothing left to offer.
    Choose(d, 2, 0);
    EXPECT_EQ(0, d.GetComboBox(nPins).GetCount());
    EXPECT_EQ(0, d.GetComboBox(nCells).GetCount());
    d.UserClick(IDCANCEL);
  });
  dlg.DoModal();
  ui.VerifyAllShown();
}

TEST(DlgAdd7SegLED, OkCopiesTheRowsIntoTheSegments) {
  auto chain = Chain();
  CScriptedUi ui;
  D dlg;
  dlg.OfferDevices(chain);
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    Choose(d, 0, 1, "1", "OUTPUT");
    Choose(d, 3, 2, "A9", "INPUT");
    Choose(d, 6, 2, "B3");
    Choose(d, 5, 2, "A10");  // chosen, then left on the empty entry
    Choose(d, 5, 0);
    d.UserEditText(D::IDC_LABEL, "DIGIT");
    d.UserClick(D::IDC_INVERT);
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  // One bound segment is enough to clear m_bUndefined.
  EXPECT_EQ(0, dlg.m_bUndefined);
  // The single click on IDC_INVERT ticks it.
  EXPECT_EQ(1, dlg.m_bInvert);
  EXPECT_EQ("DIGIT", dlg.m_strLabel);
  EXPECT_EQ("DIGIT", dlg.m_led.m_strLabel);
  EXPECT_EQ("7SegLED_1", dlg.m_led.m_strName);
  struct Expected {
    int nSegment;
    const char* szKey;
    const char* szName;
    const char* szPin;
    int nKind, nInput, nOutput, nControl;
  };
  const Expected rows[] = {
      {0, "DUT2", "U1", "1", 2, 0, 1, 2},      // A on U1's output cell
      {3, "DUT3", "U2", "A9", 1, 6, 7, -1},    // D on an input cell
      {6, "DUT3", "U2", "B3", 4, -1, -1, 9},   // G on the only cell B3 has
      {5, "", "", "", -1, -1, -1, -1},         // F left on the empty entry
      {1, "", "", "", -1, -1, -1, -1},         // B never chosen
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.nSegment);
    const C7SegLedSegment& s = dlg.m_led.m_aSegments[static_cast<std::size_t>(e.nSegment)];
    EXPECT_EQ(e.szKey, s.m_strDevice);
    EXPECT_EQ(e.szName, s.m_strDisplayName);
    EXPECT_EQ(e.szPin, s.m_strPinNumber);
    // The pin name is N followed by the pin number; an unbound segment keeps both names empty.
    EXPECT_EQ(*e.szPin ? std::string("N") + e.szPin : "", s.m_strPinName);
    EXPECT_EQ(*e.szPin ? std::string("NET_") + e.szPin : "", s.m_strNetName);
    EXPECT_EQ(e.nKind, s.m_nCellKind);
    EXPECT_EQ(e.nInput, s.m_nInputCell);
    EXPECT_EQ(e.nOutput, s.m_nOutputCell);
    EXPECT_EQ(e.nControl, s.m_nControlCell);
  }
}

TEST(DlgAdd7SegLED, UndefinedOnlyWhileNoSegmentIsBound) {
  struct Case {
    const char* szWhat;
    std::vector<PinCells> pins;
    int nDut;
    int bUndefined;
  };
  const Case cases[] = {
      {"nothing chosen", {{"1", 0, 1, 2}}, 0, 1},
      {"one segment bound", {{"1", 0, 1, 2}}, 1, 0},
      {"a device whose pins have no cell", {{"1", -1, -1, -1}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    std::list<std::unique_ptr<CScanObj>> chain;
    chain.push_back(MakeNetDevice("DUT1", "U1", c.pins));
    CScriptedUi ui;
    D dlg;
    dlg.OfferDevices(chain);
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // Choosing U1 offers pin 1 only when that pin has a cell; with none, row 4 stays unbound and
      // the display stays undefined.
      Choose(d, 4, c.nDut);
      d.UserClick(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.bUndefined, dlg.m_bUndefined);
    // With a single row in play, IsSegmentReset for that row matches m_bUndefined.
    EXPECT_EQ(c.bUndefined, dlg.IsSegmentReset(4));
  }
}

TEST(DlgAdd7SegLED, EnablePinCountsOnlyWhileTickedAndNeedsADevice) {
  struct Case {
    const char* szWhat;
    int nClicks;  // on "Select Enable Pin"
    int nDut;
    bool bHigh;
    int bEnablePin;
    const char* szKey;
    int nKind, nControl;
    int nActiveLevel;
  };
  const Case cases[] = {
      {"ticked with a pin", 1, 2, true, 1, "DUT3", 4, 9, 1},
      {"ticked on the empty entry", 1, 0, false, 0, "", -1, -1, 0},
      {"ticked and unticked again", 2, 2, false, 0, "", -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    auto chain = Chain();
    CScriptedUi ui;
    D dlg;
    dlg.OfferDevices(chain);
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      d.UserClick(D::IDC_SELECT_ENABLE_PIN);
      for (int id : {D::IDC_ENABLE_DUT, D::IDC_ENABLE_PIN, D::IDC_ENABLE_CELL, D::IDC_ACTIVE_LOW, D::IDC_ACTIVE_HIGH})
        EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
      // On the empty entry no pin is picked. Row kEnableRow binds B3's control cell 9 and kind 4.
      Choose(d, D::kEnableRow, c.nDut, c.nDut ? "B3" : "");
      // Active high is stored as level 1; left alone, the level stays 0.
      if (c.bHigh) d.UserClick(D::IDC_ACTIVE_HIGH);
      if (c.nClicks == 2) {
        d.UserClick(D::IDC_SELECT_ENABLE_PIN);
        // Unticking disables the enable controls again, and on OK the enable fields go back to
        // empty and -1 even though B3 was chosen.
        EXPECT_FALSE(d.GetDlgItem(D::IDC_ENABLE_DUT)->IsWindowEnabled());
      }
      d.UserClick(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.bEnablePin, dlg.m_bEnablePin);
    EXPECT_EQ(c.szKey, dlg.m_strEnableDevice);
    EXPECT_EQ(c.nKind, dlg.m_nEnableCellKind);
    EXPECT_EQ(c.nControl, dlg.m_nEnableControlCell);
    EXPECT_EQ(c.nActiveLevel, dlg.m_nActiveLevel);
    // A display without a bound segment is undefined whatever its enable pin.
    EXPECT_EQ(1, dlg.m_bUndefined);
  }
}

TEST(DlgAdd7SegLED, ModifyShowsTheStoredRowsFoundByTheDevicesKey) {
  auto chain = Chain();
  CScriptedUi ui;
  D dlg;
  dlg.OfferDevices(chain);
  dlg.m_bModify = 1;
  dlg.m_strName = "7SegLED_9";
  dlg.m_strLabel = "OLD";
  dlg.m_bUndefined = 0;
  const auto bind = [&](int n, const char* szKey, const char* szName, const char* szPin, int nKind) {
    C7SegLedSegment& s = dlg.m_led.m_aSegments[static_cast<std::size_t>(n)];
    s.m_strDevice = szKey;
    s.m_strDisplayName = szName;
    s.m_strPinNumber = szPin;
    s.m_nCellKind = nKind;
  };
  // The stored display name is out of date, but the row is found by the key DUT3, shows U2, and on
  // OK the name is refreshed to U2.
  bind(0, "DUT3", "OLDNAME", "A10", 2);  // the device was renamed since
  bind(1, "DUT2", "U1", "1", 4);
  // The stored kind is 4, but A9 offers only INPUT and OUTPUT, so no cell is selected and the
  // segment ends unbound.
  bind(2, "DUT3", "U2", "A9", 4);       // A9 has no control cell any more
  // No device in the chain has the key DUT9, so the row shows the empty entry and the segment ends
  // unbound.
  bind(3, "DUT9", "GONE", "1", 1);      // a device no longer in the chain
  dlg.m_bEnablePin = 1;
  dlg.m_strEnableDevice = "DUT2";
  dlg.m_strEnableDisplayName = "U1";
  dlg.m_strEnablePinNumber = "1";
  dlg.m_nEnableCellKind = 1;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    EXPECT_EQ("Modify 7 Segment LED", d.Title());
    EXPECT_EQ("OLD", d.GetDlgItemText(D::IDC_LABEL));
    struct Row {
      int nRow;
      const char* szDut;
      const char* szPin;
      const char* szCell;
    };
    const Row rows[] = {
        {0, "U2", "A10", "OUTPUT"},
        {1, "U1", "1", "TRISTATE"},
        {2, "U2", "A9", "<none>"},
        {3, "", "<none>", "<none>"},
        {D::kEnableRow, "U1", "1", "INPUT"},
    };
    for (const Row& r : rows) {
      SCOPED_TRACE(r.nRow);
      const std::size_t i = static_cast<std::size_t>(r.nRow);
      EXPECT_EQ(r.szDut, Selected(d, D::kDutLists[i]));
      EXPECT_EQ(r.szPin, Selected(d, D::kPinLists[i]));
      EXPECT_EQ(r.szCell, Selected(d, D::kCellLists[i]));
    }
    // Enable controls start enabled because m_bEnablePin was already 1.
    EXPECT_TRUE(d.GetDlgItem(D::IDC_ENABLE_DUT)->IsWindowEnabled());
    d.UserClick(IDOK);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  // When modifying, the stored name is kept rather than a new one proposed.
  EXPECT_EQ("7SegLED_9", dlg.m_led.m_strName);
  EXPECT_EQ("DUT3", dlg.m_led.m_aSegments[0].m_strDevice);
  EXPECT_EQ("U2", dlg.m_led.m_aSegments[0].m_strDisplayName);
  EXPECT_EQ(kCellOutput, dlg.m_led.m_aSegments[0].m_nCellKind);
  // A row left without a cell, and one on a device that is gone, are unbound.
  EXPECT_EQ(1, dlg.IsSegmentReset(2));
  EXPECT_EQ(1, dlg.IsSegmentReset(3));
  EXPECT_EQ(1, dlg.m_bEnablePin);
  EXPECT_EQ(kCellInput, dlg.m_nEnableCellKind);
  // The stored kind 1 selects INPUT on U1's pin 1, and OK copies that pin's input cell 0.
  EXPECT_EQ(0, dlg.m_nEnableInputCell);
}

}  // namespace dlg_add7_seg_led_test
}  // namespace tavrin
