#include "flash/setup/DlgFlashProgSetupStaticP4.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "flash/setup/SetupPageFixture.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace dlg_flash_prog_setup_static_p4_test {

using Page = CDlgFlashProgSetupStaticP4;
using Strings = std::vector<std::string>;

class DlgFlashProgSetupStaticP4 : public test::SetupPageFixture {
 protected:
  void SetUp() override { Open(P()); }
  Page& P() { return m_sheet.m_pageStatic; }
  CFlashSetupRecord& Record() { return m_doc.m_flashSetup; }
  CScanFlashSetupInfo& StaticRow(int n) { return **std::next(Record().m_listFlashStatics.begin(), n); }

  // A Static row already in the record, bound to its pin.
  void AddRecordRow(int nDevice, const std::string& strPin, const std::string& strCell, const std::string& strNote = "") {
    auto pRow = Row(Device(nDevice), strPin);
    pRow->m_strCell = strCell;
    pRow->m_strValue = "0";
    pRow->m_strNote = strNote;
    Record().m_listFlashStatics.push_back(std::move(pRow));
    P().RefreshStaticPage();
  }
  void Fill(const std::string& strDut, const std::string& strPin, const std::string& strCell) {
    SelectText(P(), Page::IDC_DUT, strDut);
    if (!strPin.empty()) SelectText(P(), Page::IDC_PIN, strPin);
    if (!strCell.empty()) SelectText(P(), Page::IDC_CELL, strCell);
  }
  std::string Reading(int nCombo) {
    CComboBox combo = P().GetComboBox(nCombo);
    return combo.GetCurSel() >= 0 ? combo.GetLBText(combo.GetCurSel()) : "";
  }
  Strings Pins() { return Column(P(), Page::IDC_STATIC_LIST, 1); }
  bool Enabled(int nId) { return P().GetDlgItem(nId)->IsWindowEnabled() != 0; }
};

TEST_F(DlgFlashProgSetupStaticP4, OffersOutputPinsAndKeepsTheChoiceAcrossDevices) {
  // The BYPASS-only U3 is not offered; pin 7 has no output cell, pin 8 no
  // boundary cell.
  EXPECT_EQ((Strings{"U1", "U2", "U4"}), Items(P(), Page::IDC_DUT));
  EXPECT_EQ((Strings{"1", "2", "3", "4", "5", "10"}), Items(P(), Page::IDC_PIN));
  // The first showing selects the first cell; choosing a pin prefers OUT.
  EXPECT_EQ((Strings{"IN", "OUT", "TRI"}), Items(P(), Page::IDC_CELL));
  EXPECT_EQ("IN", Reading(Page::IDC_CELL));
  SelectText(P(), Page::IDC_PIN, "3");
  EXPECT_EQ("OUT", Reading(Page::IDC_CELL));

  SelectText(P(), Page::IDC_CELL, "TRI");
  SelectText(P(), Page::IDC_DUT, "U2");
  EXPECT_EQ((Strings{"1", "3", "A1", "A2", "A10", "B1"}), Items(P(), Page::IDC_PIN));
  EXPECT_EQ("3", Reading(Page::IDC_PIN));
  EXPECT_EQ("TRI", Reading(Page::IDC_CELL));

  // A pin the other device lacks falls back to its first pin; a cell that pin
  // lacks to its first cell.
  SelectText(P(), Page::IDC_PIN, "A2");
  Device(0).m_ppPins[2].m_nOutputCell = 21;  // pin 1
  Device(0).m_ppPins[2].m_nInputCell = -1;
  Device(0).m_ppPins[2].m_nControlCell = -1;
  SelectText(P(), Page::IDC_CELL, "IN");
  SelectText(P(), Page::IDC_DUT, "U1");
  EXPECT_EQ("1", Reading(Page::IDC_PIN));
  EXPECT_EQ((Strings{"OUT"}), Items(P(), Page::IDC_CELL));
  EXPECT_EQ("OUT", Reading(Page::IDC_CELL));

  SelectText(P(), Page::IDC_DUT, "U4");
  EXPECT_TRUE(Items(P(), Page::IDC_PIN).empty());
  EXPECT_TRUE(Items(P(), Page::IDC_CELL).empty());
}

TEST_F(DlgFlashProgSetupStaticP4, AddChecksEveryCollision) {
  auto signal = Row(Device(0), "3");
  signal->m_strSignal = "A0";
  Record().m_listFlashSignals.push_back(std::move(signal));
  Record().m_listFlashBanks.push_back(Row(Device(0), "4"));
  AddRecordRow(0, "5", "OUT");
  struct {
    const char* pszDut;
    const char* pszPin;
    const char* pszCell;
    const char* pszMessage;  // null: added
  } const cases[] = {
      // A pin that carries a Signal or Bank row takes no Static row of any cell.
      {"U1", "3", "TRI", "There is already a Signal entry for DUT:U1, Pin:3."},
      {"U1", "4", "IN", "There is already a Bank entry for DUT:U1, Pin:4."},
      {"U1", "5", "OUT", "There is already a Static entry for DUT:U1, Pin:5, Cell:OUT."},
      // Another cell of the same pin is a row of its own.
      {"U1", "5", "TRI", nullptr},
      {"U2", "3", "OUT", nullptr},  // U2's pin 3, not U1's
      // A device that offers no pin gives no row, rather than one without a cell.
      {"U4", "", "", "Invalid PinNum for U4::"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pszDut) + " " + c.pszPin + " " + c.pszCell);
    const std::size_t nBefore = Record().m_listFlashStatics.size();
    Fill(c.pszDut, c.pszPin, c.pszCell);
    if (c.pszMessage) m_ui.ExpectMessageBox(c.pszMessage);
    P().UserClick(Page::IDC_ADD);
    m_ui.VerifyAllShown();
    EXPECT_EQ(nBefore + (c.pszMessage ? 0 : 1), Record().m_listFlashStatics.size());
    EXPECT_EQ(Record().m_listFlashStatics.size(), Pins().size());
  }
  // Text typed into the Value box is not read: with no item selected the row
  // takes the first, "0".
  Fill("U1", "10", "TRI");
  SelectText(P(), Page::IDC_VALUE, "1");
  P().UserEditText(Page::IDC_VALUE, "5");
  P().UserEditText(Page::IDC_NOTE, "hold reset");
  P().UserClick(Page::IDC_ADD);
  const CScanFlashSetupInfo& row = StaticRow(3);
  EXPECT_EQ("DUT1", row.m_strDevice);
  EXPECT_EQ(&Device(0), row.m_pDevice);
  EXPECT_EQ(0, row.m_nInputCell);  // pin 10 is U1's first pin
  EXPECT_EQ(1, row.m_nOutputCell);
  EXPECT_EQ(2, row.m_nControlCell);
  EXPECT_EQ(4, row.m_nCellKind);
  EXPECT_EQ('1', row.m_cSafe3State);
  EXPECT_EQ(1, row.m_nDisableValue);
  EXPECT_EQ("0", row.m_strValue);
  EXPECT_EQ((Strings{"U1", "10", "TRI", "0", "hold reset"}),
            (Strings{P().GetListCtrl(Page::IDC_STATIC_LIST).GetItemText(3, 0), Pins()[3],
                     Column(P(), Page::IDC_STATIC_LIST, 2)[3], Column(P(), Page::IDC_STATIC_LIST, 3)[3],
                     Column(P(), Page::IDC_STATIC_LIST, 4)[3]}));
}

TEST_F(DlgFlashProgSetupStaticP4, AddWithoutDevicesAsksForThem) {
  for (auto& pDevice : m_doc.m_listDevices) pDevice->m_bBypassDevice = 1;
  CDlgFlashProgrammer sheet;
  std::string strFile;
  sheet.HandToPages(m_doc, strFile);
  sheet.Begin();
  ASSERT_TRUE(sheet.SetActivePage(3));
  Page& page = sheet.m_pageStatic;
  for (int nCombo : {Page::IDC_DUT, Page::IDC_PIN, Page::IDC_CELL}) EXPECT_TRUE(Items(page, nCombo).empty());
  m_ui.ExpectMessageBox(Page::kMsgNoDevices);
  page.UserClick(Page::IDC_ADD);
  m_ui.VerifyAllShown();
  EXPECT_TRUE(Record().m_listFlashStatics.empty());
  sheet.PressCancel();
}

TEST_F(DlgFlashProgSetupStaticP4, ChangeAppliesOnlyTheChangedFieldsToEverySelectedRow) {
  Device(0).m_ppPins[1].m_nControlCell = -1;  // pin 2 cannot be tristated
  AddRecordRow(0, "1", "OUT");
  AddRecordRow(0, "2", "OUT");
  SelectText(P(), Page::IDC_PIN, "1");
  SelectRows(P(), Page::IDC_STATIC_LIST, {0, 1});
  EXPECT_FALSE(Enabled(Page::IDC_ADD));
  EXPECT_TRUE(Enabled(Page::IDC_CHANGE));

  // Only the value changed: both rows take it and keep their cells.
  SelectText(P(), Page::IDC_VALUE, "1");
  P().UserClick(Page::IDC_CHANGE);
  EXPECT_EQ("1", StaticRow(0).m_strValue);
  EXPECT_EQ("1", StaticRow(1).m_strValue);
  EXPECT_EQ("OUT", StaticRow(0).m_strCell);
  EXPECT_EQ("OUT", StaticRow(1).m_strCell);
  EXPECT_EQ((Strings{"1", "1"}), Column(P(), Page::IDC_STATIC_LIST, 3));
  EXPECT_EQ(0, P().GetListCtrl(Page::IDC_STATIC_LIST).GetSelectedCount());
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE));

  // The cell to TRI: pin 2 has no control cell, so only pin 1's row changes.
  SelectRows(P(), Page::IDC_STATIC_LIST, {0, 1});
  SelectText(P(), Page::IDC_CELL, "TRI");
  m_ui.ExpectMessageBox(std::string(Page::kMsgChangeFailed) + "Invalid Cell for U1:2:OUT\n");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("TRI", StaticRow(0).m_strCell);
  EXPECT_EQ(4, StaticRow(0).m_nCellKind);
  EXPECT_EQ("OUT", StaticRow(1).m_strCell);
  CListCtrl list = P().GetListCtrl(Page::IDC_STATIC_LIST);
  EXPECT_EQ(0u, list.GetItemState(0, LVIS_SELECTED));
  EXPECT_NE(0u, list.GetItemState(1, LVIS_SELECTED));
  EXPECT_TRUE(Enabled(Page::IDC_CHANGE));
  EXPECT_FALSE(Enabled(Page::IDC_DELETE));

  // Pin 2's row onto pin 1's TRI cell collides with pin 1's row.
  P().UserSetSelected(Page::IDC_STATIC_LIST, 1, false);
  P().UserSetSelected(Page::IDC_STATIC_LIST, 1, true);
  EXPECT_EQ("2", Reading(Page::IDC_PIN));
  Fill("U1", "1", "TRI");
  m_ui.ExpectMessageBox(std::string(Page::kMsgChangeFailed) + "There is already an entry for DUT:U1, Pin:1, Cell:TRI.");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("2", StaticRow(1).m_strPin);

  // A new device and pin: the row takes that pin's cells and its cell kind.
  P().UserSetSelected(Page::IDC_STATIC_LIST, 1, false);
  P().UserSetSelected(Page::IDC_STATIC_LIST, 1, true);
  Fill("U2", "A1", "IN");
  P().UserClick(Page::IDC_CHANGE);
  const CScanFlashSetupInfo& moved = StaticRow(1);
  EXPECT_EQ("U2", moved.m_strDut);
  EXPECT_EQ("DUT2", moved.m_strDevice);
  EXPECT_EQ(&Device(1), moved.m_pDevice);
  EXPECT_EQ("A1", moved.m_strPin);
  EXPECT_EQ(30, moved.m_nInputCell);
  EXPECT_EQ(32, moved.m_nControlCell);
  EXPECT_EQ(1, moved.m_nCellKind);
  EXPECT_EQ("1", moved.m_strValue);
}

TEST_F(DlgFlashProgSetupStaticP4, ChangeKeepsARowWhosePinIsNotOfferedWhenOnlyTheValueChanges) {
  // A file may hold the input cell of a pin the Pin combo does not offer.
  AddRecordRow(0, "1", "OUT");
  CScanFlashSetupInfo& row = StaticRow(0);
  row.m_strPin = "7";
  row.m_strCell = "IN";
  row.m_nInputCell = 60;
  P().RefreshStaticPage();
  P().UserSetSelected(Page::IDC_STATIC_LIST, 0, true);
  EXPECT_EQ("IN", Reading(Page::IDC_CELL));
  SelectText(P(), Page::IDC_VALUE, "1");
  P().UserClick(Page::IDC_CHANGE);
  EXPECT_EQ("7", row.m_strPin);
  EXPECT_EQ("IN", row.m_strCell);
  EXPECT_EQ(60, row.m_nInputCell);
  EXPECT_EQ("1", row.m_strValue);
}

TEST_F(DlgFlashProgSetupStaticP4, ColumnClicksSortTheRecordItself) {
  AddRecordRow(0, "10", "OUT", "b");
  AddRecordRow(1, "A1", "OUT", "a");
  AddRecordRow(0, "2", "OUT", "c");
  AddRecordRow(0, "1", "TRI", "d");
  SelectRows(P(), Page::IDC_STATIC_LIST, {0, 1});
  // The first click sorts up, every further click turns the order round.
  const Strings up{"1", "2", "10", "A1"};
  const Strings down{"A1", "10", "2", "1"};
  for (const Strings& expected : {up, down, up}) {
    P().UserClickColumn(Page::IDC_STATIC_LIST, 1);
    EXPECT_EQ(expected, Pins());
    EXPECT_EQ(1, P().SortColumn());
  }
  EXPECT_EQ(0, P().GetListCtrl(Page::IDC_STATIC_LIST).GetSelectedCount());
  EXPECT_TRUE(Enabled(Page::IDC_ADD));
  EXPECT_FALSE(Enabled(Page::IDC_DELETE));

  // Text columns compare bytes; equal DUTs keep their order.
  P().UserClickColumn(Page::IDC_STATIC_LIST, 0);
  EXPECT_EQ((Strings{"1", "2", "10", "A1"}), Pins());
  P().UserClickColumn(Page::IDC_STATIC_LIST, 4);
  EXPECT_EQ((Strings{"A1", "10", "2", "1"}), Pins());

  // A row added while sorted goes last.
  Fill("U1", "3", "OUT");
  P().UserClick(Page::IDC_ADD);
  EXPECT_EQ("3", Pins().back());
  EXPECT_EQ("3", StaticRow(4).m_strPin);

  // The file keeps the order shown.
  const std::string strPath = m_dir.Path() + "sorted.fls";
  m_ui.ExpectFileDialog(strPath);
  P().UserClick(Page::IDC_SAVE);
  std::string strText;
  ASSERT_TRUE(ReadWholeFile(strPath, strText, 16u << 20));
  std::size_t nAt = strText.find("<Setup Static>");
  // Pin and cell as the writer pads them.
  for (const char* pszLine : {"A1    OUT", "10    OUT", "2     OUT", "1     TRI", "3     OUT"}) {
    SCOPED_TRACE(pszLine);
    const std::size_t nNext = strText.find(pszLine, nAt);
    ASSERT_NE(std::string::npos, nNext);
    nAt = nNext;
  }
  // Showing the page again forgets the sort column.
  P().OnSetActive();
  EXPECT_EQ(-1, P().SortColumn());
}

TEST_F(DlgFlashProgSetupStaticP4, DeleteAndClearThisPageTouchOnlyStaticRows) {
  Record().m_listFlashSignals.push_back(Row(Device(0), "3"));
  Record().m_listFlashBanks.push_back(Row(Device(0), "4"));
  for (const char* pszPin : {"1", "2", "5", "10"}) AddRecordRow(0, pszPin, "OUT");
  SelectRows(P(), Page::IDC_STATIC_LIST, {0, 2});
  P().UserClick(Page::IDC_DELETE);
  EXPECT_EQ((Strings{"2", "10"}), Pins());
  ASSERT_EQ(2u, Record().m_listFlashStatics.size());
  EXPECT_EQ("10", StaticRow(1).m_strPin);
  EXPECT_FALSE(Enabled(Page::IDC_DELETE));

  Record().m_nPromMaxDataWidth = 32;
  P().UserClick(Page::IDC_CLEAR_THIS_PAGE);
  EXPECT_TRUE(Pins().empty());
  EXPECT_TRUE(Record().m_listFlashStatics.empty());
  EXPECT_EQ(1u, Record().m_listFlashSignals.size());
  EXPECT_EQ(1u, Record().m_listFlashBanks.size());
  EXPECT_EQ(32, Record().m_nPromMaxDataWidth);
}

TEST_F(DlgFlashProgSetupStaticP4, LoadTakesAnInputOnlyCellAndWordsBadSignalPins) {
  const std::string strPath = m_dir.Path() + "statics.fls";
  ASSERT_TRUE(WriteWholeFile(strPath,
                             "<Setup Signal>\nA0 U1 7\n"
                             "<Setup Static>\nU1 7 IN 1 strap\nU1 5 OUT 0\nU1 5 TRI 1\nU1 5 OUT 1\n"));
  P().UserClickColumn(Page::IDC_STATIC_LIST, 2);
  m_ui.ExpectFileDialog(strPath);
  m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [](CDlgSyntaxErrors& dlg) {
    EXPECT_EQ((Strings{"<signal> <invalid DUT, PinNum, or no OUTPUT cell> A0 U1 7",
                       "<static> <Duplicate Signal,PinNum, or PinNum-cell> U1 5 OUT 1"}),
              dlg.m_astrErrors);
    dlg.UserClick(IDOK);
  });
  P().UserClick(Page::IDC_LOAD);
  m_ui.VerifyAllShown();
  EXPECT_EQ((Strings{"7", "5", "5"}), Pins());
  EXPECT_EQ((Strings{"IN", "OUT", "TRI"}), Column(P(), Page::IDC_STATIC_LIST, 2));
  EXPECT_EQ(1, StaticRow(0).m_nCellKind);
  EXPECT_EQ(-1, P().SortColumn());
  EXPECT_EQ(" Setup File: " + strPath, P().GetDlgItemText(Page::IDC_SETUP_FILE));
}

}  // namespace dlg_flash_prog_setup_static_p4_test
}  // namespace tavrin
