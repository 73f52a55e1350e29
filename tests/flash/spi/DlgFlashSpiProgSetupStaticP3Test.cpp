/*
 * Tests the Static page of the SPI flash programmer sheet by driving its combo boxes, list and
 * buttons through the scripted user interface as a user would. The fixture builds two hand-made
 * devices, trims U1's pins 5 and 6 to one direction each, hands the document to a sheet, begins it
 * and moves to the Static page. Each test then works on that open sheet, and the destructor
 * cancels it if the test has not. Rows() reads the document's static rows and Lines() reads the
 * list control, so comparing them checks that adds, changes, sorts and deletes keep both in the
 * same order.
 */
#include "flash/spi/DlgFlashSpiProgSetupStaticP3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/spi/DlgFlashSpiProgrammer.h"
#include "flash/spi/SpiFlashEngine.h"
#include "support/HandMadeChain.h"
#include "support/QuietViewHost.h"
#include "support/ScriptedUi.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace dlg_flash_spi_prog_setup_static_p3_test {

using Page = CDlgFlashSpiProgSetupStaticP3;

// The sheet on its Static page over U1 and U2 (pins 1 to 4 with all three
// cells; on U1 pin 5 is input-only and pin 6 output-only), with no device
// list file, so each reading of it is reported.
class DlgFlashSpiProgSetupStaticP3 : public ::testing::Test {
 protected:
  DlgFlashSpiProgSetupStaticP3() : m_doc(TEST_DATA_DIR "/"), m_view(m_doc, m_viewHost) {
    m_doc.m_strWorkDir = m_dir.Path();
    test::AddHandMadeDevices(m_doc, 2, {}, 6);
    CScanObj& u1 = *m_doc.m_listDevices.front();
    // Pin index 4 is pin 5: with no output or control cell it is input-only, so it drops out of
    // the pin list the page offers.
    u1.m_ppPins[4].m_nOutputCell = u1.m_ppPins[4].m_nControlCell = -1;
    // Pin index 5 is pin 6: with no input or control cell only its output cell is left, which
    // gives a single entry in the cell list.
    u1.m_ppPins[5].m_nInputCell = u1.m_ppPins[5].m_nControlCell = -1;
    // Pin 3's disable value and safe output, which a row added on that pin must carry over.
    u1.m_ppPins[2].m_nDisval = 1;
    u1.m_ppPins[2].m_chOutputSafe = 'X';
    // The sheet gets the document, the engine's SPI part and the setup file name before Begin, the
    // order each sheet here uses.
    m_sheet.HandToPages(m_doc, m_view.GetSpiFlashEngine().m_spiDevice, m_view.m_strSpiSetupFile);
    // Two boxes are scripted before Begin and two before the switch to the Static page, answering
    // the reports about the missing device list file.
    m_ui.ExpectMessageBox("", IDOK, true).ExpectMessageBox("", IDOK, true);
    m_sheet.Begin();
    m_ui.ExpectMessageBox("", IDOK, true).ExpectMessageBox("", IDOK, true);
    EXPECT_TRUE(m_sheet.SetActivePage(1));
    m_ui.VerifyAllShown();
  }
  ~DlgFlashSpiProgSetupStaticP3() override {
    // Tests that cancel the fixture's sheet themselves leave nothing for the destructor to do.
    if (!m_sheet.IsEnded()) m_sheet.PressCancel();
  }
  Page& P() { return m_sheet.m_pageStatic; }
  // Fills the editors as a user picks them, then presses Add.
  void Add(int nDut, const std::string& strPin, const std::string& strCell, const std::string& strValue = "1") {
    P().UserSelect(Page::IDC_DUT, nDut);
    Pick(Page::IDC_PIN, strPin);
    Pick(Page::IDC_CELL, strCell);
    Pick(Page::IDC_VALUE, strValue);
    P().UserClick(Page::IDC_ADD);
  }
  void Pick(int nList, const std::string& strText) {
    const int n = P().GetComboBox(nList).FindStringExact(-1, strText);
    // On failure ASSERT ends only Pick, naming the text; the caller goes on with its next field.
    ASSERT_GE(n, 0) << strText;
    P().UserSelect(nList, n);
  }
  void SelectLines(const std::vector<int>& anLines) {
    // Every line gets an explicit selected or cleared state, so an empty vector deselects all
    // lines.
    for (int i = 0; i < P().GetListCtrl(Page::IDC_STATIC_LIST).GetItemCount(); ++i) {
      const bool bSelect = std::find(anLines.begin(), anLines.end(), i) != anLines.end();
      P().UserSetSelected(Page::IDC_STATIC_LIST, i, bSelect);
    }
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> astr;
    for (const auto& pRow : m_doc.m_spiSetup.m_listSpiStatics)
      astr.push_back(pRow->m_strDut + ":" + pRow->m_strPin + ":" + pRow->m_strCell + "=" + pRow->m_strValue);
    return astr;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> astr;
    CListCtrl list = P().GetListCtrl(Page::IDC_STATIC_LIST);
    for (int i = 0; i < list.GetItemCount(); ++i)
      astr.push_back(list.GetItemText(i, 0) + ":" + list.GetItemText(i, 1) + ":" + list.GetItemText(i, 2) + "=" +
                     list.GetItemText(i, 3));
    return astr;
  }
  bool Enabled(int nId) { return P().Control(nId).enabled; }

  // Members are built in declaration order: the view takes the document and view host declared
  // above it, and at teardown the sheet goes first and the scripted UI last.
  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  test::CQuietViewHost m_viewHost;
  CZelvorDoc m_doc;
  CZelvorView m_view;
  CDlgFlashSpiProgrammer m_sheet;
};

TEST_F(DlgFlashSpiProgSetupStaticP3, OffersDrivePinsAndTheirCellsWithOutFirst) {
  // Six pins less the input-only pin 5 leave five entries.
  CComboBox pins = P().GetComboBox(Page::IDC_PIN);
  ASSERT_EQ(5, pins.GetCount());
  EXPECT_EQ(-1, pins.FindStringExact(-1, "5"));
  Pick(Page::IDC_PIN, "2");
  CComboBox cells = P().GetComboBox(Page::IDC_CELL);
  ASSERT_EQ(3, cells.GetCount());
  // IN is listed first, yet the cell chosen when pin 2 is picked is OUT.
  EXPECT_EQ("IN", cells.GetLBText(0));
  EXPECT_EQ("OUT", cells.GetLBText(cells.GetCurSel()));
  Pick(Page::IDC_PIN, "6");
  EXPECT_EQ(1, cells.GetCount());
  // Another device keeps the chosen pin and cell where it has them.
  Pick(Page::IDC_PIN, "3");
  Pick(Page::IDC_CELL, "TRI");
  // U2 (item 1) has pin 3 with all three cells, so both choices survive the switch.
  P().UserSelect(Page::IDC_DUT, 1);
  EXPECT_EQ("3", pins.GetLBText(pins.GetCurSel()));
  EXPECT_EQ("TRI", cells.GetLBText(cells.GetCurSel()));
}

TEST_F(DlgFlashSpiProgSetupStaticP3, AddStoresTheRowWithItsPinsCellsAndRefusesDuplicates) {
  // The same pin may hold several static rows as long as their cells differ.
  Add(0, "3", "OUT");
  Add(0, "3", "TRI", "0");
  ASSERT_EQ((std::vector<std::string>{"U1:3:OUT=1", "U1:3:TRI=0"}), Rows());
  EXPECT_EQ(Rows(), Lines());
  const CScanFlashSetupInfo& row = *m_doc.m_spiSetup.m_listSpiStatics.back();
  // m_strDevice holds the DUT name, while the row's m_strDut shown in Rows() holds the device name
  // U1.
  EXPECT_EQ("DUT1", row.m_strDevice);
  EXPECT_EQ(m_doc.m_listDevices.front().get(), row.m_pDevice);
  EXPECT_EQ(4, row.m_nCellKind);
  EXPECT_EQ(8, row.m_nControlCell);
  EXPECT_EQ(1, row.m_nDisableValue);
  EXPECT_EQ('X', row.m_cSafeOut);

  struct {
    const char* pszPin;
    const char* pszCell;
    const char* pszMessage;
  } const refused[] = {
      {"3", "OUT", "There is already a Static entry for DUT:U1, Pin:3, Cell:OUT."},
      {"1", "IN", "There is already a Signal entry for DUT:U1, Pin:1."},
  };
  // A Signal row on U1 pin 1, put straight into the document, makes any static row on that pin
  // refused whatever its cell.
  auto pSignal = std::make_unique<CScanFlashSetupInfo>();
  pSignal->m_strSignal = "SI";
  pSignal->m_strDevice = "DUT1";
  pSignal->m_strPin = "1";
  m_doc.m_spiSetup.m_listSpiSignals.push_back(std::move(pSignal));
  for (const auto& r : refused) {
    SCOPED_TRACE(r.pszMessage);
    m_ui.ExpectMessageBox(r.pszMessage);
    Add(0, r.pszPin, r.pszCell);
    m_ui.VerifyAllShown();
    EXPECT_EQ(2u, Rows().size());
  }
}

TEST_F(DlgFlashSpiProgSetupStaticP3, AddWithoutDevicesSaysSo) {
  // With the devices cleared, a second sheet is opened straight on the Static page through
  // m_nStartPage.
  m_doc.m_listDevices.clear();
  CDlgFlashSpiProgrammer sheet;
  sheet.HandToPages(m_doc, m_view.GetSpiFlashEngine().m_spiDevice, m_view.m_strSpiSetupFile);
  m_ui.ExpectMessageBox("", IDOK, true).ExpectMessageBox("", IDOK, true);
  sheet.m_nStartPage = 1;
  sheet.Begin();
  m_ui.ExpectMessageBox("You must add devices before Setup.");
  sheet.m_pageStatic.UserClick(Page::IDC_ADD);
  m_ui.VerifyAllShown();
  EXPECT_TRUE(m_doc.m_spiSetup.m_listSpiStatics.empty());
  sheet.PressCancel();
}

TEST_F(DlgFlashSpiProgSetupStaticP3, SelectionDrivesTheButtonsAndTheEditors) {
  Add(0, "2", "IN", "0");
  Add(1, "4", "TRI", "1");
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE));
  // One selected line loads its DUT, cell and value into the editors; value "0" is item 0 of the
  // value list.
  SelectLines({0});
  EXPECT_TRUE(Enabled(Page::IDC_ADD) && Enabled(Page::IDC_CHANGE) && Enabled(Page::IDC_DELETE));
  EXPECT_EQ(0, P().GetComboBox(Page::IDC_DUT).GetCurSel());
  EXPECT_EQ("IN", P().GetComboBox(Page::IDC_CELL).GetLBText(P().GetComboBox(Page::IDC_CELL).GetCurSel()));
  EXPECT_EQ(0, P().GetComboBox(Page::IDC_VALUE).GetCurSel());
  // With two lines selected, Add goes off while Change and Delete stay on.
  SelectLines({0, 1});
  EXPECT_FALSE(Enabled(Page::IDC_ADD));
  EXPECT_TRUE(Enabled(Page::IDC_CHANGE) && Enabled(Page::IDC_DELETE));
  SelectLines({});
  EXPECT_TRUE(Enabled(Page::IDC_ADD));
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE) || Enabled(Page::IDC_DELETE));
}

TEST_F(DlgFlashSpiProgSetupStaticP3, ChangeAppliesOnlyTheEditedFieldsAndListsTheRowsItCannotChange) {
  // U1's output-only pin becomes 9, a number U2 has not.
  m_doc.m_listDevices.front()->m_ppPins[5].m_strNumber = "9";
  // U2 is chosen first so that the first Add's switch back to U1 refills its pin list with the
  // renumbered pin.
  P().UserSelect(Page::IDC_DUT, 1);
  Add(0, "2", "OUT", "0");
  Add(1, "5", "OUT", "0");
  Add(0, "4", "OUT", "0");
  // Only the value edited: both rows take it and keep their pins and cells.
  SelectLines({0, 1});
  Pick(Page::IDC_VALUE, "1");
  P().UserClick(Page::IDC_CHANGE);
  EXPECT_EQ((std::vector<std::string>{"U1:2:OUT=1", "U2:5:OUT=1", "U1:4:OUT=0"}), Rows());
  EXPECT_EQ(Rows(), Lines());
  // A change that applies to each selected line leaves Change disabled.
  EXPECT_FALSE(Enabled(Page::IDC_CHANGE));

  // The editors show U1 as the selection grows; pin 9 fits only its row.
  SelectLines({0, 1});
  Pick(Page::IDC_PIN, "9");
  m_ui.ExpectMessageBox(
      "The following selected lines could not be changed because of invalid fields:\n"
      "Invalid PinNum for U2:5:OUT\n");
  // Row 0 on U1 takes pin 9; U2 has no pin 9, so row 1 is named in the message and kept as it was.
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ((std::vector<std::string>{"U1:9:OUT=1", "U2:5:OUT=1", "U1:4:OUT=0"}), Rows());
  EXPECT_EQ(Rows(), Lines());
  EXPECT_EQ(16, m_doc.m_spiSetup.m_listSpiStatics.front()->m_nOutputCell);
  // With a line refused, Change stays enabled.
  EXPECT_TRUE(Enabled(Page::IDC_CHANGE));

  SelectLines({1});
  P().UserSelect(Page::IDC_DUT, 0);
  // Moving U2:5 onto U1 pin 4 would copy row 2's U1:4:OUT, so this line is refused with the
  // duplicate message.
  Pick(Page::IDC_PIN, "4");
  m_ui.ExpectMessageBox(
      "The following selected lines could not be changed because of invalid fields:\n"
      "There is already an entry for DUT:U1, Pin:4, Cell:OUT.");
  P().UserClick(Page::IDC_CHANGE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("U2:5:OUT=1", Rows()[1]);

  // A new DUT alone moves the row onto that device's pin of the same number.
  SelectLines({2});
  P().UserSelect(Page::IDC_DUT, 1);
  P().UserClick(Page::IDC_CHANGE);
  const CScanFlashSetupInfo& moved = *m_doc.m_spiSetup.m_listSpiStatics.back();
  EXPECT_EQ("U2:4:OUT=0", Rows()[2]);
  EXPECT_EQ("DUT2", moved.m_strDevice);
  EXPECT_EQ(m_doc.m_listDevices.back().get(), moved.m_pDevice);
  // The output cell now comes from U2's pin 4 instead of U1's.
  EXPECT_EQ(10, moved.m_nOutputCell);
}

TEST_F(DlgFlashSpiProgSetupStaticP3, ColumnClicksSortReverseAndDeleteRemovesSelectedRows) {
  m_doc.m_listDevices.front()->m_ppPins[0].m_strNumber = "A10";
  m_doc.m_listDevices.front()->m_ppPins[1].m_strNumber = "B1";
  m_doc.m_listDevices.front()->m_ppPins[2].m_strNumber = "A2";
  // Refill the pin list for the renamed pins.
  P().UserSelect(Page::IDC_DUT, 1);
  P().UserSelect(Page::IDC_DUT, 0);
  CComboBox pins = P().GetComboBox(Page::IDC_PIN);
  std::vector<std::string> astrPins;
  for (int i = 0; i < pins.GetCount(); ++i) astrPins.push_back(pins.GetLBText(i));
  // Plain numbers come before lettered pins, and digits compare as numbers, so A2 comes before
  // A10.
  EXPECT_EQ((std::vector<std::string>{"4", "6", "A2", "A10", "B1"}), astrPins);
  Add(0, "B1", "OUT");
  Add(0, "A10", "OUT");
  Add(0, "A2", "OUT");
  const std::vector<std::string> sorted{"U1:A2:OUT=1", "U1:A10:OUT=1", "U1:B1:OUT=1"};
  const std::vector<std::string> reversed{"U1:B1:OUT=1", "U1:A10:OUT=1", "U1:A2:OUT=1"};
  // Column 1 is the Pin column; the click sorts the document's rows as well as the list, in the
  // pin list's order.
  P().UserClickColumn(Page::IDC_STATIC_LIST, 1);
  EXPECT_EQ(sorted, Rows());
  EXPECT_EQ(sorted, Lines());
  // A second click on the same column reverses the order and a third restores it.
  P().UserClickColumn(Page::IDC_STATIC_LIST, 1);
  EXPECT_EQ(reversed, Rows());
  P().UserClickColumn(Page::IDC_STATIC_LIST, 1);
  EXPECT_EQ(sorted, Lines());

  SelectLines({0, 2});
  P().UserClick(Page::IDC_DELETE);
  EXPECT_EQ((std::vector<std::string>{"U1:A10:OUT=1"}), Rows());
  EXPECT_EQ(Rows(), Lines());
}

TEST_F(DlgFlashSpiProgSetupStaticP3, CancelKeepsTheAddedRowsAndClearThisPageDropsThem) {
  Add(0, "3", "OUT");
  // The page writes its rows straight into the document, so Cancel on the sheet leaves the added
  // row in place.
  m_sheet.PressCancel();
  EXPECT_EQ(1u, m_doc.m_spiSetup.m_listSpiStatics.size());
  CDlgFlashSpiProgrammer sheet;
  sheet.HandToPages(m_doc, m_view.GetSpiFlashEngine().m_spiDevice, m_view.m_strSpiSetupFile);
  sheet.m_nStartPage = 1;
  m_ui.ExpectMessageBox("", IDOK, true).ExpectMessageBox("", IDOK, true);
  sheet.Begin();
  EXPECT_EQ(1, sheet.m_pageStatic.GetListCtrl(Page::IDC_STATIC_LIST).GetItemCount());
  // Clear This Page empties the document's static rows and the list together.
  sheet.m_pageStatic.UserClick(Page::IDC_CLEAR_THIS_PAGE);
  EXPECT_TRUE(m_doc.m_spiSetup.m_listSpiStatics.empty());
  EXPECT_EQ(0, sheet.m_pageStatic.GetListCtrl(Page::IDC_STATIC_LIST).GetItemCount());
  sheet.PressCancel();
  m_ui.VerifyAllShown();
}

}  // namespace dlg_flash_spi_prog_setup_static_p3_test
}  // namespace tavrin
