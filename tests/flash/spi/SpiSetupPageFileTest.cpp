// Load and Save of the SPI setup file from the pages of the SPI sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/spi/DlgFlashSpiProgrammer.h"
#include "flash/spi/SpiFlashEngine.h"
#include "flash/spi/SpiSetupFile.h"
#include "platform/TextFile.h"
#include "support/HandMadeChain.h"
#include "support/QuietViewHost.h"
#include "support/ScriptedUi.h"
#include "view/ZelvorView.h"
#include "support/SpiSetupRows.h"

namespace tavrin {
namespace spi_setup_page_file_test {

using Device = CDlgFlashSpiProgProgrammerP1;
using Options = CDlgFlashSpiProgSetupOptionsP4;
using Static = CDlgFlashSpiProgSetupStaticP3;

// The sheet over U1 (six bidirectional pins); the device list holds two parts
// whose names are not all upper case, as a setup file reads them.
class SpiSetupPageFile : public ::testing::Test {
 protected:
  // Points the work and flash folders at the temp folder and adds the hand-made U1. It then saves
  // a two-part device list into FlashDevices/ before the sheet begins, so the Device page lists
  // both parts with bt25q32 at index 1.
  SpiSetupPageFile() : m_doc(TEST_DATA_DIR "/"), m_view(m_doc, m_viewHost) {
    m_doc.m_strWorkDir = m_dir.Path();
    m_doc.m_strDefaultFlashDir = m_dir.Path();
    test::AddHandMadeDevices(m_doc, 1, {}, 6);
    const std::string strFolder = m_dir.Path() + "FlashDevices/";
    std::filesystem::create_directory(strFolder);
    CSpiDeviceList list;
    // The list only keeps a pointer to the folder name, and strFolder outlives the list within
    // this constructor.
    list.m_pstrDeviceFolder = &strFolder;
    list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(test::SpiPart("Acme", "AC25P16", 16777216)));
    list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(test::SpiPart("Bolt", "bt25q32", 33554432)));
    list.SaveSpiDeviceFile();
    // The pages edit the engine's part and the view's setup-file path in place; the tests read
    // both afterwards to see what a Load or Save left there.
    m_sheet.HandToPages(m_doc, Part_(), m_view.m_strSpiSetupFile);
    m_sheet.Begin();
  }
  ~SpiSetupPageFile() override {
    // A test that ends with the sheet still open cancels it here; after PressOK, IsEnded is
    // already true.
    if (!m_sheet.IsEnded()) m_sheet.PressCancel();
  }
  CScanFlashSpiInfo& Part_() { return m_view.GetSpiFlashEngine().m_spiDevice; }
  Device& D() { return m_sheet.m_pageDevice; }
  // Writes the text into the temp folder and returns its full path. A failed Close fails the test.
  std::string Write(const std::string& strName, const std::string& strText) {
    const std::string strPath = m_dir.Path() + strName;
    CTextWriter writer(strPath);
    writer.Write(strText);
    EXPECT_TRUE(writer.Close());
    return strPath;
  }

  // m_view takes m_doc and m_viewHost in its initializer, so both are declared before it.
  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  test::CQuietViewHost m_viewHost;
  CZelvorDoc m_doc;
  CZelvorView m_view;
  CDlgFlashSpiProgrammer m_sheet;
};

// The file names the part as "BOLT BT25Q32" while the list holds "Bolt bt25q32", so the match
// ignores case. The static row names pin 9 of U1, which has six pins, so it is rejected and shown
// in the syntax-errors dialog.
TEST_F(SpiSetupPageFile, DeviceLoadShowsTheFilesChoicesAndListsItsErrors) {
  const std::string strPath =
      Write("board.spi", "<SPI Setup Device Info>\n" + CSpiSetupFile::DeviceInfoLine(test::SpiPart("BOLT", "BT25Q32", 33554432)) +
                             "\n<SPI Setup Signal>\nSCK U1 3 1\n<SPI Setup Static>\nU1 9 OUT 1\n");
  m_ui.ExpectFileDialog(strPath, [](CFileDialog& dlg) {
    EXPECT_EQ("Load Flash Program Setup File", dlg.m_strTitle);
  });
  m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& dlg) {
    EXPECT_EQ(std::vector<std::string>{"<static> <invalid DUT, PinNum, Cell, or no OUTPUT cell> U1 9 OUT 1"},
              dlg.m_astrErrors);
    EXPECT_EQ(strPath, dlg.m_strFileName);
    EXPECT_EQ("FLASH", dlg.m_strFileKind);
    dlg.UserClick(IDOK);
  });
  D().UserClick(Device::IDC_LOAD);
  m_ui.VerifyAllShown();
  EXPECT_EQ(1, D().GetComboBox(Device::IDC_DEVICE).GetCurSel());
  EXPECT_EQ("33554432", D().GetDlgItemText(Device::IDC_DEVICE_SIZE));
  EXPECT_EQ(1, D().GetComboBox(Device::IDC_DUT_SCK).GetCurSel());
  EXPECT_EQ(" Setup File: " + strPath, D().GetDlgItemText(Device::IDC_SETUP_FILE));
  // The Device page keeps its choice in the box until it is left.
  EXPECT_EQ("", Part_().m_strDevice);
  ASSERT_TRUE(m_sheet.SetActivePage(2));
  EXPECT_EQ("bt25q32", Part_().m_strDevice);
}

// A default part writes no device ids, so loading the file back asks nothing and leaves the part
// already set. Only the file dialog is scripted, so any question would go unanswered.
TEST_F(SpiSetupPageFile, SaveWithoutAPartReadsBackWithoutAQuestion) {
  ASSERT_TRUE(m_sheet.SetActivePage(1));
  Part_() = CScanFlashSpiInfo();
  const std::string strPath = m_dir.Path() + "nopart.spi";
  m_ui.ExpectFileDialog(strPath);
  m_sheet.m_pageStatic.UserClick(Static::IDC_SAVE);
  m_ui.VerifyAllShown();
  EXPECT_EQ(" Setup File: " + strPath, m_sheet.m_pageStatic.GetDlgItemText(Static::IDC_SETUP_FILE));
  EXPECT_EQ(std::string::npos, test::CTempFolder::Read(strPath).find("0x0 0x0"));
  Part_() = test::SpiPart("Keep", "K1", 1024);
  m_ui.ExpectFileDialog(strPath);
  m_sheet.m_pageStatic.UserClick(Static::IDC_LOAD);
  m_ui.VerifyAllShown();
  EXPECT_EQ("K1", Part_().m_strDevice);
}

// The file gives the part in lower case, and the load takes the list's spelling. An offset of
// 0x123456789 has nine hex digits, beyond 0xFFFFFFFF, so the Save is refused with the message
// below.
TEST_F(SpiSetupPageFile, OptionsPageLoadsThePartAndSavesOnlyValidBoxes) {
  ASSERT_TRUE(m_sheet.SetActivePage(2));
  Options& page = m_sheet.m_pageOptions;
  const std::string strPath = Write("acme.spi", "<SPI Setup Device Info>\n" +
                                                    CSpiSetupFile::DeviceInfoLine(test::SpiPart("acme", "ac25p16", 16777216)));
  m_ui.ExpectFileDialog(strPath);
  page.UserClick(Options::IDC_LOAD);
  m_ui.VerifyAllShown();
  EXPECT_EQ("AC25P16", Part_().m_strDevice);
  EXPECT_EQ("Acme", Part_().m_strMfr);

  page.UserClick(Options::IDC_ADD_OFFSET);
  page.UserEditText(Options::IDC_ADD_OFFSET_VALUE, "0x123456789");
  m_ui.ExpectMessageBox("All Addresses must be a\nHex number from 0x0 to 0xFFFFFFFF");
  page.UserClick(Options::IDC_SAVE);
  m_ui.VerifyAllShown();
  // No file dialog was scripted for the Save, and the setup-file path is still the loaded file's.
  EXPECT_EQ(strPath, m_view.m_strSpiSetupFile);
}

// A setup-file row splits its fields at spaces, as in "U1 9 OUT 1", so a static row on "U 1" could
// not be read back. The Save stops at the message, and the path stays empty.
TEST_F(SpiSetupPageFile, SaveRefusesADeviceNameASetupFileCouldNotReadBack) {
  m_doc.m_listDevices.front()->m_strDeviceName = "U 1";
  auto pRow = std::make_unique<CScanFlashSetupInfo>();
  pRow->m_strDut = "U 1";
  pRow->m_strPin = "5";
  pRow->m_strCell = "OUT";
  pRow->m_strValue = "1";
  m_doc.m_spiSetup.m_listSpiStatics.push_back(std::move(pRow));
  ASSERT_TRUE(m_sheet.SetActivePage(1));
  m_ui.ExpectMessageBox("The Device Name U 1 contains spaces", IDOK, true);
  m_sheet.m_pageStatic.UserClick(Static::IDC_SAVE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("", m_view.m_strSpiSetupFile);
}

// The shipped demo on the SPI board's controller, against the shipped device
// list: read without a question or an error, and ready to run.
TEST(SpiFlashDemo, ShippedSetupLoadsAndPassesTheCheck) {
  test::CScriptedUi ui;
  test::CQuietViewHost viewHost;
  CZelvorDoc doc(TEST_DATA_DIR "/");
  doc.m_strWorkDir = TEST_DATA_DIR "/";
  doc.m_strDefaultFlashDir = TEST_DATA_DIR;
  CZelvorView view(doc, viewHost);
  auto pMcu = std::make_unique<CScanObj>();
  std::vector<std::string> astrErrors;
  ASSERT_TRUE(ReadBsdlForSimulation(std::string(TEST_DATA_DIR) + "/bsdl/TVM144.bsd", "", *pMcu, astrErrors));
  pMcu->m_strDutName = "DUT1";
  pMcu->m_strDeviceName = "MCU";
  doc.m_listDevices.push_back(std::move(pMcu));

  CDlgFlashSpiProgrammer sheet;
  CSpiFlashEngine& engine = view.GetSpiFlashEngine();
  // The engine is pointed at the document's signal list, so the signals the load fills are the
  // ones BuildSpiSignalTable and CheckSpiSetup use.
  engine.m_pSpiSignals = &doc.m_spiSetup.m_listSpiSignals;
  sheet.HandToPages(doc, engine.m_spiDevice, view.m_strSpiSetupFile);
  sheet.Begin();
  ASSERT_TRUE(sheet.SetActivePage(1));
  ui.ExpectFileDialog(std::string(TEST_DATA_DIR) + "/SpiFlashDemo.spi");
  sheet.m_pageStatic.UserClick(Static::IDC_LOAD);
  ui.VerifyAllShown();
  EXPECT_EQ("W25Q32", engine.m_spiDevice.m_strDevice);
  EXPECT_EQ(0xEFu, engine.m_spiDevice.m_nMfrId);
  EXPECT_EQ("FlashDemo.s19", doc.m_spiSetup.m_strSpiDataFile);
  EXPECT_EQ(4u, doc.m_spiSetup.m_listSpiSignals.size());
  EXPECT_EQ(2u, doc.m_spiSetup.m_listSpiStatics.size());
  EXPECT_TRUE(std::filesystem::exists(std::string(TEST_DATA_DIR) + "/FlashDemo.s19"));
  ASSERT_TRUE(sheet.PressOK());
  view.BuildSpiSignalTable();
  // The check runs with the setup marked accepted; it is expected to return 1 and mark the setup
  // ready.
  doc.m_spiSetup.m_bSpiSetupAccepted = 1;
  EXPECT_EQ(1, view.CheckSpiSetup(0));
  EXPECT_EQ(1, doc.m_spiSetup.m_bSpiSetupReady);
  // An input cell of -1 would mean the SO signal found no boundary-scan input cell on the MCU.
  EXPECT_NE(-1, engine.m_sigSpiSO.m_nInputCell);
}

}  // namespace spi_setup_page_file_test
}  // namespace tavrin
