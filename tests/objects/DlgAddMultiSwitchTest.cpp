/*
 * Drives CDlgAddMultiSwitch, a dialog that builds a list of switch rows, each binding a device's
 * pin and cell to an active level, from one set of editing fields and a rows list. Tests offer a
 * chain with a bypass device and two devices both called U1, script the user through CScriptedUi,
 * and after DoModal read m_listRows along with the name, label, hover text and colour. Rows are
 * keyed by device name, not by the DUT name shown, so the two U1 devices stay apart in duplicate
 * checks, copies and selections. With rows selected, Add copies them and Change rewrites them.
 * Both apply only the fields the user changed and list the refused rows in one message.
 */
#include "objects/dialogs/DlgAddMultiSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "platform/Keys.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace dlg_add_multi_switch_test {

using test::CScriptedUi;
using test::MakeDevice;
using D = CDlgAddMultiSwitch;

// DUT entries: 1 U1 (DUT1), 2 U3 (DUT3), 3 U1 again (DUT4); the bypass device
// DUT2 is not offered. Pin 2 of U1 and U3 has no control cell, U1's pin 3 no
// cell at all.
std::list<std::unique_ptr<CScanObj>> Chain() {
  // Pin 3 has no cell, so U1's pin list shows 1, 2 and 10 in natural order.
  std::list<std::unique_ptr<CScanObj>> chain;
  chain.push_back(MakeDevice("DUT1", "U1", {{"10", 5, 6, 7}, {"2", 3, 4, -1}, {"3", -1, -1, -1}, {"1", 0, 1, 2}}));
  // The bypass device takes no DUT entry, so entry 2 is U3 and entry 3 is DUT4.
  chain.push_back(MakeDevice("DUT2", "BYP", {}, true));
  chain.push_back(MakeDevice("DUT3", "U3", {{"1", 10, 11, 12}, {"2", 13, 14, -1}}));
  // DUT4 is a second U1 with only pin 1. Its cells, 20 to 22, tell it apart from DUT1's in the
  // results.
  chain.push_back(MakeDevice("DUT4", "U1", {{"1", 20, 21, 22}}));
  return chain;
}

std::vector<std::string> Entries(CDialog& d, int id) {
  std::vector<std::string> entries;
  CComboBox list = d.GetComboBox(id);
  for (int i = 0; i < list.GetCount(); ++i) entries.push_back(list.GetLBText(i));
  return entries;
}

// The marker keeps "nothing chosen" apart from a chosen entry.
std::string Selected(CDialog& d, int id) {
  CComboBox list = d.GetComboBox(id);
  return list.GetCurSel() < 0 ? std::string("<none>") : list.GetLBText(list.GetCurSel());
}

// The rows list as shown, one "DUT pin cell active" line per row.
std::vector<std::string> Lines(CDialog& d) {
  std::vector<std::string> lines;
  CListCtrl rows = d.GetListCtrl(D::IDC_ROWS);
  for (int i = 0; i < rows.GetItemCount(); ++i)
    lines.push_back(rows.GetItemText(i, 0) + " " + rows.GetItemText(i, 1) + " " + rows.GetItemText(i, 2) + " " +
                    rows.GetItemText(i, 3));
  return lines;
}

// Selects by exact text through the user path. A missing entry fails the test instead of selecting
// nothing.
void Choose(CDialog& d, int id, const std::string& strText) {
  const int n = d.GetComboBox(id).FindStringExact(-1, strText);
  ASSERT_GE(n, 0) << strText;
  d.UserSelect(id, n);
}

// Composes a row in the editing fields and adds it.
void AddRow(CDialog& d, int nDut, const std::string& strPin, const std::string& strCell, const std::string& strActive) {
  // The fields are set DUT first, then pin, then cell, because choosing a DUT refills the pin list
  // and choosing a pin refills the cell list.
  d.UserSelect(D::IDC_DUT, nDut);
  Choose(d, D::IDC_PIN, strPin);
  Choose(d, D::IDC_CELL, strCell);
  Choose(d, D::IDC_ACTIVE, strActive);
  d.UserClick(D::IDC_ADD);
}

void SelectRows(CDialog& d, std::initializer_list<int> rows) {
  // Selecting -1 clears the selection first, so only the given rows end up selected, in the given
  // order.
  d.UserSelect(D::IDC_ROWS, -1);
  for (int n : rows) d.UserSetSelected(D::IDC_ROWS, n, true);
}

bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != 0; }

// Three rows: U1 1 INPUT 1, U1 2 OUTPUT 0, U3 1 TRISTATE 1.
void AddThreeRows(CDialog& d) {
  AddRow(d, 1, "1", "INPUT", "1");
  AddRow(d, 1, "2", "OUTPUT", "0");
  AddRow(d, 2, "1", "TRISTATE", "1");
}

// Runs the dialog in Add mode with the script, then OK.
std::vector<CMultiSwitchRow> RunAdd(const std::function<void(CDialog&)>& script, CScriptedUi& ui) {
  auto chain = Chain();
  // The script runs when the dialog is shown, and OK follows it, so m_listRows holds the rows in
  // their final shown order.
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    script(d);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  EXPECT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  // The rows are returned by value, so they outlive the dialog and the chain.
  return dlg.m_listRows;
}

// Opens empty in Add mode and adds rows, rejecting a pin and cell already in use and keeping
// same-named devices apart by their device name.
TEST(DlgAddMultiSwitch, OpensEmptyAndAddsRowsBoundByTheDevicesKey) {
  CScriptedUi ui;
  auto chain = Chain();
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    EXPECT_EQ("Add Multi Switch", d.Title());
    EXPECT_EQ((std::vector<std::string>{"", "U1", "U3", "U1"}), Entries(d, D::IDC_DUT));
    EXPECT_EQ((std::vector<std::string>{"0", "1"}), Entries(d, D::IDC_ACTIVE));
    // Active starts at 1. Add stays disabled until a DUT is chosen.
    EXPECT_EQ("1", Selected(d, D::IDC_ACTIVE));
    EXPECT_FALSE(Enabled(d, D::IDC_ADD));
    EXPECT_FALSE(Enabled(d, D::IDC_CHANGE));
    EXPECT_FALSE(Enabled(d, D::IDC_DELETE));
    d.UserSelect(D::IDC_DUT, 1);
    EXPECT_TRUE(Enabled(d, D::IDC_ADD));
    // Natural order; the pin without a cell is not offered.
    EXPECT_EQ((std::vector<std::string>{"1", "2", "10"}), Entries(d, D::IDC_PIN));
    EXPECT_EQ((std::vector<std::string>{"INPUT", "OUTPUT", "TRISTATE"}), Entries(d, D::IDC_CELL));
    // Pin 2 also offers OUTPUT, so the cell chosen here is kept across the pin change.
    Choose(d, D::IDC_CELL, "OUTPUT");
    // The remembered cell survives a pin change where the new pin offers it.
    Choose(d, D::IDC_PIN, "2");
    EXPECT_EQ("OUTPUT", Selected(d, D::IDC_CELL));
    // Pin 1 has OUTPUT as well, so the first row added is U1 1 OUTPUT 1.
    Choose(d, D::IDC_PIN, "1");
    d.UserClick(D::IDC_ADD);
    AddRow(d, 1, "1", "INPUT", "0");
    // The same pin with the same cell again is refused.
    ui.ExpectMessageBox("Pin 1, INPUT is already used.");
    AddRow(d, 1, "1", "INPUT", "1");
    // Another device of the same name is another device.
    AddRow(d, 3, "1", "INPUT", "1");
    // Both devices show as U1; the third row belongs to DUT4.
    EXPECT_EQ((std::vector<std::string>{"U1 1 OUTPUT 1", "U1 1 INPUT 0", "U1 1 INPUT 1"}), Lines(d));
    d.UserEditText(D::IDC_LABEL, "RESET");
    d.UserEditText(D::IDC_HOVER_TEXT, "Holds the board in reset");
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.OfferDevices(chain);
  // The name is the count plus one: 6 gives MULTI_7.
  dlg.m_nMultiCount = 6;
  ASSERT_EQ(IDOK, dlg.DoModal());
  ui.VerifyAllShown();
  EXPECT_EQ("MULTI_7", dlg.m_strName);
  EXPECT_EQ("RESET", dlg.m_strLabel);
  EXPECT_EQ("Holds the board in reset", dlg.m_strHoverText);
  // The test never sets a colour, and Add mode returns 4.
  EXPECT_EQ(4, dlg.m_nColor);
  ASSERT_EQ(3u, dlg.m_listRows.size());
  const CMultiSwitchRow& first = dlg.m_listRows[0];
  EXPECT_EQ("DUT1", first.m_strDeviceName);
  EXPECT_EQ("U1", first.m_strDutName);
  EXPECT_EQ("N1", first.m_strPinName);
  EXPECT_EQ("1", first.m_strPinNumber);
  // OUTPUT comes back as kind 2, together with all three of pin 1's cells.
  EXPECT_EQ(2, first.m_nCellKind);
  EXPECT_EQ(0, first.m_nInputCell);
  EXPECT_EQ(1, first.m_nOutputCell);
  EXPECT_EQ(2, first.m_nControlCell);
  EXPECT_EQ(1, first.m_nActive);
  EXPECT_EQ(0, dlg.m_listRows[1].m_nActive);
  EXPECT_EQ("DUT4", dlg.m_listRows[2].m_strDeviceName);
  EXPECT_EQ(20, dlg.m_listRows[2].m_nInputCell);
  // The help click is logged under the dialog's help id.
  EXPECT_NE(ui.Log().end(), std::find(ui.Log().begin(), ui.Log().end(), "help 0x21C13"));
}

// With rows 0 and 1 selected, Add copies both rows to the end, changing only the edited field. It
// refuses copies that would be duplicates or that name a pin or cell the target device lacks.
TEST(DlgAddMultiSwitch, AddWithTwoRowsSelectedCopiesThemWithTheChangedFields) {
  struct Case {
    const char* szWhat;
    std::function<void(CDialog&)> edit;
    std::vector<std::string> added;
    const char* szMessage;  // empty: none
  };
  const Case cases[] = {
      {"DUT changed to a device with both pins", [](CDialog& d) { d.UserSelect(D::IDC_DUT, 2); },
       {"U3 1 INPUT 1", "U3 2 OUTPUT 0"}, ""},
      {"only Active changed: both already used", [](CDialog& d) { Choose(d, D::IDC_ACTIVE, "0"); }, {},
       "The following selected lines could not be added because of invalid fields:\n"
       "DUT U1, Pin 1, Cell INPUT is already used.\n"
       "DUT U1, Pin 2, Cell OUTPUT is already used.\n"},
      {"DUT changed to a device without pin 10", [](CDialog& d) { d.UserSelect(D::IDC_DUT, 3); },
       {"U1 1 INPUT 1"},
       "The following selected lines could not be added because of invalid fields:\n"
       "Invalid PinNum for U1:2:OUTPUT\n"},
      {"cell changed to one pin 2 lacks", [](CDialog& d) { Choose(d, D::IDC_CELL, "TRISTATE"); },
       {"U1 1 TRISTATE 1"},
       "The following selected lines could not be added because of invalid fields:\n"
       "Invalid Cell for U1:2:OUTPUT\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    RunAdd(
        [&](CDialog& d) {
          AddThreeRows(d);
          SelectRows(d, {0, 1});
          EXPECT_TRUE(Enabled(d, D::IDC_CHANGE));
          c.edit(d);
          // Registered before the Add that raises it.
          if (*c.szMessage) ui.ExpectMessageBox(c.szMessage);
          d.UserClick(D::IDC_ADD);
          std::vector<std::string> expected{"U1 1 INPUT 1", "U1 2 OUTPUT 0", "U3 1 TRISTATE 1"};
          expected.insert(expected.end(), c.added.begin(), c.added.end());
          EXPECT_EQ(expected, Lines(d));
          // Add clears the selection, which disables Change and Delete.
          EXPECT_EQ(0, d.GetListCtrl(D::IDC_ROWS).GetSelectedCount());
          EXPECT_FALSE(Enabled(d, D::IDC_CHANGE));
          EXPECT_FALSE(Enabled(d, D::IDC_DELETE));
        },
        ui);
  }
}

TEST(DlgAddMultiSwitch, ChangeRewritesTheSelectedRowsOrListsWhyNot) {
  // The head uses the singular "line", since each case here refuses at most one row.
  const char* const kHead = "The following selected line could not be changed because of invalid fields:\n";
  struct Case {
    const char* szWhat;
    std::vector<int> rows;  // selected in this order; the first one fills the fields
    std::function<void(CDialog&)> edit;
    std::vector<std::string> lines;
    std::string strMessage;  // empty: none
  };
  const Case cases[] = {
      {"active level", {0}, [](CDialog& d) { Choose(d, D::IDC_ACTIVE, "0"); },
       {"U1 1 INPUT 0", "U1 2 OUTPUT 0", "U3 1 TRISTATE 1"}, ""},
      {"pin and cell", {1}, [](CDialog& d) { Choose(d, D::IDC_PIN, "10"); Choose(d, D::IDC_CELL, "TRISTATE"); },
       {"U1 1 INPUT 1", "U1 10 TRISTATE 0", "U3 1 TRISTATE 1"}, ""},
      // Only the pin changed; the fields show row 0's INPUT, so the cell field
      // stays, and U3's pin 2 has no control cell for row 2.
      {"pin lacking a row's cell", {0, 2}, [](CDialog& d) { Choose(d, D::IDC_PIN, "2"); },
       {"U1 2 INPUT 1", "U1 2 OUTPUT 0", "U3 1 TRISTATE 1"}, std::string(kHead) + "Invalid Cell for U3:1:TRISTATE\n"},
      // Only the device changed, to the second U1, which has pin 1 but no pin 2.
      {"device lacking a row's pin", {0, 1}, [](CDialog& d) { d.UserSelect(D::IDC_DUT, 3); },
       {"U1 1 INPUT 1", "U1 2 OUTPUT 0", "U3 1 TRISTATE 1"}, std::string(kHead) + "Invalid PinNum for U1:2:OUTPUT\n"},
      {"same as another row", {1}, [](CDialog& d) { Choose(d, D::IDC_PIN, "1"); Choose(d, D::IDC_CELL, "INPUT"); },
       {"U1 1 INPUT 1", "U1 2 OUTPUT 0", "U3 1 TRISTATE 1"}, std::string(kHead) + "Duplicate Switch for U1:2:OUTPUT\n"},
      {"empty DUT", {0}, [](CDialog& d) { d.UserSelect(D::IDC_DUT, 0); },
       {"U1 1 INPUT 1", "U1 2 OUTPUT 0", "U3 1 TRISTATE 1"}, "You must select a DUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CScriptedUi ui;
    RunAdd(
        [&](CDialog& d) {
          AddThreeRows(d);
          // Clears the selection Add left before selecting this case's rows in order.
          d.UserSelect(D::IDC_ROWS, -1);
          for (int n : c.rows) d.UserSetSelected(D::IDC_ROWS, n, true);
          c.edit(d);
          if (!c.strMessage.empty()) ui.ExpectMessageBox(c.strMessage);
          d.UserClick(D::IDC_CHANGE);
          EXPECT_EQ(c.lines, Lines(d));
          // Change stays enabled after a refusal, so the user can retry.
          EXPECT_EQ(!c.strMessage.empty(), Enabled(d, D::IDC_CHANGE));
        },
        ui);
  }
}

// Change with only the device edited rebinds the row to that device's own pin: DUT4's input cell
// 20, not DUT1's 0.
TEST(DlgAddMultiSwitch, ChangeToAnotherDeviceTakesThatDevicesCells) {
  CScriptedUi ui;
  const auto rows = RunAdd(
      [](CDialog& d) {
        AddRow(d, 1, "1", "INPUT", "1");
        SelectRows(d, {0});
        // Entry 3 is the second device called U1.
        d.UserSelect(D::IDC_DUT, 3);
        d.UserClick(D::IDC_CHANGE);
      },
      ui);
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ("DUT4", rows[0].m_strDeviceName);
  EXPECT_EQ(20, rows[0].m_nInputCell);
  EXPECT_EQ(1, rows[0].m_nCellKind);
}

// Selecting a single row loads its device, pin, cell and active level into the fields and enables
// Change and Delete. Clearing the selection disables Change.
TEST(DlgAddMultiSwitch, SelectingOneRowLoadsItIntoTheFields) {
  CScriptedUi ui;
  RunAdd(
      [](CDialog& d) {
        AddRow(d, 3, "1", "TRISTATE", "0");
        AddRow(d, 1, "2", "INPUT", "1");
        SelectRows(d, {0});
        // The key picks the second U1.
        EXPECT_EQ(3, d.GetComboBox(D::IDC_DUT).GetCurSel());
        EXPECT_EQ("1", Selected(d, D::IDC_PIN));
        EXPECT_EQ("TRISTATE", Selected(d, D::IDC_CELL));
        EXPECT_EQ("0", Selected(d, D::IDC_ACTIVE));
        EXPECT_TRUE(Enabled(d, D::IDC_CHANGE));
        EXPECT_TRUE(Enabled(d, D::IDC_DELETE));
        SelectRows(d, {1});
        EXPECT_EQ(1, d.GetComboBox(D::IDC_DUT).GetCurSel());
        EXPECT_EQ("2", Selected(d, D::IDC_PIN));
        // The cell list is refilled for the loaded pin. U1's pin 2 has no control cell.
        EXPECT_EQ((std::vector<std::string>{"INPUT", "OUTPUT"}), Entries(d, D::IDC_CELL));
        EXPECT_EQ("INPUT", Selected(d, D::IDC_CELL));
        d.UserSelect(D::IDC_ROWS, -1);
        EXPECT_FALSE(Enabled(d, D::IDC_CHANGE));
      },
      ui);
}

TEST(DlgAddMultiSwitch, DeleteRemovesEverySelectedRow) {
  CScriptedUi ui;
  const auto rows = RunAdd(
      [](CDialog& d) {
        AddThreeRows(d);
        AddRow(d, 1, "10", "OUTPUT", "1");
        SelectRows(d, {0, 2});
        d.UserClick(D::IDC_DELETE);
        EXPECT_EQ((std::vector<std::string>{"U1 2 OUTPUT 0", "U1 10 OUTPUT 1"}), Lines(d));
        // Add stays enabled because the fields still hold the last row entered.
        EXPECT_TRUE(Enabled(d, D::IDC_ADD));
        EXPECT_FALSE(Enabled(d, D::IDC_DELETE));
        SelectRows(d, {1});
        // An arrow key removes nothing. VK_DELETE then removes U1 10, leaving one row.
        d.UserKeyDown(D::IDC_ROWS, VK_DOWN);
        EXPECT_EQ(2u, Lines(d).size());
        d.UserKeyDown(D::IDC_ROWS, VK_DELETE);
        EXPECT_EQ((std::vector<std::string>{"U1 2 OUTPUT 0"}), Lines(d));
      },
      ui);
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ("2", rows[0].m_strPinNumber);
}

TEST(DlgAddMultiSwitch, ColumnClicksSortAndThenReverseTheRows) {
  CScriptedUi ui;
  const auto rows = RunAdd(
      [](CDialog& d) {
        AddRow(d, 2, "1", "INPUT", "1");
        AddRow(d, 1, "10", "OUTPUT", "0");
        AddRow(d, 1, "2", "INPUT", "1");
        SelectRows(d, {1});
        // Rows sort by DUT, U1 before U3, and rows with an equal DUT keep their earlier order: U1
        // 10 was added before U1 2.
        d.UserClickColumn(D::IDC_ROWS, 0);
        // Sorting deselects every row.
        EXPECT_EQ(0, d.GetListCtrl(D::IDC_ROWS).GetSelectedCount());
        EXPECT_FALSE(Enabled(d, D::IDC_CHANGE));
        EXPECT_EQ((std::vector<std::string>{"U1 10 OUTPUT 0", "U1 2 INPUT 1", "U3 1 INPUT 1"}), Lines(d));
        // A second click on the same column reverses the whole list, so tied rows swap too. A
        // third click restores it.
        d.UserClickColumn(D::IDC_ROWS, 0);
        EXPECT_EQ((std::vector<std::string>{"U3 1 INPUT 1", "U1 2 INPUT 1", "U1 10 OUTPUT 0"}), Lines(d));
        d.UserClickColumn(D::IDC_ROWS, 0);
        EXPECT_EQ((std::vector<std::string>{"U1 10 OUTPUT 0", "U1 2 INPUT 1", "U3 1 INPUT 1"}), Lines(d));
        // Pin numbers by prefix and end number: 2 before 10.
        d.UserClickColumn(D::IDC_ROWS, 1);
        EXPECT_EQ((std::vector<std::string>{"U3 1 INPUT 1", "U1 2 INPUT 1", "U1 10 OUTPUT 0"}), Lines(d));
        // A new row joins the sorted order.
        AddRow(d, 1, "1", "TRISTATE", "0");
        // The new row goes after the row with the same pin, U3 1, and before pin 2.
        EXPECT_EQ((std::vector<std::string>{"U3 1 INPUT 1", "U1 1 TRISTATE 0", "U1 2 INPUT 1", "U1 10 OUTPUT 0"}),
                  Lines(d));
        // Sorting by active level puts the 0 rows first, and each group keeps its pin order.
        d.UserClickColumn(D::IDC_ROWS, 3);
        EXPECT_EQ((std::vector<std::string>{"U1 1 TRISTATE 0", "U1 10 OUTPUT 0", "U3 1 INPUT 1", "U1 2 INPUT 1"}),
                  Lines(d));
      },
      ui);
  // The order shown is the order returned.
  ASSERT_EQ(4u, rows.size());
  EXPECT_EQ("1", rows[0].m_strPinNumber);
  EXPECT_EQ("2", rows[3].m_strPinNumber);
}

// Modify mode shows the stored label, hover text and rows. OK returns the edited label and the
// emptied row list. Cancel leaves the label as stored. The name and colour are unchanged either
// way.
TEST(DlgAddMultiSwitch, ModifyShowsTheSwitchsRowsAndCancelKeepsThem) {
  for (int nAnswer : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(nAnswer);
    auto chain = Chain();
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("FAN", d.GetDlgItemText(D::IDC_LABEL));
      EXPECT_EQ("Fan on", d.GetDlgItemText(D::IDC_HOVER_TEXT));
      EXPECT_EQ((std::vector<std::string>{"U3 2 INPUT 0"}), Lines(d));
      SelectRows(d, {0});
      d.UserClick(D::IDC_DELETE);
      d.UserEditText(D::IDC_LABEL, "GONE");
      d.UserClick(nAnswer);
    });
    D dlg;
    dlg.OfferDevices(chain);
    dlg.m_bModify = 1;
    dlg.m_strName = "MULTI_3";
    dlg.m_strLabel = "FAN";
    dlg.m_strHoverText = "Fan on";
    dlg.m_nColor = 6;
    // The row is bound by key DUT3 to U3's pin 2 and its input cell 13.
    CMultiSwitchRow row;
    row.m_strDeviceName = "DUT3";
    row.m_strDutName = "U3";
    row.m_strPinName = "N2";
    row.m_strPinNumber = "2";
    row.m_nCellKind = 1;
    row.m_nInputCell = 13;
    dlg.m_listRows.push_back(row);
    // DoModal returns the button the script clicked.
    EXPECT_EQ(nAnswer, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ("MULTI_3", dlg.m_strName);
    EXPECT_EQ(6, dlg.m_nColor);
    // The edit fields are taken only by OK; the opener reads nothing after Cancel.
    EXPECT_EQ(nAnswer == IDOK ? "GONE" : "FAN", dlg.m_strLabel);
    if (nAnswer == IDOK) {
      EXPECT_TRUE(dlg.m_listRows.empty());
    }
  }
}

}  // namespace dlg_add_multi_switch_test
}  // namespace tavrin
