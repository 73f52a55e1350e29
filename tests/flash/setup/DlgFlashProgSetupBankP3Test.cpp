#include "flash/setup/DlgFlashProgSetupBankP3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/setup/FlashSetupFile.h"
#include "flash/setup/SetupPageFixture.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace dlg_flash_prog_setup_bank_p3_test {

using Page = CDlgFlashProgSetupBankP3;
using Strings = std::vector<std::string>;

constexpr const char* kMsgChangeFailed =
    "The following selected lines could not be changed because of invalid fields:\n";

class DlgFlashProgSetupBankP3 : public test::SetupPageFixture {
 protected:
  void SetUp() override { Open(P()); }
  Page& P() { return m_sheet.m_pageBank; }
  CFlashSetupRecord& Record() { return m_doc.m_flashSetup; }

  void AddBank(int nDut, const std::string& strPin, const std::string& strStart, const std::string& strEnd,
               const std::string& strValue = "1", const std::string& strNote = "") {
    P().UserSelect(Page::IDC_DUT, nDut);
    SelectText(P(), Page::IDC_PIN, strPin);
    SelectText(P(), Page::IDC_VALUE, strValue);
    P().UserEditText(Page::IDC_START, strStart);
    P().UserEditText(Page::IDC_END, strEnd);
    P().UserEditText(Page::IDC_NOTE, strNote);
    P().UserClick(Page::IDC_ADD);
  }
  Strings ListColumn(int n) { return Column(P(), Page::IDC_BANK_LIST, n); }
  const CScanFlashSetupInfo& BankRow(int n) { return **std::next(Record().m_listFlashBanks.begin(), n); }
  bool Enabled(int nId) { return P().GetDlgItem(nId)->IsWindowEnabled() != 0; }
  void ClickColumn(int n) { P().UserClickColumn(Page::IDC_BANK_LIST, n); }
};

TEST_F(DlgFlashProgSetupBankP3, AddChecksTheAddressRange) {
  constexpr const char* kBad = "All Addresses must be a\nHex number from 0x0 to 0xFFFFFFFF";
  struct {
    const char* pszStart;
    const char* pszEnd;
    const char* pszMessage;  // null: accepted
  } const cases[] = {
      {"0x", "10", nullptr},                       // the prefix alone is 0
      {"", "10", nullptr},                         // so is an empty start
      {"FFFFFFFE", "FFFFFFFF", nullptr},           // compared unsigned
      {"0", "0xffffffff", nullptr},                // eight digits, prefix and lower case
      {"012345678", "FFFFFFFF", kBad},             // nine digits, even with a leading 0
      {" 10", "20", kBad},                         // a leading blank
      {"G", "Z", kBad},                            // the start fails first; one message only
      {"10", "1G", kBad},
      {"0x20", "20", Page::kMsgEndNotAfterStart},  // equal
      {"30", "20", Page::kMsgEndNotAfterStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pszStart) + " " + c.pszEnd);
    Record().FreeRows();
    P().RefreshBankPage();
    if (c.pszMessage) m_ui.ExpectMessageBox(c.pszMessage);
    AddBank(0, "1", c.pszStart, c.pszEnd);
    m_ui.VerifyAllShown();
    ASSERT_EQ(c.pszMessage ? 0u : 1u, Record().m_listFlashBanks.size());
    if (!c.pszMessage) {
      EXPECT_EQ(c.pszStart, BankRow(0).m_strStartAddress);
    }
  }
}

TEST_F(DlgFlashProgSetupBankP3, AddBindsTheRowAndRefusesATakenPin) {
  AddBank(1, "A10", "0x1a00", "0x1fff", "0", "upper half");
  ASSERT_EQ(1u, Record().m_listFlashBanks.size());
  const CScanFlashSetupInfo& row = BankRow(0);
  EXPECT_EQ("DUT2", row.m_strDevice);
  EXPECT_EQ(&Device(1), row.m_pDevice);
  EXPECT_EQ(1, row.m_nOutputCell);
  EXPECT_EQ(2, row.m_nControlCell);
  EXPECT_EQ(1, row.m_nDisableValue);
  EXPECT_EQ("OUT", row.m_strCell);
  EXPECT_EQ(2, row.m_nCellKind);
  EXPECT_EQ("0", row.m_strValue);
  EXPECT_EQ("0x1a00", row.m_strStartAddress);
  EXPECT_EQ("", row.m_strSignal);
  // Upper case on the list only.
  EXPECT_EQ((Strings{"0X1A00"}), ListColumn(2));

  Record().m_listFlashSignals.push_back(Row(Device(0), "2"));
  Record().m_listFlashStatics.push_back(Row(Device(0), "3"));
  struct {
    int nDut;
    const char* pszPin;
    const char* pszMessage;
  } const cases[] = {
      {1, "A10", "There is already a Bank entry for DUT:U2, Pin:A10."},  // whatever the range
      {0, "2", "There is already a Signal entry for DUT:U1, Pin:2."},
      {0, "3", "There is already a Static entry for DUT:U1, Pin:3."},
      {2, nullptr, "DUT:U4 has no Pin with an OUTPUT cell to drive a Bank select."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nDut);
    m_ui.ExpectMessageBox(c.pszMessage);
    if (c.pszPin) {
      AddBank(c.nDut, c.pszPin, "0", "10");
    } else {
      P().UserSelect(Page::IDC_DUT, c.nDut);
      P().UserClick(Page::IDC_ADD);
    }
    m_ui.VerifyAllShown();
    EXPECT_EQ(1u, Record().m_listFlashBanks.size());
  }
  // Another pin with an overlapping range is fine.
  AddBank(1, "A2", "0x1000", "0x1fff");
  EXPECT_EQ(2u, Record().m_listFlashBanks.size());
}

TEST_F(DlgFlashProgSetupBankP3, ColumnClicksSortThenReverse) {
  AddBank(0, "1", "10", "100", "1", "b");
  AddBank(0, "2", "F", "20", "0", "a");
  AddBank(0, "3", "0x100", "0x200", "1", "c");
  // Addresses list highest first; the same column again turns the order round.
  ClickColumn(2);
  EXPECT_EQ((Strings{"0x100", "10", "F"}), ListColumn(2));
  ClickColumn(2);
  EXPECT_EQ((Strings{"F", "10", "0x100"}), ListColumn(2));
  ClickColumn(3);
  EXPECT_EQ((Strings{"0x200", "100", "20"}), ListColumn(3));
  ClickColumn(3);
  EXPECT_EQ((Strings{"20", "100", "0x200"}), ListColumn(3));
  // Value, End, Value: the End click forgot the Value order, so Value sorts again.
  ClickColumn(4);
  EXPECT_EQ((Strings{"0", "1", "1"}), ListColumn(4));
  ClickColumn(3);
  ClickColumn(4);
  EXPECT_EQ((Strings{"0", "1", "1"}), ListColumn(4));
  EXPECT_EQ((Strings{"2", "3", "1"}), ListColumn(1));  // stable: pin 3 kept before pin 1
  // The record follows the list, so Save writes the rows in the order shown.
  EXPECT_EQ("2", BankRow(0).m_strPin);

  // A selection is dropped by a click.
  P().UserSetSelected(Page::IDC_BANK_LIST, 0, true);
  ClickColumn(5);
  EXPECT_EQ((Strings{"a", "b", "c"}), ListColumn(5));
  EXPECT_EQ(0, P().GetListCtrl(Page::IDC_BANK_LIST).GetSelectedCount());
  EXPECT_TRUE(Enabled(Page::IDC_ADD));
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE));

  // Activation forgets the sort: the first click sorts again instead of reversing.
  ClickColumn(1);
  EXPECT_EQ((Strings{"1", "2", "3"}), ListColumn(1));
  ASSERT_TRUE(m_sheet.SetActivePage(0));
  ASSERT_TRUE(m_sheet.SetActivePage(2));
  ClickColumn(1);
  EXPECT_EQ((Strings{"1", "2", "3"}), ListColumn(1));
}

TEST_F(DlgFlashProgSetupBankP3, ChangeAppliesTheAlteredFieldsToEachSelectedRow) {
  AddBank(0, "1", "0", "100", "1", "a");
  AddBank(0, "2", "0", "200", "1", "b");
  AddBank(1, "B1", "0", "300", "1", "c");
  // Only Value: both rows take it and keep the rest.
  SelectRows(P(), Page::IDC_BANK_LIST, {0, 1});
  SelectText(P(), Page::IDC_VALUE, "0");
  P().UserClick(Page::IDC_CHANGE);
  EXPECT_EQ((Strings{"0", "0", "1"}), ListColumn(4));
  EXPECT_EQ((Strings{"100", "200", "300"}), ListColumn(3));
  EXPECT_EQ((Strings{"a", "b", "c"}), ListColumn(5));
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE) || Enabled(Page::IDC_DELETE));

  // Only Start: each row keeps its own End. The fields show row 0, so the
  // check is against its End.
  SelectRows(P(), Page::IDC_BANK_LIST, {0, 1});
  P().UserEditText(Page::IDC_START, "0x80");
  P().UserClick(Page::IDC_CHANGE);
  EXPECT_EQ((Strings{"0x80", "0x80", "0"}), ListColumn(2));
  EXPECT_EQ((Strings{"100", "200", "300"}), ListColumn(3));

  // The fields' range is checked before anything changes.
  SelectRows(P(), Page::IDC_BANK_LIST, {0, 1});
  P().UserEditText(Page::IDC_END, "0x80");
  m_ui.ExpectMessageBox(Page::kMsgEndNotAfterStart);
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ((Strings{"100", "200", "300"}), ListColumn(3));
}

TEST_F(DlgFlashProgSetupBankP3, ChangeReportsTheRowsItCannotChange) {
  AddBank(0, "3", "0", "100");
  AddBank(0, "2", "0", "300");
  AddBank(1, "B1", "0", "200");
  // Fields on row 0 (pin 3); U2 offers a pin 3 but no pin 2.
  SelectRows(P(), Page::IDC_BANK_LIST, {0, 1});
  P().UserSelect(Page::IDC_DUT, 1);
  ASSERT_EQ("3", ComboSelection(P().GetComboBox(Page::IDC_PIN)));
  m_ui.ExpectMessageBox(std::string(kMsgChangeFailed) + "Invalid PinNum for U2:2:0\n");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("DUT2", BankRow(0).m_strDevice);
  EXPECT_EQ(51, BankRow(0).m_nOutputCell);
  EXPECT_EQ("DUT1", BankRow(1).m_strDevice);
  EXPECT_TRUE(Enabled(Page::IDC_CHANGE));

  // A new start past one row's own end would leave that row a range the
  // setup file refuses, so that row keeps its values.
  P().UserSetSelected(Page::IDC_BANK_LIST, 1, false);
  SelectRows(P(), Page::IDC_BANK_LIST, {1, 0});
  P().UserEditText(Page::IDC_START, "0x150");
  m_ui.ExpectMessageBox(std::string(kMsgChangeFailed) + "Invalid Addresses for U2:3:0\n");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ((Strings{"0", "0x150", "0"}), ListColumn(2));

  // Moving onto a pin that other rows hold.
  Record().m_listFlashSignals.push_back(Row(Device(1), "B1"));
  P().UserSetSelected(Page::IDC_BANK_LIST, 0, false);
  P().UserSetSelected(Page::IDC_BANK_LIST, 1, true);
  SelectText(P(), Page::IDC_DUT, "U2");
  SelectText(P(), Page::IDC_PIN, "B1");
  m_ui.ExpectMessageBox(std::string(kMsgChangeFailed) +
                        "There is already an entry for DUT:U2, Pin:B1."
                        "There is already a Signal entry for DUT:U2, Pin:B1, Cell:OUT.");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("2", BankRow(1).m_strPin);
}

TEST_F(DlgFlashProgSetupBankP3, DeleteAndClearThisPageKeepTheOtherTables) {
  AddBank(0, "1", "0", "10");
  AddBank(0, "2", "0", "10");
  AddBank(0, "3", "0", "10");
  AddBank(0, "4", "0", "10");
  SelectRows(P(), Page::IDC_BANK_LIST, {0, 1, 3});
  P().UserClick(Page::IDC_DELETE);
  EXPECT_EQ((Strings{"3"}), ListColumn(1));
  ASSERT_EQ(1u, Record().m_listFlashBanks.size());
  EXPECT_EQ("3", BankRow(0).m_strPin);
  EXPECT_TRUE(Enabled(Page::IDC_ADD));

  Record().m_listFlashSignals.push_back(Row(Device(0), "5"));
  Record().m_bTurboProgram = 1;
  P().UserClick(Page::IDC_CLEAR_THIS_PAGE);
  EXPECT_TRUE(Record().m_listFlashBanks.empty());
  EXPECT_TRUE(ListColumn(0).empty());
  EXPECT_EQ(1u, Record().m_listFlashSignals.size());
  EXPECT_EQ(1, Record().m_bTurboProgram);
}

TEST_F(DlgFlashProgSetupBankP3, SaveWritesAddressesAsTypedAndLoadRefreshesThePage) {
  AddBank(0, "1", "0x1a00", "0x1aff", "1", "page one");
  const std::string strPath = m_dir.Path() + "banks.fls";
  m_ui.ExpectFileDialog(strPath, [](CFileDialog& dlg) { EXPECT_EQ("Save Flash Program Setup File", dlg.m_strTitle); });
  P().UserClick(Page::IDC_SAVE);
  m_ui.VerifyAllShown();
  EXPECT_EQ(" Setup File: " + strPath, P().GetDlgItemText(Page::IDC_SETUP_FILE));
  std::string strText;
  ASSERT_TRUE(ReadWholeFile(strPath, strText, 16u << 20));
  EXPECT_NE(std::string::npos, strText.find("0x1a00")) << strText;

  P().UserClick(Page::IDC_CLEAR_ALL_PAGES);
  EXPECT_TRUE(ListColumn(0).empty());
  ClickColumn(0);
  m_ui.ExpectFileDialog(strPath);
  P().UserClick(Page::IDC_LOAD);
  m_ui.VerifyAllShown();
  // Read back normalised, and the sort forgotten.
  EXPECT_EQ((Strings{"1A00"}), ListColumn(2));
  EXPECT_EQ(-1, P().m_nSortColumn);
  ASSERT_EQ(1u, Record().m_listFlashBanks.size());
  EXPECT_EQ(21, BankRow(0).m_nOutputCell);  // pin 1 is U1's third

  // A cancelled Load keeps everything, the sort state too.
  ClickColumn(0);
  m_ui.ExpectFileDialog("");
  P().UserClick(Page::IDC_LOAD);
  EXPECT_EQ(0, P().m_nSortColumn);
  EXPECT_EQ(1u, Record().m_listFlashBanks.size());
}

}  // namespace dlg_flash_prog_setup_bank_p3_test
}  // namespace tavrin
