// A device renamed from its right click while a flash tool bar is open: the
// setup's rows on it show and save the new name, so that the saved setup loads
// back whole on the same chain. Rows on another device keep their name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "flash/setup/DlgFlashProgrammer.h"
#include "flash/spi/DlgFlashSpiProgrammer.h"

namespace tavrin::test {
namespace zelvor_view_right_click_flash_rows_test {

using Strings = std::vector<std::string>;

// A cancelled SPI sheet leaves the setup unaccepted, and the bar's check says so.
constexpr const char* kSpiNotAccepted = "You must run SPI Flash Setup before running SPI Flash Program.";

// A frame host whose CloseFrame does nothing, given to the main frame the tests build.
class CBarHost : public IFrameHost {
 public:
  void CloseFrame() override {}
};

// U1 (six pins) and U2 (two pins) on the canvas, the main frame and its
// command routing.
class ZelvorViewRightClickFlashRows : public ViewFixture {
 protected:
  // The port is marked as defined without opening one, and flash files default to the test folder.
  void SetUp() override {
    ViewFixture::SetUp();
    m_pU1 = &AddDevice(6, 100, 100);
    AddDevice(2, 400, 100);
    m_pDoc->m_bPortDefined = 1;
    m_pDoc->m_strDefaultFlashDir = m_folder.string();
    m_pFrame = std::make_unique<CMainFrame>(&m_frameHost);
    m_pFrame->SetDocument(m_pDoc.get());
    m_pDoc->m_pMainFrame = m_pFrame.get();
    // OnCreate must return 0 before the router is built over the frame.
    ASSERT_EQ(0, m_pFrame->OnCreate());
    m_pRouter = std::make_unique<CCommandRouter>(CommandTargets{m_pFrame.get(), m_pDoc.get(), m_pView.get()});
  }
  // The router and the document's back-pointer are cleared before the frame is freed, so nothing
  // is left pointing at a destroyed frame; the base TearDown runs last.
  void TearDown() override {
    m_pRouter.reset();
    m_pDoc->m_pMainFrame = nullptr;
    m_pFrame.reset();
    ViewFixture::TearDown();
  }

  // Device Setup from the right click on the device, the name typed on its
  // Properties, OK and OK.
  void Rename(CScanObj& dev, const std::string& strName) {
    // The sheet is queued inside the Options callback, so it is in place once that dialog is up
    // and before the Properties click opens it; its caption is built from the name the device has
    // before the rename.
    m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [&](CDialog& d) {
      m_ui.ExpectSheet(dev.m_strDeviceName + " Device Properties ", [&](CPropertySheet& s) {
        s.GetPage(CDevicePropertySheet::kTabInfo)->UserEditText(CDeviceInfoP1::IDC_DEVICE_NAME, strName);
        EXPECT_TRUE(s.PressOK());
      });
      d.UserClick(CDlgDeviceOptions::IDC_PROPERTIES);
      d.UserClick(IDOK);
    });
    // A point 2 pixels inside the device's corner, so the right click lands on the device.
    m_pView->OnRButtonDown(0, CPoint{dev.m_nX + 2, dev.m_nY + 2});
    m_ui.VerifyAllShown();
    ASSERT_EQ(strName, dev.m_strDeviceName);
  }

  // The sheet's command with one Load from the first page, then Cancel, which
  // keeps what was loaded. A load that reports bad lines fails the test.
  void LoadThroughSheet(unsigned nCommand, const char* pszCaption, int nLoadId, const std::string& strPath) {
    // The file dialog is queued before Load is clicked; for SPI the refusal message is queued
    // after Cancel, because it follows the sheet closing.
    m_ui.ExpectSheet(pszCaption, [&](CPropertySheet& sheet) {
      m_ui.ExpectFileDialog(strPath);
      sheet.GetPage(0)->UserClick(nLoadId);
      sheet.PressCancel();
      if (nCommand == ID_SPI_CREATE_SETUP) m_ui.ExpectMessageBox(kSpiNotAccepted);
    });
    ASSERT_TRUE(m_pRouter->Execute(nCommand));
    m_ui.VerifyAllShown();
  }

  static Strings Column(CDialog& page, int nList, int nColumn) {
    CListCtrl list = page.GetListCtrl(nList);
    Strings astr;
    // One entry per list row, taken from the given column.
    for (int i = 0; i < list.GetItemCount(); ++i) astr.push_back(list.GetItemText(i, nColumn));
    return astr;
  }
  static Strings Duts(const CFlashSetupRecord::RowList& rows) {
    Strings astr;
    // The m_strDut of each row, in list order.
    for (const auto& pRow : rows) astr.push_back(pRow->m_strDut);
    return astr;
  }
  static std::string Selected(CDialog& page, int nCombo) {
    CComboBox combo = page.GetComboBox(nCombo);
    const int n = combo.GetCurSel();
    return n >= 0 ? combo.GetLBText(n) : std::string("<none>");
  }
  std::string ReadText(const std::string& strPath) const {
    // Reads the whole file as raw bytes.
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int Count(const std::string& strText, const std::string& strWord) {
    int n = 0;
    // The search restarts one past each match, so matches that share characters are each counted:
    // in "a CTLX CTLX b" the word " CTLX " is found at 1 and at 6, giving 2.
    for (std::size_t at = strText.find(strWord); at != std::string::npos; at = strText.find(strWord, at + 1)) ++n;
    return n;
  }

  // Points at U1 inside the document's device list, set in SetUp.
  CScanObj* m_pU1 = nullptr;
  CBarHost m_frameHost;
  std::unique_ptr<CMainFrame> m_pFrame;
  std::unique_ptr<CCommandRouter> m_pRouter;
};

TEST_F(ZelvorViewRightClickFlashRows, ParallelSetupSavedAfterARenameLoadsBackWhole) {
  using Program = CDlgFlashProgProgramP1;
  using Signal = CDlgFlashProgSetupSignalP2;
  using Bank = CDlgFlashProgSetupBankP3;
  using Static = CDlgFlashProgSetupStaticP4;
  const CFlashSetupRecord& setup = m_pDoc->m_flashSetup;
  // The flash tool bar is opened first, so the rename below happens while it is open.
  ASSERT_TRUE(m_pRouter->Execute(ID_TOOLS_FLASH_PARALLEL));
  WriteFile(File("before.fls"),
            "<Setup Signal>\nA0 U1 1\nD0 U1 2\nCE0 U1 3 0\n<Setup Bank>\nU1 4 0x0 0xFFFF 1\n"
            "<Setup Static>\nU1 5 OUT 1\nU2 1 OUT 0\n");
  LoadThroughSheet(ID_FLASH_CREATE_SETUP, "Flash Programmer", Program::IDC_LOAD, File("before.fls"));
  ASSERT_EQ(3u, setup.m_listFlashSignals.size());

  Rename(*m_pU1, "CTLX");
  EXPECT_EQ((Strings{"CTLX", "CTLX", "CTLX"}), Duts(setup.m_listFlashSignals));
  EXPECT_EQ((Strings{"CTLX"}), Duts(setup.m_listFlashBanks));
  // Only U1's rows take the new name, and the U2 static keeps its own.
  EXPECT_EQ((Strings{"CTLX", "U2"}), Duts(setup.m_listFlashStatics));

  m_ui.ExpectSheet("Flash Programmer", [&](CPropertySheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    CDialog& signal = *sheet.GetPage(1);
    EXPECT_EQ((Strings{"CTLX", "CTLX", "CTLX"}), Column(signal, Signal::IDC_SIGNAL_LIST, 1));
    // A row picked shows its device in the DUT list.
    signal.UserSetSelected(Signal::IDC_SIGNAL_LIST, 2, true);
    EXPECT_EQ("CTLX", Selected(signal, Signal::IDC_DUT));
    ASSERT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ((Strings{"CTLX"}), Column(*sheet.GetPage(2), Bank::IDC_BANK_LIST, 0));
    ASSERT_TRUE(sheet.SetActivePage(3));
    EXPECT_EQ((Strings{"CTLX", "U2"}), Column(*sheet.GetPage(3), Static::IDC_STATIC_LIST, 0));

    m_ui.ExpectFileDialog(File("after.fls"));
    sheet.GetPage(3)->UserClick(Static::IDC_SAVE);
    // Read back at once, on the same chain: nothing refused, nothing dropped.
    m_ui.ExpectFileDialog(File("after.fls"));
    // The file is loaded back from the same sheet at once; the static list must still show both
    // rows.
    sheet.GetPage(3)->UserClick(Static::IDC_LOAD);
    EXPECT_EQ((Strings{"CTLX", "U2"}), Column(*sheet.GetPage(3), Static::IDC_STATIC_LIST, 0));
    sheet.PressCancel();
  });
  ASSERT_TRUE(m_pRouter->Execute(ID_FLASH_CREATE_SETUP));
  m_ui.VerifyAllShown();

  // Five matches: three signal rows, one bank row and one static row name CTLX.
  EXPECT_EQ(5, Count(ReadText(File("after.fls")), " CTLX "));
  EXPECT_EQ((Strings{"CTLX", "CTLX", "CTLX"}), Duts(setup.m_listFlashSignals));
  EXPECT_EQ((Strings{"CTLX"}), Duts(setup.m_listFlashBanks));
  EXPECT_EQ((Strings{"CTLX", "U2"}), Duts(setup.m_listFlashStatics));
  // The rows still point at the renamed device object, so the rename kept each binding as well as
  // the text.
  for (const auto* pRows : {&setup.m_listFlashSignals, &setup.m_listFlashBanks})
    for (const auto& pRow : *pRows) EXPECT_EQ(m_pU1, pRow->m_pDevice);
}

TEST_F(ZelvorViewRightClickFlashRows, SpiSetupSavedAfterARenameLoadsBackWhole) {
  using Device = CDlgFlashSpiProgProgrammerP1;
  using Static = CDlgFlashSpiProgSetupStaticP3;
  const CSpiFlashSetupRecord& setup = m_pDoc->m_spiSetup;
  ASSERT_TRUE(m_pRouter->Execute(ID_TOOLS_FLASH_SPI));
  // Four signal rows and one static row are on U1; one static row is on U2.
  WriteFile(File("before.spi"),
            "<SPI Setup Signal>\nSI U1 1\nSO U1 2\nSCK U1 3 1\nCE U1 4 0\n"
            "<SPI Setup Static>\nU1 5 OUT 1\nU2 1 OUT 0\n");
  LoadThroughSheet(ID_SPI_CREATE_SETUP, "SPI Flash Programmer", Device::IDC_LOAD, File("before.spi"));
  ASSERT_EQ(4u, setup.m_listSpiSignals.size());

  Rename(*m_pU1, "CTLX");
  EXPECT_EQ((Strings{"CTLX", "CTLX", "CTLX", "CTLX"}), Duts(setup.m_listSpiSignals));
  EXPECT_EQ((Strings{"CTLX", "U2"}), Duts(setup.m_listSpiStatics));

  m_ui.ExpectSheet("SPI Flash Programmer", [&](CPropertySheet& sheet) {
    CDialog& device = *sheet.GetPage(0);
    // Each of the four signal DUT combos must show the new name.
    for (int nDut : {Device::IDC_DUT_SI, Device::IDC_DUT_SO, Device::IDC_DUT_SCK, Device::IDC_DUT_CE}) {
      SCOPED_TRACE(nDut);
      EXPECT_EQ("CTLX", Selected(device, nDut));
    }
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ((Strings{"CTLX", "U2"}), Column(*sheet.GetPage(1), Static::IDC_STATIC_LIST, 0));
    ASSERT_TRUE(sheet.SetActivePage(0));

    m_ui.ExpectFileDialog(File("after.spi"));
    device.UserClick(Device::IDC_SAVE);
    m_ui.ExpectFileDialog(File("after.spi"));
    device.UserClick(Device::IDC_LOAD);
    EXPECT_EQ("CTLX", Selected(device, Device::IDC_DUT_CE));
    sheet.PressCancel();
    // Queued after Cancel, because the message follows the sheet closing.
    m_ui.ExpectMessageBox(kSpiNotAccepted);
  });
  ASSERT_TRUE(m_pRouter->Execute(ID_SPI_CREATE_SETUP));
  m_ui.VerifyAllShown();

  // Five matches: four signal rows and one static row name CTLX.
  EXPECT_EQ(5, Count(ReadText(File("after.spi")), " CTLX "));
  EXPECT_EQ((Strings{"CTLX", "CTLX", "CTLX", "CTLX"}), Duts(setup.m_listSpiSignals));
  EXPECT_EQ((Strings{"CTLX", "U2"}), Duts(setup.m_listSpiStatics));
  // Each SPI signal row still points at the same U1 object after the rename.
  for (const auto& pRow : setup.m_listSpiSignals) EXPECT_EQ(m_pU1, pRow->m_pDevice);
}

}  // namespace zelvor_view_right_click_flash_rows_test
}  // namespace tavrin::test
