/*
 * Exercises the flash setup sheet's Signal page by driving its controls as a user would and then
 * checking both the record's signal list and the page's list view. Each test starts from the
 * fixture document with the page already open and adds rows through the same combo-then-Add path.
 * Any message box, file dialog or syntax-error dialog a click should raise is registered on m_ui
 * before the click and confirmed with VerifyAllShown after it. The tests cover the pins offered,
 * rejected rows, selection-driven buttons, Change, sorting with Save, Clear This Page and Load.
 */
#include "flash/setup/DlgFlashProgSetupSignalP2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "flash/setup/SetupPageFixture.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace dlg_flash_prog_setup_signal_p2_test {

using Page = CDlgFlashProgSetupSignalP2;
using Strings = std::vector<std::string>;

// Fixture for the Signal page: it adds short accessors and an add helper over the sheet, document
// and UI stubs of SetupPageFixture.
class DlgFlashProgSetupSignalP2 : public test::SetupPageFixture {
 protected:
  // Opens the page before every test, so its combos are filled before any helper selects from
  // them.
  void SetUp() override { Open(P()); }
  Page& P() { return m_sheet.m_pageSignal; }
  CFlashSetupRecord& Record() { return m_doc.m_flashSetup; }

  // Fills the fields and presses Add; an empty active leaves the Active box alone.
  void AddSignal(const std::string& strSignal, int nDut, const std::string& strPin,
                 const std::string& strActive = "", const std::string& strNote = "") {
    // The order matters: choosing the DUT refills the Pin combo, so the pin can only be picked
    // after it.
    SelectText(P(), Page::IDC_SYSTEM, strSignal);
    P().UserSelect(Page::IDC_DUT, nDut);
    SelectText(P(), Page::IDC_PIN, strPin);
    if (!strActive.empty()) SelectText(P(), Page::IDC_ACTIVE, strActive);
    P().UserEditText(Page::IDC_NOTE, strNote);
    P().UserClick(Page::IDC_ADD);
  }
  // Column 0 of the list view holds the system signal name.
  Strings Signals() { return Column(P(), Page::IDC_SIGNAL_LIST, 0); }
  // Walks n nodes from the front of the signal list and dereferences the stored pointer; n must be
  // below the list size.
  const CScanFlashSetupInfo& SignalRow(int n) { return **std::next(Record().m_listFlashSignals.begin(), n); }
  // IsWindowEnabled returns a BOOL, so any nonzero value counts as enabled.
  bool Enabled(int nId) { return P().GetDlgItem(nId)->IsWindowEnabled() != 0; }
};

TEST_F(DlgFlashProgSetupSignalP2, OffersOutputPinsInNaturalOrder) {
  const Strings astrSystem = Items(P(), Page::IDC_SYSTEM);
  // ASSERT rather than EXPECT, because the slices below index up to 65 and the last item. The
  // positions follow from natural order: A0 to A31 fill 0 to 31, ALE is 32, CE0 to CE31 fill 33 to
  // 64, and D0 is 65.
  ASSERT_EQ(161u, astrSystem.size());
  EXPECT_EQ("A0", ComboSelection(P().GetComboBox(Page::IDC_SYSTEM)));
  EXPECT_EQ((Strings{"A31", "ALE", "CE0"}), Strings(astrSystem.begin() + 31, astrSystem.begin() + 34));
  EXPECT_EQ((Strings{"CE31", "D0"}), Strings(astrSystem.begin() + 64, astrSystem.begin() + 66));
  EXPECT_EQ("WE31", astrSystem.back());
  // The BYPASS-only U3 is not offered.
  EXPECT_EQ((Strings{"U1", "U2", "U4"}), Items(P(), Page::IDC_DUT));
  // DUT indexes are positions in the DUT combo, so 0, 1 and 2 are U1, U2 and U4.
  struct {
    int nDut;
    Strings astrPins;
  } const cases[] = {
      {0, {"1", "2", "3", "4", "5", "10"}},         // all numeric; no input-only or cell-less pin
      {1, {"1", "3", "A1", "A2", "A10", "B1"}},  // text before the digits, then the number
      {2, {}},                                     // input pins only
  };
  for (const auto& c : cases) {
    // Labels any failure with the DUT index being checked.
    SCOPED_TRACE(c.nDut);
    P().UserSelect(Page::IDC_DUT, c.nDut);
    EXPECT_EQ(c.astrPins, Items(P(), Page::IDC_PIN));
  }
  // Another DUT keeps the pin number it also offers, else takes its first pin.
  P().UserSelect(Page::IDC_DUT, 0);
  // Pin 3 is in both U1's and U2's lists, so it survives the switch; B1 is only on U2, so going
  // back to U1 falls to its first pin, 1.
  SelectText(P(), Page::IDC_PIN, "3");
  P().UserSelect(Page::IDC_DUT, 1);
  EXPECT_EQ("3", ComboSelection(P().GetComboBox(Page::IDC_PIN)));
  SelectText(P(), Page::IDC_PIN, "B1");
  P().UserSelect(Page::IDC_DUT, 0);
  EXPECT_EQ("1", ComboSelection(P().GetComboBox(Page::IDC_PIN)));
}

TEST_F(DlgFlashProgSetupSignalP2, AddBindsTheRowToItsPin) {
  // DUT index 1 is U2; the row is given active level 1 and a note.
  AddSignal("CE0", 1, "A2", "1", "chip select");
  // An address line has no active level, whatever the Active box held.
  SelectText(P(), Page::IDC_ACTIVE, "1");
  // AddSignal leaves the Active box untouched because no level is given, so the stale 1 set just
  // above is what an address row must ignore.
  AddSignal("A3", 0, "10");
  EXPECT_FALSE(Enabled(Page::IDC_ACTIVE));
  ASSERT_EQ(2u, Record().m_listFlashSignals.size());
  const CScanFlashSetupInfo& ce = SignalRow(0);
  // The row keeps both the device name, DUT2, and the DUT name, U2, as separate fields.
  EXPECT_EQ("DUT2", ce.m_strDevice);
  // Pointer identity: the row must point at the fixture's own device object, not at a copy.
  EXPECT_EQ(&Device(1), ce.m_pDevice);
  EXPECT_EQ("U2", ce.m_strDut);
  EXPECT_EQ(20, ce.m_nInputCell);  // A2 is U2's third pin
  EXPECT_EQ(21, ce.m_nOutputCell);
  EXPECT_EQ(22, ce.m_nControlCell);
  EXPECT_EQ('X', ce.m_cSafeIn);
  EXPECT_EQ('0', ce.m_cSafeOut);
  EXPECT_EQ('1', ce.m_cSafe3State);
  EXPECT_EQ(1, ce.m_nDisableValue);
  EXPECT_EQ("OUT", ce.m_strCell);
  EXPECT_EQ(2, ce.m_nCellKind);
  EXPECT_EQ("1", ce.m_strActive);
  EXPECT_EQ("chip select", ce.m_strNote);
  EXPECT_EQ("", SignalRow(1).m_strActive);
  EXPECT_EQ(1, SignalRow(1).m_nOutputCell);
  const Strings astrItem0{"CE0", "U2", "A2", "1", "chip select"};
  const Strings astrItem1{"A3", "U1", "10", "", ""};
  // Both expected rows hold five texts in column order: system, DUT, pin, active, note. The int
  // index is cast because the vectors take size_t.
  for (int n = 0; n < Page::kColumns; ++n) {
    EXPECT_EQ(astrItem0[static_cast<std::size_t>(n)], P().GetListCtrl(Page::IDC_SIGNAL_LIST).GetItemText(0, n));
    EXPECT_EQ(astrItem1[static_cast<std::size_t>(n)], P().GetListCtrl(Page::IDC_SIGNAL_LIST).GetItemText(1, n));
  }
}

TEST_F(DlgFlashProgSetupSignalP2, AddRefusesCollidingRows) {
  struct {
    const char* pszCase;
    int bAle;
    // Each case describes at most one existing row on U1 pin 1, either from pszFirst or from
    // pszOther, and then one attempted add.
    const char* pszFirst;   // a Signal row already on U1 pin 1, or null
    const char* pszOther;   // "bank" or "static": such a row on U1 pin 1
    const char* pszSignal;  // the row added, on U1 pin 1 unless pszPin says otherwise
    const char* pszPin;
    int nDut;
    const char* pszMessage;  // null: accepted
  } const cases[] = {
      {"same signal on another device", 0, "A0", nullptr, "A0", "A1", 1, "There is already an entry for Signal: A0"},
      {"address and data on one pin", 0, "A2", nullptr, "D2", "1", 0,
       "There is already a Signal entry for DUT:U1, Pin:1."},
      {"multiplexed, address first", 1, "A2", nullptr, "D2", "1", 0, nullptr},
      {"multiplexed, data first", 1, "D2", nullptr, "A2", "1", 0, nullptr},
      {"ALE never shares", 1, "ALE", nullptr, "D2", "1", 0, "There is already a Signal entry for DUT:U1, Pin:1."},
      {"pin of a Bank row", 0, nullptr, "bank", "A0", "1", 0, "There is already a Bank entry for DUT:U1, Pin:1."},
      {"pin of a Static row", 0, nullptr, "static", "A0", "1", 0, "There is already a Static entry for DUT:U1, Pin:1."},
      {"device offering no pin", 0, nullptr, nullptr, "A0", nullptr, 2,
       "DUT:U4 has no Pin with an OUTPUT cell to carry a Signal."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    // Empties the record so rows from the previous case cannot collide with this one.
    Record().FreeRows();
    Record().m_bAleRequired = c.bAle;
    // The page is refreshed after the ALE flag is set, so Add sees the flag for this case.
    P().RefreshSignalPage();
    if (c.pszFirst) AddSignal(c.pszFirst, 0, "1", "0");
    if (c.pszOther) {
      // Both lists have the same type, so the ternary can bind one reference to whichever list the
      // case names.
      auto& rows = std::string(c.pszOther) == "bank" ? Record().m_listFlashBanks : Record().m_listFlashStatics;
      rows.push_back(Row(Device(0), "1"));
    }
    const std::size_t nBefore = Record().m_listFlashSignals.size();
    // A null message means the add must succeed silently; otherwise the box must appear during the
    // click.
    if (c.pszMessage) m_ui.ExpectMessageBox(c.pszMessage);
    if (c.pszPin) {
      AddSignal(c.pszSignal, c.nDut, c.pszPin, "0");
    } else {
      SelectText(P(), Page::IDC_SYSTEM, c.pszSignal);
      P().UserSelect(Page::IDC_DUT, c.nDut);
      P().UserClick(Page::IDC_ADD);
    }
    m_ui.VerifyAllShown();
    // A refused add leaves the count unchanged; an accepted one adds exactly one row.
    EXPECT_EQ(nBefore + (c.pszMessage ? 0 : 1), Record().m_listFlashSignals.size());
    EXPECT_EQ(Record().m_listFlashSignals.size(), Signals().size());
  }
}

TEST_F(DlgFlashProgSetupSignalP2, AddWithoutDevicesAsksForThem) {
  // Marking every device as bypass leaves no DUT to offer, so this test builds its own sheet from
  // the altered document instead of using the fixture's open page.
  for (auto& pDevice : m_doc.m_listDevices) pDevice->m_bBypassDevice = 1;
  CDlgFlashProgrammer sheet;
  std::string strFile;
  sheet.HandToPages(m_doc, strFile);
  sheet.Begin();
  // Page index 1 is the Signal page within this sheet.
  ASSERT_TRUE(sheet.SetActivePage(1));
  Page& page = sheet.m_pageSignal;
  EXPECT_TRUE(Items(page, Page::IDC_DUT).empty());
  EXPECT_TRUE(Items(page, Page::IDC_PIN).empty());
  m_ui.ExpectMessageBox(Page::kMsgNoDevices);
  page.UserClick(Page::IDC_ADD);
  m_ui.VerifyAllShown();
  EXPECT_TRUE(Record().m_listFlashSignals.empty());
  sheet.PressCancel();
}

TEST_F(DlgFlashProgSetupSignalP2, SelectionDrivesTheButtonsAndTheFields) {
  AddSignal("A0", 0, "2", "", "low");
  AddSignal("OE0", 1, "B1", "1", "read");
  // With nothing selected there is no row to change.
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE));
  P().UserSetSelected(Page::IDC_SIGNAL_LIST, 1, true);
  EXPECT_TRUE(Enabled(Page::IDC_ADD) && Enabled(Page::IDC_CHANGE) && Enabled(Page::IDC_DELETE));
  EXPECT_EQ("OE0", ComboReading(P().GetComboBox(Page::IDC_SYSTEM)));
  EXPECT_EQ("U2", ComboReading(P().GetComboBox(Page::IDC_DUT)));
  EXPECT_EQ("B1", ComboSelection(P().GetComboBox(Page::IDC_PIN)));
  EXPECT_EQ("1", ComboSelection(P().GetComboBox(Page::IDC_ACTIVE)));
  EXPECT_TRUE(Enabled(Page::IDC_ACTIVE));
  EXPECT_EQ("read", P().GetDlgItemText(Page::IDC_NOTE));
  // Once two rows are selected, Add turns off while Change and Delete stay on.
  P().UserSetSelected(Page::IDC_SIGNAL_LIST, 0, true);
  EXPECT_FALSE(Enabled(Page::IDC_ADD));
  EXPECT_TRUE(Enabled(Page::IDC_CHANGE) && Enabled(Page::IDC_DELETE));
  // Row 0 alone is left selected, so the fields reload from it: A0 has no active level, so Active
  // is disabled and empty.
  P().UserSetSelected(Page::IDC_SIGNAL_LIST, 1, false);
  EXPECT_EQ("A0", ComboReading(P().GetComboBox(Page::IDC_SYSTEM)));
  EXPECT_FALSE(Enabled(Page::IDC_ACTIVE));
  EXPECT_EQ("", ComboSelection(P().GetComboBox(Page::IDC_ACTIVE)));
  P().UserSetSelected(Page::IDC_SIGNAL_LIST, 0, false);
  EXPECT_TRUE(Enabled(Page::IDC_ADD));
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE) || Enabled(Page::IDC_DELETE));
}

TEST_F(DlgFlashProgSetupSignalP2, ChangeAppliesOnlyTheAlteredFieldsToEverySelectedRow) {
  AddSignal("A0", 0, "1", "", "a");
  AddSignal("CE0", 0, "2", "0", "b");
  AddSignal("D0", 1, "A1", "", "c");
  // Only the note is edited, so only column 4 of the two selected rows should change, and D0 keeps
  // "c".
  SelectRows(P(), Page::IDC_SIGNAL_LIST, {0, 1});
  P().UserEditText(Page::IDC_NOTE, "bus");
  P().UserClick(Page::IDC_CHANGE);
  EXPECT_EQ((Strings{"bus", "bus", "c"}), Column(P(), Page::IDC_SIGNAL_LIST, 4));
  EXPECT_EQ((Strings{"A0", "CE0", "D0"}), Signals());
  EXPECT_EQ("1", SignalRow(0).m_strPin);
  // Rows with different active levels, empty and 0, each keep their own, because Active was not
  // altered.
  EXPECT_EQ("", SignalRow(0).m_strActive);
  EXPECT_EQ("0", SignalRow(1).m_strActive);
  EXPECT_EQ(11, SignalRow(1).m_nOutputCell);
  // A fully successful Change clears the selection, which turns Change and Delete off.
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE) || Enabled(Page::IDC_DELETE));
  EXPECT_EQ(0, P().GetListCtrl(Page::IDC_SIGNAL_LIST).GetSelectedCount());

  // A new DUT and pin bring the new pin's cells.
  P().UserSetSelected(Page::IDC_SIGNAL_LIST, 0, true);
  P().UserSelect(Page::IDC_DUT, 1);
  // DUT index 1 is U2; moving to pin B1 replaces the device, pin and cells of row 0.
  SelectText(P(), Page::IDC_PIN, "B1");
  P().UserClick(Page::IDC_CHANGE);
  EXPECT_EQ("DUT2", SignalRow(0).m_strDevice);
  EXPECT_EQ(&Device(1), SignalRow(0).m_pDevice);
  EXPECT_EQ("B1", SignalRow(0).m_strPin);
  EXPECT_EQ(11, SignalRow(0).m_nOutputCell);
  EXPECT_EQ("U2", Column(P(), Page::IDC_SIGNAL_LIST, 1)[0]);
}

TEST_F(DlgFlashProgSetupSignalP2, ChangeReportsTheRowsItCannotChange) {
  AddSignal("A0", 0, "1");
  AddSignal("A1", 0, "2");
  AddSignal("A2", 0, "3");
  // A Static row on U2 pin A1, used by the last step of this test.
  Record().m_listFlashStatics.push_back(Row(Device(1), "A1"));
  // Both rows would become A5: the first does, the second collides with it.
  SelectRows(P(), Page::IDC_SIGNAL_LIST, {0, 1});
  SelectText(P(), Page::IDC_SYSTEM, "A5");
  m_ui.ExpectMessageBox(
      "The following selected lines could not be changed because of invalid fields:\n"
      "There is already an entry for Signal:A5.");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ((Strings{"A5", "A1", "A2"}), Signals());
  // The refused row stays selected, so Change stays enabled for a retry while Delete is off.
  EXPECT_TRUE(Enabled(Page::IDC_CHANGE));
  EXPECT_FALSE(Enabled(Page::IDC_DELETE));

  // Fields showing A2 on pin 3; U2 offers a pin 3 but no pin 2, so only the A2
  // row can move there.
  P().UserSetSelected(Page::IDC_SIGNAL_LIST, 1, false);
  // Selects the A2 row (pin 3) and the A1 row (pin 2). U2 has pin 3 but no pin 2, so only one move
  // succeeds; the message names U2, U1 and pin 2.
  SelectRows(P(), Page::IDC_SIGNAL_LIST, {2, 1});
  P().UserSelect(Page::IDC_DUT, 1);
  m_ui.ExpectMessageBox(
      "The following selected lines could not be changed because of invalid fields:\n"
      "Invalid PinNum for U2:U1:2\n");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("U1", SignalRow(1).m_strDut);
  EXPECT_EQ("U2", SignalRow(2).m_strDut);
  EXPECT_EQ(51, SignalRow(2).m_nOutputCell);

  // The pin of a Static row.
  P().UserSetSelected(Page::IDC_SIGNAL_LIST, 1, false);
  // Row 1 stayed selected after its failure, so it is deselected first and row 0 alone is moved
  // onto the pin held by the Static row.
  P().UserSetSelected(Page::IDC_SIGNAL_LIST, 0, true);
  P().UserSelect(Page::IDC_DUT, 1);
  SelectText(P(), Page::IDC_PIN, "A1");
  m_ui.ExpectMessageBox(
      "The following selected lines could not be changed because of invalid fields:\n"
      "There is already a Static entry for DUT:U2, Pin:A1, Cell:OUT.");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("1", SignalRow(0).m_strPin);
}

TEST_F(DlgFlashProgSetupSignalP2, ColumnClicksSortTheRowsThatSaveWrites) {
  AddSignal("D10", 0, "10");
  AddSignal("A2", 0, "2");
  AddSignal("A10", 0, "1");
  // Pin is column 2 and sorts numerically, so 10 comes after 2, not between 1 and 2 as plain text
  // order would put it.
  P().UserClickColumn(Page::IDC_SIGNAL_LIST, 2);
  EXPECT_EQ((Strings{"1", "2", "10"}), Column(P(), Page::IDC_SIGNAL_LIST, 2));
  P().UserClickColumn(Page::IDC_SIGNAL_LIST, 2);
  EXPECT_EQ((Strings{"10", "2", "1"}), Column(P(), Page::IDC_SIGNAL_LIST, 2));
  // Added while descending: placed in that order.
  AddSignal("D3", 0, "3");
  EXPECT_EQ((Strings{"10", "3", "2", "1"}), Column(P(), Page::IDC_SIGNAL_LIST, 2));
  P().UserClickColumn(Page::IDC_SIGNAL_LIST, 2);
  EXPECT_EQ((Strings{"1", "2", "3", "10"}), Column(P(), Page::IDC_SIGNAL_LIST, 2));
  // System sorts by the text before the number, then the number.
  P().UserClickColumn(Page::IDC_SIGNAL_LIST, 0);
  EXPECT_EQ((Strings{"A2", "A10", "D3", "D10"}), Signals());

  const std::string strPath = m_dir.Path() + "sorted.fls";
  m_ui.ExpectFileDialog(strPath);
  // Save writes the signal rows in the order the list shows, to the path the stubbed file dialog
  // returns.
  P().UserClick(Page::IDC_SAVE);
  m_ui.VerifyAllShown();
  std::string strText;
  // The read is capped at 16u << 20 bytes, which is 16 MiB.
  ASSERT_TRUE(ReadWholeFile(strPath, strText, 16u << 20));
  // The two leading spaces and the trailing space keep a search for A2 from matching inside A20 or
  // a longer token.
  const auto at = [&strText](const char* psz) { return strText.find(std::string("  ") + psz + " "); };
  EXPECT_LT(at("A2"), at("A10"));
  EXPECT_LT(at("A10"), at("D3"));
  EXPECT_LT(at("D3"), at("D10"));
  // If D10 were missing, npos would make the EXPECT_LT above pass anyway, so its presence is
  // checked separately.
  EXPECT_NE(std::string::npos, at("D10"));
}

TEST_F(DlgFlashProgSetupSignalP2, RequiredBoxesAndClearThisPage) {
  AddSignal("A0", 0, "1");
  Record().m_listFlashBanks.push_back(Row(Device(0), "2"));
  // ALE starts unchecked and CE checked, so each click flips one flag: ALE to 1 and CE to 0.
  P().UserClick(Page::IDC_ALE_REQUIRED);
  P().UserClick(Page::IDC_CE_REQUIRED);
  EXPECT_EQ(1, Record().m_bAleRequired);
  EXPECT_EQ(0, Record().m_bCeRequired);
  EXPECT_EQ(0u, P().IsDlgButtonChecked(Page::IDC_CE_REQUIRED));
  // Clearing empties only the signal rows and resets the flags, CE back to 1 and ALE back to 0;
  // the Bank row added above must survive.
  P().UserClick(Page::IDC_CLEAR_THIS_PAGE);
  EXPECT_TRUE(Record().m_listFlashSignals.empty());
  EXPECT_TRUE(Signals().empty());
  EXPECT_EQ(1u, Record().m_listFlashBanks.size());
  EXPECT_EQ(1, Record().m_bCeRequired);
  EXPECT_EQ(0, Record().m_bAleRequired);
  EXPECT_EQ(1u, P().IsDlgButtonChecked(Page::IDC_CE_REQUIRED));
  EXPECT_EQ(0u, P().IsDlgButtonChecked(Page::IDC_ALE_REQUIRED));
}

TEST_F(DlgFlashProgSetupSignalP2, LoadNamesTheDutOfABadPinAndForgetsTheSort) {
  const std::string strPath = m_dir.Path() + "pins.fls";
  ASSERT_TRUE(WriteWholeFile(
      strPath, "<Setup Signal>\nA0 U1 1\nA1 U1 7\nA2 U9 1\n<Setup ALE Required Flag>\nALE_REQUIRED\n"));
  // A sort is set before loading so the test can show that Load resets it to -1.
  P().UserClickColumn(Page::IDC_SIGNAL_LIST, 0);
  m_ui.ExpectFileDialog(strPath);
  // A bad pin is reported with the whole line, while an unknown DUT is reported with only its
  // name.
  m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [](CDlgSyntaxErrors& dlg) {
    EXPECT_EQ((Strings{"<signal> <invalid DUT, PinNum, or no OUTPUT cell> A1 U1 7", "<signal> <invalid DUT> U9"}),
              dlg.m_astrErrors);
    dlg.UserClick(IDOK);
  });
  P().UserClick(Page::IDC_LOAD);
  m_ui.VerifyAllShown();
  EXPECT_EQ((Strings{"A0"}), Signals());
  EXPECT_EQ(1u, P().IsDlgButtonChecked(Page::IDC_ALE_REQUIRED));
  EXPECT_EQ(-1, P().m_nSortColumn);
  EXPECT_EQ(" Setup File: " + strPath, P().GetDlgItemText(Page::IDC_SETUP_FILE));
  // A cancelled Load changes nothing, not even the sort.
  P().UserClickColumn(Page::IDC_SIGNAL_LIST, 1);
  // An empty path stands for a cancelled dialog, so the column-1 sort and the loaded rows stay as
  // they were.
  m_ui.ExpectFileDialog("");
  P().UserClick(Page::IDC_LOAD);
  EXPECT_EQ(1, P().m_nSortColumn);
  EXPECT_EQ((Strings{"A0"}), Signals());
}

}  // namespace dlg_flash_prog_setup_signal_p2_test
}  // namespace tavrin
