/*
 * Drives CDlgAddLEDsAndSwitches, a bulk editor that shows existing LEDs and toggle switches as
 * rows and lets the user add, change, delete, undo and sort rows from one set of editing fields.
 * The fixture builds a two-device chain it owns, hands the dialog raw pointers to those devices
 * and to one LED and one toggle, and runs the dialog with a scripted user through Run. After
 * DoModal the tests read m_listRows, where each row carries its device, pin, cells, type, name,
 * net name and place. Refused edits raise a message box that the test registers before DoModal.
 * BulkPlacementStep, which spaces the new rows, is also checked on its own.
 */
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "device/NetNamesFile.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace dlg_add_le_ds_and_switches_test {

using test::CScriptedUi;
using test::MakeDevice;
using D = CDlgAddLEDsAndSwitches;

// U1 (DUT1): pins 1, 2 and 10 with all three cells, pin 3 with an input only.
// U2 (DUT2): pins A1 and 1 with an output and a control cell. DUT entry 1 is U1.
std::list<std::unique_ptr<CScanObj>> Chain() {
  // U1's pins are listed out of natural order, yet the pin list offers them as 1, 2, 3, 10.
  std::list<std::unique_ptr<CScanObj>> chain;
  chain.push_back(MakeDevice("DUT1", "U1", {{"10", 9, 10, 11}, {"2", 3, 4, 5}, {"1", 0, 1, 2}, {"3", 6, -1, -1}}));
  // U2 also has a pin 1 but no pin 2, and its pins have no input cell. The copy and change cases
  // rely on this.
  chain.push_back(MakeDevice("DUT2", "U2", {{"A1", -1, 7, 8}, {"1", -1, 12, 13}}));
  return chain;
}

class DlgAddLEDsAndSwitches : public ::testing::Test {
 protected:
  void SetUp() override {
    m_chain = Chain();
    // The dialog gets raw pointers. The fixture's m_chain keeps the devices alive for the whole
    // test.
    for (auto& p : m_chain) m_dlg.m_listDevices.push_back(p.get());
    m_dlg.m_apPins.assign(4, nullptr);
    // The LED sits on U1 pin 2 with kind 2, shown as OUT. Latching makes it a Latching LED, and
    // colour 5 shows as BLUE.
    m_led.m_strDevice = "DUT1";
    m_led.m_strDisplayName = "U1";
    m_led.m_strPinNumber = "2";
    m_led.m_strPinName = "N2";
    m_led.m_strName = "LED_1";
    m_led.m_nCellKind = 2;
    m_led.m_nLatching = 1;
    m_led.m_nState = 1;
    m_led.m_nColor = 5;
    m_led.m_bUndefined = 0;
    m_led.m_nX = 24;
    m_led.m_nY = 48;
    // The toggle names no device, so its row shows "undefined" with an empty pin and cell. Colour
    // 2 shows as RED.
    m_toggle.m_strName = "SW_1";
    m_toggle.m_bMomentary = 0;
    m_toggle.m_bAutoToggle = 1;
    m_toggle.m_nColor = 2;
    m_toggle.m_nX = m_toggle.m_nY = 64;
    m_dlg.m_listLeds.push_back(&m_led);
    m_dlg.m_listToggles.push_back(&m_toggle);
    // The counts hold the last number used, so the first switch added here would be SW_2.
    m_dlg.m_nLedNameCount = 1;
    m_dlg.m_nSwitchNameCount = 1;
  }

  // Runs the dialog with the action as the user and returns its result.
  int Run(const std::function<void(CDialog&)>& action) {
    m_ui.ExpectDialog(D::IDD, action);
    const int n = m_dlg.DoModal();
    m_ui.VerifyAllShown();
    return n;
  }

  // Picks by exact text through the user path, so the dialog's handlers run. A missing entry fails
  // the test.
  static void Pick(CDialog& d, int id, const std::string& text) {
    const int n = d.GetComboBox(id).FindStringExact(-1, text);
    ASSERT_GE(n, 0) << text;
    d.UserSelect(id, n);
  }
  // The editor on device entry nDut, pin, cell and type.
  static void Edit(CDialog& d, int nDut, const std::string& pin, const std::string& cell, const std::string& type) {
    d.UserSelect(D::IDC_DUT, nDut);
    // An empty pin or cell leaves that field as the DUT choice left it, which lets Edit add
    // device-less toggles from entry 0.
    if (!pin.empty()) Pick(d, D::IDC_PIN, pin);
    if (!cell.empty()) Pick(d, D::IDC_CELL, cell);
    Pick(d, D::IDC_TYPE, type);
  }
  // Reads one column of every row, in display order.
  static std::vector<std::string> Column(CDialog& d, int nColumn) {
    std::vector<std::string> v;
    CListCtrl list = d.GetListCtrl(D::IDC_ROWS);
    for (int i = 0; i < list.GetItemCount(); ++i) v.push_back(list.GetItemText(i, nColumn));
    return v;
  }

  std::list<std::unique_ptr<CScanObj>> m_chain;
  CScanLED m_led;
  CScanToggle m_toggle;
  CScriptedUi m_ui;
  D m_dlg;
};

// Each object becomes one row. Three DUT entries (entry 1 is U1) and five type entries are filled
// at open. Change, Delete and Undo start disabled.
TEST_F(DlgAddLEDsAndSwitches, OpensWithOneRowPerObjectAndTheirColumns) {
  Run([](CDialog& d) {
    EXPECT_EQ("Add LEDs and Switches", d.Title());
    EXPECT_EQ(3, d.GetComboBox(D::IDC_DUT).GetCount());
    EXPECT_EQ(5, d.GetComboBox(D::IDC_TYPE).GetCount());
    for (int id : {D::IDC_CHANGE, D::IDC_DELETE, D::IDC_UNDO}) EXPECT_FALSE(d.Control(id).enabled) << id;
    CListCtrl list = d.GetListCtrl(D::IDC_ROWS);
    ASSERT_EQ(2, list.GetItemCount());
    const std::vector<std::string> led = {"U1", "2", "OUT", "Latching LED", "BLUE", "", "", "NO", "---"};
    const std::vector<std::string> sw = {"undefined", "", "", "Toggle SW", "RED", "", "", "NO", "YES"};
    for (int c = 0; c < D::kColumns; ++c) {
      EXPECT_EQ(led[static_cast<size_t>(c)], list.GetItemText(0, c)) << c;
      EXPECT_EQ(sw[static_cast<size_t>(c)], list.GetItemText(1, c)) << c;
    }
    d.UserClick(IDCANCEL);
  });
  EXPECT_EQ(1, m_dlg.m_listRows[0]->m_nState);  // the latched state travels with the row
}

TEST_F(DlgAddLEDsAndSwitches, AddLooksUpThePinAndSharesTheNetNameThenUndoRestores) {
  Run([](CDialog& d) {
    // The pins come in natural order and the net name is the pin's.
    d.UserSelect(D::IDC_DUT, 1);
    std::vector<std::string> pins;
    for (int i = 0; i < d.GetComboBox(D::IDC_PIN).GetCount(); ++i) pins.push_back(d.GetComboBox(D::IDC_PIN).GetLBText(i));
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "10"}), pins);
    // Pin 2 of U1 is the LED's pin. INPUT binds the switch to that pin's input cell, and the row
    // gets all three of the pin's cells, 3, 4 and 5.
    Edit(d, 1, "2", "INPUT", "Momentary SW");
    // Blanks at the ends are dropped, as a net-names file would drop them.
    d.UserEditText(D::IDC_NET_NAME, "  CLK ");
    // Add appends the row at the end, index 2, and enables Undo.
    d.UserClick(D::IDC_ADD);
    EXPECT_TRUE(d.Control(D::IDC_UNDO).enabled);
    EXPECT_EQ((std::vector<std::string>{"U1", "2", "IN", "Momentary SW"}),
              (std::vector<std::string>{Column(d, 0)[2], Column(d, 1)[2], Column(d, 2)[2], Column(d, 3)[2]}));
    // The existing LED on the same pin takes the net name.
    EXPECT_EQ("CLK", Column(d, 6)[0]);
    // Undo removes the added row, takes the shared net name back off the LED row, and then
    // disables itself.
    d.UserClick(D::IDC_UNDO);
    EXPECT_EQ(2u, Column(d, 0).size());
    EXPECT_EQ("", Column(d, 6)[0]);
    EXPECT_FALSE(d.Control(D::IDC_UNDO).enabled);
    d.UserClick(D::IDC_ADD);  // the editor still shows the switch
    d.UserClick(IDOK);
  });
  ASSERT_EQ(3u, m_dlg.m_listRows.size());
  const CScanBulkAdd& row = *m_dlg.m_listRows[2];
  EXPECT_EQ("DUT1", row.m_strDevice);
  EXPECT_EQ("N2", row.m_strPinName);
  EXPECT_EQ("CLK", row.m_strNetName);
  // INPUT comes back as cell kind 1.
  EXPECT_EQ(1, row.m_nCellKind);
  EXPECT_EQ((std::vector<int>{3, 4, 5}), (std::vector<int>{row.m_nInputCell, row.m_nOutputCell, row.m_nControlCell}));
  // Numbers of undone rows are not reused.
  EXPECT_EQ("SW_3", row.m_strName);
  EXPECT_EQ(3, m_dlg.m_nSwitchNameCount);
  // Rows added in the dialog come back flagged both new and selected.
  EXPECT_EQ(1, row.m_bNew);
  EXPECT_EQ(1, row.m_bSelected);
}

TEST_F(DlgAddLEDsAndSwitches, ChangeAppliesOnlyTheEditedFieldsToEverySelectedRow) {
  Run([](CDialog& d) {
    Edit(d, 1, "1", "OUTPUT", "LED");
    d.UserClick(D::IDC_ADD);
    d.UserSetSelected(D::IDC_ROWS, 0, true);
    d.UserSetSelected(D::IDC_ROWS, 2, true);
    EXPECT_TRUE(d.Control(D::IDC_CHANGE).enabled);
    d.Control(D::IDC_COLORS).pos = 4;  // PURPLE
    // Change writes only the colour, and only to rows 0 and 2. Row 1 is not selected and stays
    // RED.
    d.UserClick(D::IDC_CHANGE);
    EXPECT_EQ((std::vector<std::string>{"PURPLE", "RED", "PURPLE"}), Column(d, 4));
    // Pins and types stayed each row's own.
    EXPECT_EQ((std::vector<std::string>{"2", "", "1"}), Column(d, 1));
    EXPECT_EQ((std::vector<std::string>{"Latching LED", "Toggle SW", "LED"}), Column(d, 3));
    // One Undo restores the earlier colour of both rows.
    d.UserClick(D::IDC_UNDO);
    EXPECT_EQ((std::vector<std::string>{"BLUE", "RED", "RED"}), Column(d, 4));
    d.UserClick(IDCANCEL);
  });
}

// Deleting every row leaves m_listRows empty after OK, existing objects included.
TEST_F(DlgAddLEDsAndSwitches, DeleteRemovesTheSelectedRows) {
  Run([](CDialog& d) {
    d.UserSetSelected(D::IDC_ROWS, 0, true);
    d.UserSetSelected(D::IDC_ROWS, 1, true);
    d.UserClick(D::IDC_DELETE);
    EXPECT_EQ(0, d.GetListCtrl(D::IDC_ROWS).GetItemCount());
    d.UserClick(IDOK);
  });
  EXPECT_TRUE(m_dlg.m_listRows.empty());
}

// Each case runs a fresh dialog on the fixture's devices and objects, makes one bad edit, then
// clicks OK. The message must appear and the row count must match. The original LED row must stay
// on pin 2 as a Latching LED, and no row may keep a net name.
TEST_F(DlgAddLEDsAndSwitches, RefusedAndInvalidEditsReportTheirMessage) {
  struct Case {
    const char* szWhat;
    std::function<void(CDialog&)> edit;
    std::string strMessage;
    size_t nRowsAfter;
  };
  const Case cases[] = {
      {"Add without a type", [](CDialog& d) { d.UserClick(D::IDC_ADD); }, D::kNoType, 2},
      {"Change without a type",
       [](CDialog& d) {
         d.UserSetSelected(D::IDC_ROWS, 1, true);
         d.UserSelect(D::IDC_TYPE, 0);
         d.UserClick(D::IDC_CHANGE);
       },
       D::kNoType, 2},
      // U2 has no pin 2: the LED row is refused, the input row copied to U2's pin 1.
      {"copies moved to a device without the pin",
       [](CDialog& d) {
         Edit(d, 1, "1", "INPUT", "LED");
         d.UserClick(D::IDC_ADD);
         d.UserSetSelected(D::IDC_ROWS, 2, true);
         d.UserSetSelected(D::IDC_ROWS, 0, true);
         // Entry 2 is U2. With two rows selected, Add copies them onto U2, and one message lists
         // each refused row by DUT, pin and cell.
         d.UserSelect(D::IDC_DUT, 2);
         d.UserClick(D::IDC_ADD);
       },
       std::string(D::kAddFailed) + "Invalid PinNum for U2:2:OUT\n", 4},
      // Pin 3 of U1 has only an input cell; the LED row keeps its output.
      {"change to a pin without the cell",
       [](CDialog& d) {
         Edit(d, 1, "1", "INPUT", "LED");
         d.UserClick(D::IDC_ADD);
         d.UserSetSelected(D::IDC_ROWS, 2, true);
         d.UserSetSelected(D::IDC_ROWS, 0, true);
         // Only the pin is edited, so each selected row keeps its own cell. The INPUT row moves to
         // pin 3, and the OUT row is refused.
         Pick(d, D::IDC_PIN, "3");
         d.UserClick(D::IDC_CHANGE);
       },
       std::string(D::kChangeFailed) + "Invalid Cell for U1:2:OUT\n", 3},
      // A net-names file keeps a name only up to its first blank.
      {"Add with a blank inside the net name",
       [](CDialog& d) {
         Edit(d, 1, "1", "INPUT", "LED");
         // Trimming removes the outer blanks, but the inner one still refuses the Add.
         d.UserEditText(D::IDC_NET_NAME, " bad net ");
         d.UserClick(D::IDC_ADD);
       },
       CNetNamesFile::kNetNameBlankMessage, 2},
      {"Change to a net name with a tab inside",
       [](CDialog& d) {
         d.UserSetSelected(D::IDC_ROWS, 0, true);
         // A tab counts as a blank too.
         d.UserEditText(D::IDC_NET_NAME, "bad\tnet");
         d.UserClick(D::IDC_CHANGE);
       },
       CNetNamesFile::kNetNameBlankMessage, 2},
      {"copies given a net name with a blank inside",
       [](CDialog& d) {
         Edit(d, 1, "1", "INPUT", "LED");
         d.UserClick(D::IDC_ADD);
         d.UserSetSelected(D::IDC_ROWS, 2, true);
         d.UserSetSelected(D::IDC_ROWS, 0, true);
         d.UserEditText(D::IDC_NET_NAME, "bad net");
         d.UserClick(D::IDC_ADD);
       },
       CNetNamesFile::kNetNameBlankMessage, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    D dlg;
    // The fresh dialog shares the fixture's device and object pointers, so the fixture still owns
    // them.
    dlg.m_listDevices = m_dlg.m_listDevices;
    dlg.m_apPins.assign(4, nullptr);
    dlg.m_listLeds = m_dlg.m_listLeds;
    dlg.m_listToggles = m_dlg.m_listToggles;
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      c.edit(d);
      d.UserClick(IDOK);
    });
    ui.ExpectMessageBox(c.strMessage);
    ASSERT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.nRowsAfter, dlg.m_listRows.size());
    EXPECT_EQ("Latching LED", dlg.m_listRows[0]->m_strType);
    EXPECT_EQ("2", dlg.m_listRows[0]->m_strPinNumber);
    for (const auto& row : dlg.m_listRows) EXPECT_EQ("", row->m_strNetName);
  }
}

// Clicking a column sorts by it in natural order. Clicking the same column again flips the
// direction.
TEST_F(DlgAddLEDsAndSwitches, ColumnClicksSortAscendingThenReverse) {
  Run([](CDialog& d) {
    // Three LEDs on pins 10, 3 and 1 join the LED on pin 2 and the toggle with no pin.
    for (const char* pin : {"10", "3", "1"}) {
      Edit(d, 1, pin, "INPUT", "LED");
      d.UserClick(D::IDC_ADD);
    }
    d.UserClickColumn(D::IDC_ROWS, 1);
    // Rows without a pin first, then in natural pin order.
    EXPECT_EQ((std::vector<std::string>{"", "1", "2", "3", "10"}), Column(d, 1));
    // The second click reverses the order, and the third restores ascending.
    d.UserClickColumn(D::IDC_ROWS, 1);
    EXPECT_EQ((std::vector<std::string>{"10", "3", "2", "1", ""}), Column(d, 1));
    d.UserClickColumn(D::IDC_ROWS, 1);
    EXPECT_EQ((std::vector<std::string>{"", "1", "2", "3", "10"}), Column(d, 1));
    d.UserClickColumn(D::IDC_ROWS, 0);
    EXPECT_EQ("undefined", Column(d, 0)[0]);
    d.UserClick(IDCANCEL);
  });
}

// All four cases fit one rule: the spacing rounded down to even, times half the zoom, plus 12 per
// zoom level, then snapped down to a multiple of the grid. For example, 15 at zoom 4 gives 14 * 2
// + 48 = 76.
TEST_F(DlgAddLEDsAndSwitches, PlacementStepFollowsZoomSpacingAndGrid) {
  struct Case {
    int nSpacing, nZoom, nGrid, nStep;
  };
  const Case cases[] = {
      {16, 2, 8, 40},  // 16 + 24
      {10, 2, 8, 32},  // 34 snapped down
      {16, 1, 8, 16},  // 16 / 2 + 12 = 20 snapped down
      {15, 4, 1, 76},  // odd spacing used as 14: 28 + 48
  };
  for (const Case& c : cases) {
    // The trace joins spacing and zoom into one number, so 16 at zoom 2 shows as 1602.
    SCOPED_TRACE(c.nSpacing * 100 + c.nZoom);
    EXPECT_EQ(c.nStep, BulkPlacementStep(c.nSpacing, c.nZoom, c.nGrid));
  }
}

TEST_F(DlgAddLEDsAndSwitches, OkPlacesNewRowsInColumnsAndRefusesAnOutOfRangeSetting) {
  m_dlg.m_ptPlaceStart = CPoint{101, 205};
  // Two new objects go in each column before placement moves across.
  m_dlg.m_nDevicesPerColumn = 2;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    for (int i = 0; i < 3; ++i) {
      // Entry 0 with no pin or cell adds a toggle bound to no device.
      Edit(d, 0, "", "", "Toggle SW");
      d.UserClick(D::IDC_ADD);
    }
    // 1001 is over the limit of 1000, so OK shows the range message and keeps the dialog open.
    d.UserEditText(D::IDC_HORIZ_SPACING, "1001");
    d.UserClick(IDOK);
    EXPECT_FALSE(d.IsEnded());
    d.UserEditText(D::IDC_HORIZ_SPACING, "10");
    d.UserClick(IDOK);
  });
  m_ui.ExpectMessageBox("Enter an integer between 0 and 1000.");
  ASSERT_EQ(IDOK, m_dlg.DoModal());
  m_ui.VerifyAllShown();
  ASSERT_EQ(5u, m_dlg.m_listRows.size());
  std::vector<CPoint> places;
  // Only the three new rows, indices 2 to 4, are placed. (101, 205) snaps to (96, 200). The second
  // row steps down 40 to 240. The third starts a new column 32 across at 128, which matches a
  // horizontal spacing of 10 giving 34, snapped down to 32.
  for (size_t i = 2; i < 5; ++i) places.push_back(CPoint{m_dlg.m_listRows[i]->m_nX, m_dlg.m_listRows[i]->m_nY});
  // Start snapped to the grid of 8; at zoom 2 steps of 40 down and 32 across.
  EXPECT_EQ((std::vector<CPoint>{{96, 200}, {96, 240}, {128, 200}}), places);
  // Existing objects keep their place.
  EXPECT_EQ((CPoint{24, 48}), (CPoint{m_dlg.m_listRows[0]->m_nX, m_dlg.m_listRows[0]->m_nY}));
}

}  // namespace dlg_add_le_ds_and_switches_test
}  // namespace tavrin
