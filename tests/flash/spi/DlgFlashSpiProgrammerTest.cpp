/*
 * Tests the SPI flash programmer sheet as a whole. The fixture opens the programmer from a main
 * frame over a three-device chain and writes a device list file of two parts. Tests either run the
 * Create Setup command through the command router, answering the sheet and the dialogs after it
 * with scripted callbacks, or drive the sheet's pages directly through SpiSheetTest. They check
 * the document's signal and static rows, the engine's signal table and run settings, the setup
 * flags, which commands are enabled and what the device list file holds, also when two programs
 * edit it from one folder; a last test fills the sheet for a device read from a BSDL file.
 */
#include "flash/spi/DlgFlashSpiProgrammer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/DlgFlashSpiMissingSignals.h"
#include "flash/spi/DlgFlashSpiAddDevice.h"
#include "flash/spi/DlgFlashSpiNoDataFile.h"
#include "flash/spi/SpiFlashEngine.h"
#include "flash/spi/SpiSetupFile.h"
#include "platform/TextFile.h"
#include "support/HandMadeChain.h"
#include "support/PendingCommands.h"
#include "support/QuietViewHost.h"
#include "support/ScriptedUi.h"
#include "view/ZelvorView.h"
#include "support/SpiSetupRows.h"

namespace tavrin {
namespace dlg_flash_spi_programmer_test {

using Device = CDlgFlashSpiProgProgrammerP1;
using Options = CDlgFlashSpiProgSetupOptionsP4;
// The scripted UI matches the sheet it answers by this caption.
constexpr const char* kCaption = "SPI Flash Programmer";

// A frame host whose CloseFrame does nothing.
class CBarHost : public IFrameHost {
 public:
  void CloseFrame() override {}
};

// A frame with the SPI programmer open over a chain of U1 (six bidirectional
// pins, pin 6 without an input cell), the BYPASS-only U2 and U3 (four pins);
// the device list holds two parts.
class DlgFlashSpiProgrammer : public ::testing::Test {
 protected:
  DlgFlashSpiProgrammer()
      : m_frame(&m_host),
        m_doc(TEST_DATA_DIR "/"),
        m_view(m_doc, m_viewHost),
        m_router(CommandTargets{&m_frame, &m_doc, &m_view}) {
    // The frame and document are linked both ways before OnCreate.
    m_frame.SetDocument(&m_doc);
    m_doc.m_pMainFrame = &m_frame;
    m_doc.m_bPortDefined = 1;
    // The device list file lives under the start-up folder.
    m_doc.m_strWorkDir = m_dir.Path();
    // U1 and U2, then a third device of four pins given the names DUT3 and U3 by hand.
    test::AddHandMadeDevices(m_doc, 2, {2}, 6);
    test::AddHandMadeDevices(m_doc, 1, {}, 4);
    m_doc.m_listDevices.back()->m_strDutName = "DUT3";
    m_doc.m_listDevices.back()->m_strDeviceName = "U3";
    // Pin 6 of U1 loses its input cell, so it is left out of the SO pin list.
    m_doc.m_listDevices.front()->m_ppPins[5].m_nInputCell = -1;
    // The flash folder is where the data file dialog starts, as the browse test checks.
    m_doc.m_strDefaultFlashDir = m_dir.Path();
    m_strDeviceFolder = m_dir.Path() + "FlashDevices/";
    // The device list file goes into FlashDevices/ under the temporary folder and holds a 16 Mbit
    // (16777216 bit) and a 32 Mbit (33554432 bit) part.
    std::filesystem::create_directory(m_strDeviceFolder);
    CSpiDeviceList list;
    list.m_pstrDeviceFolder = &m_strDeviceFolder;
    list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(test::SpiPart("Acme", "AC25P16", 16777216)));
    list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(test::SpiPart("Bolt", "BT25Q32", 33554432)));
    list.SaveSpiDeviceFile();
    // OnCreate returns 0 on success; OnFlashProgrammerSpi then opens the programmer the tests'
    // Create Setup runs start from.
    EXPECT_EQ(0, m_frame.OnCreate());
    m_frame.OnFlashProgrammerSpi();
  }

  static Device& DevicePage(CPropertySheet& sheet) {
    // Checks that the active page is the Device page before casting to it.
    EXPECT_EQ(Device::IDD, sheet.GetActivePage()->TemplateId());
    return *static_cast<Device*>(sheet.GetActivePage());
  }
  // Picks the line's device (1-based item of the DUT list) and its pin by text.
  static void Choose(Device& page, int nDutList, int nDut, int nPinList, const std::string& strPin) {
    // Item 0 of a DUT list is the blank entry that leaves a line without a device, so U1 is item
    // 1.
    page.UserSelect(nDutList, nDut);
    const int nPin = page.GetComboBox(nPinList).FindStringExact(-1, strPin);
    ASSERT_GE(nPin, 0) << strPin;
    page.UserSelect(nPinList, nPin);
  }
  // SI 1, SO 2, SCK 3 (idle high) and CE 4 (active low) on U1, as the tests
  // use them unless they say otherwise.
  static void ChooseAllOnU1(Device& page) {
    Choose(page, Device::IDC_DUT_SI, 1, Device::IDC_PIN_SI, "1");
    Choose(page, Device::IDC_DUT_SO, 1, Device::IDC_PIN_SO, "2");
    Choose(page, Device::IDC_DUT_SCK, 1, Device::IDC_PIN_SCK, "3");
    Choose(page, Device::IDC_DUT_CE, 1, Device::IDC_PIN_CE, "4");
    page.UserSelect(Device::IDC_IDLE, 1);
  }
  std::vector<std::string> SignalNames() const {
    std::vector<std::string> astr;
    // Each row reads "signal@pin", e.g. "SI@1".
    for (const auto& pRow : m_doc.m_spiSetup.m_listSpiSignals) astr.push_back(pRow->m_strSignal + "@" + pRow->m_strPin);
    return astr;
  }

  // Declaration order is construction order: the frame takes m_host, the view takes m_doc and
  // m_viewHost, and the router takes pointers to the frame, document and view, so it comes last.
  test::CScriptedUi m_ui;
  test::CTempFolder m_dir;
  std::string m_strDeviceFolder;
  CBarHost m_host;
  test::CQuietViewHost m_viewHost;
  CMainFrame m_frame;
  CZelvorDoc m_doc;
  CZelvorView m_view;
  CCommandRouter m_router;
};

TEST_F(DlgFlashSpiProgrammer, OkOnACompleteSetupFillsThePinRowsAndEnablesTheRuns) {
  // The data file is set so that only the sheet's choices decide whether the setup ends ready.
  m_doc.m_spiSetup.m_strSpiDataFile = "/images/boot.hex";
  m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
    // The Device, Static and Options pages, with the Device page active at index 0.
    ASSERT_EQ(3, sheet.GetPageCount());
    Device& page = DevicePage(sheet);
    // No setup file has been loaded or saved, so the label has nothing after its prefix.
    EXPECT_EQ(" Setup File: ", page.GetDlgItemText(Device::IDC_SETUP_FILE));
    // The BYPASS-only U2 is not offered.
    CComboBox dut = page.GetComboBox(Device::IDC_DUT_SI);
    // Three items: the blank entry, U1 and U3.
    ASSERT_EQ(3, dut.GetCount());
    EXPECT_EQ("U3", dut.GetLBText(2));
    EXPECT_EQ("Acme - AC25P16", page.GetComboBox(Device::IDC_DEVICE).GetLBText(0));
    EXPECT_EQ("16777216", page.GetDlgItemText(Device::IDC_DEVICE_SIZE));
    // Choosing Bolt's part shows its 32 Mbit size.
    page.UserSelect(Device::IDC_DEVICE, 1);
    EXPECT_EQ("33554432", page.GetDlgItemText(Device::IDC_DEVICE_SIZE));
    ChooseAllOnU1(page);
    // Item 1 of the active list makes CE active high, as m_bActiveHigh shows below.
    page.UserSelect(Device::IDC_ACTIVE, 1);
    EXPECT_TRUE(sheet.PressOK());
  });
  // Execute runs the sheet through the callback above and then the setup checks.
  ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
  m_ui.VerifyAllShown();

  // One row per line, in SI, SO, SCK, CE order.
  EXPECT_EQ((std::vector<std::string>{"SI@1", "SO@2", "SCK@3", "CE@4"}), SignalNames());
  const CSpiFlashEngine& engine = m_view.GetSpiFlashEngine();
  EXPECT_EQ("BT25Q32", engine.m_spiDevice.m_strDevice);
  const CScanObj* pU1 = m_doc.m_listDevices.front().get();
  EXPECT_EQ(pU1, engine.m_sigSpiSO.m_pDevice);
  // The engine's rows take their device and cells from the chosen U1 pins.
  EXPECT_EQ(3, engine.m_sigSpiSO.m_nInputCell);
  EXPECT_EQ(7, engine.m_sigSpiSCK.m_nOutputCell);
  EXPECT_EQ(1, engine.m_sigSpiSCK.m_nIdleLevel);
  EXPECT_EQ(1, engine.m_sigSpiCE.m_bActiveHigh);
  EXPECT_EQ(11, engine.m_sigSpiCE.m_nControlCell);
  // With all four lines filled and a data file named, the setup is accepted, checked and ready.
  EXPECT_EQ(1, m_doc.m_spiSetup.m_bSpiSetupAccepted);
  EXPECT_EQ(1, m_doc.m_spiSetup.m_bSpiSetupChecked);
  EXPECT_EQ(1, m_doc.m_spiSetup.m_bSpiSetupReady);

  // The bar names the data file and the flash commands come on.
  CCmdUI create(ID_SPI_CREATE_SETUP);
  m_router.Update(create);
  EXPECT_TRUE(create.m_bEnabled);
  // The bar shows only the file name: "/images/boot.hex" gives "boot.hex".
  EXPECT_EQ("boot.hex", m_frame.m_wndSpiDlgBar.GetDlgItemText(IDC_SPI_DATA_FILE));
  for (unsigned id : {ID_SPI_VIEW_PROM, ID_SPI_ERASE, ID_SPI_PROGRAM, ID_SPI_VERIFY, ID_SPI_TEST, ID_SPI_UTILITIES}) {
    SCOPED_TRACE(id);
    // Each run command is enabled through OnUpdateSpiRun once the setup is ready.
    EXPECT_TRUE(test::CommandState(m_router, id, &m_frame, &CMainFrame::OnUpdateSpiRun).m_bEnabled);
  }

  // Reopened, the sheet shows the stored pins, levels and part.
  m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
    Device& page = DevicePage(sheet);
    // Item 1 is U1 in the DUT list and Bolt's part in the device list.
    EXPECT_EQ(1, page.GetComboBox(Device::IDC_DUT_CE).GetCurSel());
    EXPECT_EQ("3", page.GetComboBox(Device::IDC_PIN_SCK).GetLBText(page.GetComboBox(Device::IDC_PIN_SCK).GetCurSel()));
    EXPECT_EQ(1, page.GetComboBox(Device::IDC_IDLE).GetCurSel());
    EXPECT_EQ(1, page.GetComboBox(Device::IDC_ACTIVE).GetCurSel());
    EXPECT_EQ(1, page.GetComboBox(Device::IDC_DEVICE).GetCurSel());
    sheet.PressCancel();
  });
  ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
  m_ui.VerifyAllShown();
  // Cancel leaves the setup as good as it was.
  EXPECT_EQ(1, m_doc.m_spiSetup.m_bSpiSetupReady);
}

TEST_F(DlgFlashSpiProgrammer, PartPast128MbitIsNotedOnceWhenTheSheetCloses) {
  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &m_strDeviceFolder;
  list.LoadSpiDeviceFile();
  // 1u << 28 is 268435456 bits, a 256 Mbit part.
  list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(test::SpiPart("Cram", "CR25Q256", 1u << 28)));
  list.SaveSpiDeviceFile();
  m_doc.m_spiSetup.m_strSpiDataFile = "/images/boot.hex";
  // Acme's 16 Mbit, Bolt's 32 Mbit, Cram's 256 Mbit.
  for (int nDevice : {1, 2}) {
    SCOPED_TRACE(nDevice);
    m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
      Device& page = DevicePage(sheet);
      page.UserSelect(Device::IDC_DEVICE, nDevice);
      ChooseAllOnU1(page);
      EXPECT_TRUE(sheet.PressOK());
    });
    // Only the part past 128 Mbit brings the note, once, when the sheet closes; the 32 Mbit run
    // shows none.
    if (nDevice == 2) m_ui.ExpectMessageBox(CScanFlashSpiInfo::kMsgUsedTo16MiB);
    ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
    m_ui.VerifyAllShown();
    EXPECT_EQ(1, m_doc.m_spiSetup.m_bSpiSetupReady);
  }
  // The part is taken: the runs' own checks say nothing more.
  EXPECT_EQ(1, m_view.CheckSpiSetup(0));
  m_ui.VerifyAllShown();
}

TEST_F(DlgFlashSpiProgrammer, SoOffersOnlyPinsWithAnInputCell) {
  m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
    Device& page = DevicePage(sheet);
    page.UserSelect(Device::IDC_DUT_SI, 1);
    page.UserSelect(Device::IDC_DUT_SO, 1);
    // SI offers all six U1 pins, but SO drops pin 6, which the fixture left without an input cell.
    EXPECT_EQ(6, page.GetComboBox(Device::IDC_PIN_SI).GetCount());
    EXPECT_EQ(5, page.GetComboBox(Device::IDC_PIN_SO).GetCount());
    EXPECT_EQ(-1, page.GetComboBox(Device::IDC_PIN_SO).FindStringExact(-1, "6"));
    sheet.PressCancel();
  });
  // Cancel leaves no setup, so the command ends with this message and the setup is not ready.
  m_ui.ExpectMessageBox("You must run SPI Flash Setup before running SPI Flash Program.");
  ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
  m_ui.VerifyAllShown();
  EXPECT_EQ(0, m_doc.m_spiSetup.m_bSpiSetupReady);
}

TEST_F(DlgFlashSpiProgrammer, BlankSignalsAreNamedAndTheOthersKept) {
  struct {
    const char* pszName;
    std::vector<int> anBlank;  // lines left without a device
    std::vector<std::string> astrRows;
    const char* pszMissing;
  } const cases[] = {
      {"SI blank", {Device::kLineSi}, {"SO@2", "SCK@3", "CE@4"}, "SI"},
      {"SO and CE blank", {Device::kLineSo, Device::kLineCe}, {"SI@1", "SCK@3"}, "CE,SO"},
      {"all blank", {0, 1, 2, 3}, {}, "CE,SCK,SO,SI"},
  };
  // Indexed by line, SI 0 to CE 3, matching the all-blank case's {0, 1, 2, 3}.
  constexpr int kDuts[] = {Device::IDC_DUT_SI, Device::IDC_DUT_SO, Device::IDC_DUT_SCK, Device::IDC_DUT_CE};
  m_doc.m_spiSetup.m_strSpiDataFile = "/images/boot.hex";
  // The cases run one after another on the same document, each starting over from ChooseAllOnU1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
      Device& page = DevicePage(sheet);
      ChooseAllOnU1(page);
      for (int nLine : c.anBlank) page.UserSelect(kDuts[nLine], 0);
      EXPECT_TRUE(sheet.PressOK());
    });
    m_ui.ExpectDialog<CDlgFlashSpiMissingSignals>(CDlgFlashSpiMissingSignals::IDD, [&](CDlgFlashSpiMissingSignals& dlg) {
      // Missing signals are named from CE back to SI, comma-separated: SO and CE blank gives
      // "CE,SO".
      EXPECT_EQ(c.pszMissing, dlg.GetDlgItemText(CDlgFlashSpiMissingSignals::IDC_MISSING_SIGNALS));
      // The no-device note stays hidden here.
      EXPECT_FALSE(dlg.Control(CDlgFlashSpiMissingSignals::IDC_NO_DEVICE).visible);
      dlg.UserClick(IDOK);
    });
    // OK accepts for now; the final check asks again.
    m_ui.ExpectDialog(CDlgFlashSpiMissingSignals::IDD, [](CDialog& dlg) { dlg.UserClick(IDOK); });
    ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
    m_ui.VerifyAllShown();
    // The filled lines are stored even though the setup is incomplete.
    EXPECT_EQ(c.astrRows, SignalNames());
    EXPECT_EQ(0, m_doc.m_spiSetup.m_bSpiSetupChecked);
    EXPECT_EQ(0, m_doc.m_spiSetup.m_bSpiSetupReady);
  }
}

TEST_F(DlgFlashSpiProgrammer, ReturnToSetupAndSelectDataFileReopenTheSheet) {
  int nSheets = 0;
  auto okWithoutCe = [&](CPropertySheet& sheet) {
    ++nSheets;
    Device& page = DevicePage(sheet);
    // Only the first sheet makes choices; later sheets accept what is stored.
    if (nSheets == 1) {
      ChooseAllOnU1(page);
      page.UserSelect(Device::IDC_DUT_CE, 0);
    }
    EXPECT_TRUE(sheet.PressOK());
  };
  // No data file: Select Data File sends the user back at once.
  m_ui.ExpectSheet(kCaption, okWithoutCe);
  m_ui.ExpectDialog<CDlgFlashSpiNoDataFile>(CDlgFlashSpiNoDataFile::IDD, [](CDlgFlashSpiNoDataFile& dlg) {
    dlg.UserClick(CDlgFlashSpiNoDataFile::IDC_SELECT_DATA_FILE);
  });
  // The rows survive the reopening; CE is still missing, and Return To Setup
  // reopens it again.
  m_ui.ExpectSheet(kCaption, okWithoutCe);
  // On the second pass OK on the no-data-file dialog leads on to the missing-signal dialog, which
  // names CE.
  m_ui.ExpectDialog(CDlgFlashSpiNoDataFile::IDD, [](CDialog& dlg) { dlg.UserClick(IDOK); });
  m_ui.ExpectDialog<CDlgFlashSpiMissingSignals>(CDlgFlashSpiMissingSignals::IDD, [](CDlgFlashSpiMissingSignals& dlg) {
    EXPECT_EQ("CE", dlg.GetDlgItemText(CDlgFlashSpiMissingSignals::IDC_MISSING_SIGNALS));
    dlg.UserClick(CDlgFlashSpiMissingSignals::IDC_RETURN_TO_SETUP);
  });
  m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
    ++nSheets;
    sheet.PressCancel();
  });
  // The one final check of the command.
  m_ui.ExpectMessageBox("You must select an SPI Flash Data File before running SPI Flash Program.");
  ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
  m_ui.VerifyAllShown();
  // Three sheets: the first, one reopened by Select Data File and one by Return To Setup.
  EXPECT_EQ(3, nSheets);
  // Cancelling the third sheet keeps the SI, SO and SCK rows the first one stored.
  EXPECT_EQ((std::vector<std::string>{"SI@1", "SO@2", "SCK@3"}), SignalNames());
  EXPECT_EQ(0, m_doc.m_spiSetup.m_bSpiSetupChecked);
}

TEST_F(DlgFlashSpiProgrammer, DuplicateSignalPinKeepsTheDevicePage) {
  m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
    Device& page = DevicePage(sheet);
    ChooseAllOnU1(page);
    // SCK moved to pin 1, which SI already uses.
    Choose(page, Device::IDC_DUT_SCK, 1, Device::IDC_PIN_SCK, "1");
    // OK is refused and the Device page stays; the rows are stored line by line up to the clash,
    // so only SI and SO are in.
    EXPECT_FALSE(sheet.PressOK());
    EXPECT_EQ((std::vector<std::string>{"SI@1", "SO@2"}), SignalNames());
    // A Static row on CE's pin is refused as well.
    Choose(page, Device::IDC_DUT_SCK, 1, Device::IDC_PIN_SCK, "3");
    auto pStatic = std::make_unique<CScanFlashSetupInfo>();
    pStatic->m_strDevice = "DUT1";
    pStatic->m_strPin = "4";
    m_doc.m_spiSetup.m_listSpiStatics.push_back(std::move(pStatic));
    // The switch to the Options page runs the same check and fails on CE's pin.
    EXPECT_FALSE(sheet.SetActivePage(2));
    sheet.PressCancel();
  });
  // The boxes in the order they appear: the two refusals, then the command's final check after
  // Cancel.
  m_ui.ExpectMessageBox("There is already a Signal entry for DUT:U1, Pin:1.")
      .ExpectMessageBox("There is already a Static entry for DUT:U1, Pin:4.")
      .ExpectMessageBox("You must run SPI Flash Setup before running SPI Flash Program.");
  ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
  m_ui.VerifyAllShown();
}

TEST_F(DlgFlashSpiProgrammer, DeviceLineKeepsThePinNumberWhereTheNewDeviceHasIt) {
  m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
    Device& page = DevicePage(sheet);
    CComboBox pins = page.GetComboBox(Device::IDC_PIN_SI);
    Choose(page, Device::IDC_DUT_SI, 1, Device::IDC_PIN_SI, "3");
    // U3 has a pin 3, so it stays chosen.
    page.UserSelect(Device::IDC_DUT_SI, 2);
    EXPECT_EQ("3", pins.GetLBText(pins.GetCurSel()));
    Choose(page, Device::IDC_DUT_SI, 1, Device::IDC_PIN_SI, "6");
    // U3's four pins have no 6, so the list falls back to its first item, pin 1.
    page.UserSelect(Device::IDC_DUT_SI, 2);
    EXPECT_EQ("1", pins.GetLBText(pins.GetCurSel()));
    // The blank entry empties the pin list.
    page.UserSelect(Device::IDC_DUT_SI, 0);
    EXPECT_EQ(0, pins.GetCount());
    sheet.PressCancel();
  });
  m_ui.ExpectMessageBox("You must run SPI Flash Setup before running SPI Flash Program.");
  ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
  m_ui.VerifyAllShown();
}

TEST_F(DlgFlashSpiProgrammer, AddressModesReachTheRunSettings) {
  struct {
    const char* pszName;
    int nButton;          // 0: no address mode set at all
    const char* pszText;  // typed into the mode's value box
    std::uint32_t nOffset;
    int bAdd;
    int bOverride;
    std::uint32_t nOverride;
  } const cases[] = {
      {"add", Options::IDC_ADD_OFFSET, "0x1F", 0x1F, 1, 0, 0},
      {"subtract", Options::IDC_SUB_OFFSET, "200", 0x200, 0, 0, 0},
      {"ignore", Options::IDC_IGNORE_FILE_ADDRESS, "abcd", 0, 0, 1, 0xABCD},
      {"file address", Options::IDC_USE_FILE_ADDRESS, "", 0, 1, 0, 0},
      // A setup without a mode does not run on the previous offsets.
      {"none", 0, "", 0, 1, 0, 0},
  };
  CSpiFlashEngine& engine = m_view.GetSpiFlashEngine();
  m_doc.m_spiSetup.m_strSpiDataFile = "/images/boot.hex";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Each case starts from offset 0x99, add off and override on, so the "none" case's offset 0
    // shows the earlier offset is not kept.
    engine.m_nSpiRunAddrOffset = 0x99;
    engine.m_bSpiRunAddOffset = 0;
    engine.m_bSpiRunOverrideAddr = 1;
    m_ui.ExpectSheet(kCaption, [&](CPropertySheet& sheet) {
      ChooseAllOnU1(DevicePage(sheet));
      ASSERT_TRUE(sheet.SetActivePage(2));
      auto& page = *static_cast<Options*>(sheet.GetActivePage());
      if (c.nButton) {
        page.UserClick(c.nButton);
        // Only the box the chosen mode enables gets the text.
        for (int nBox : {Options::IDC_ADD_OFFSET_VALUE, Options::IDC_SUB_OFFSET_VALUE, Options::IDC_OVERRIDE_ADDRESS})
          if (page.Control(nBox).enabled) page.UserEditText(nBox, c.pszText);
      } else {
        // No button is clicked; the file-address flag is cleared by hand so that no mode is set at
        // all.
        m_doc.m_spiSetup.m_bSpiUseFileAddress = 0;
      }
      EXPECT_TRUE(sheet.PressOK());
    });
    ASSERT_TRUE(m_router.Execute(ID_SPI_CREATE_SETUP));
    m_ui.VerifyAllShown();
    // The texts are read as hex: "200" gives 0x200 and "abcd" gives 0xABCD.
    EXPECT_EQ(c.nOffset, engine.m_nSpiRunAddrOffset);
    EXPECT_EQ(c.bAdd, engine.m_bSpiRunAddOffset);
    EXPECT_EQ(c.bOverride, engine.m_bSpiRunOverrideAddr);
    EXPECT_EQ(c.nOverride, engine.m_nSpiRunOverrideAddr);
  }
}

TEST_F(DlgFlashSpiProgrammer, OpeningTheProgrammerResetsTheOptionsButKeepsTheRows) {
  CSpiFlashSetupRecord& setup = m_doc.m_spiSetup;
  // A ready setup with non-default options, then the programmer is closed.
  setup.m_bSpiSetupAccepted = setup.m_bSpiSetupReady = 1;
  setup.m_strSpiDataFile = "/images/boot.hex";
  setup.m_bSpiAutoBypass = setup.m_bSpiVerboseInfo = 0;
  setup.m_bSpiSkipVerify = 1;
  setup.m_bSpiUseFileAddress = 0;
  setup.m_bSpiIgnoreFileAddress = 1;
  setup.m_nSpiOverrideAddress = 0x400;
  setup.m_listSpiStatics.push_back(std::make_unique<CScanFlashSetupInfo>());
  m_frame.OnCloseSpiFlashProgrammer();
  // Two rows are added, one before and one after the close, and one remains once the programmer is
  // open again.
  setup.m_listSpiStatics.push_back(std::make_unique<CScanFlashSetupInfo>());
  // ID_TOOLS_FLASH_SPI opens the programmer again and marks it open.
  EXPECT_TRUE(m_router.Execute(ID_TOOLS_FLASH_SPI));
  EXPECT_EQ(1, setup.m_bSpiProgOpen);
  EXPECT_EQ(0, setup.m_bSpiSetupAccepted + setup.m_bSpiSetupReady);
  EXPECT_EQ("", setup.m_strSpiDataFile);
  // A product of 1 and a sum of 0 check three flags back on and two back off in one comparison
  // each.
  EXPECT_EQ(1, setup.m_bSpiAutoBypass * setup.m_bSpiVerboseInfo * setup.m_bSpiUseFileAddress);
  EXPECT_EQ(0, setup.m_bSpiSkipVerify + setup.m_bSpiIgnoreFileAddress);
  EXPECT_EQ(0u, setup.m_nSpiOverrideAddress);
  EXPECT_EQ(1u, setup.m_listSpiStatics.size());
  // With the setup no longer ready, the run commands are off.
  for (unsigned id : {ID_SPI_PROGRAM, ID_SPI_UTILITIES})
    EXPECT_FALSE(test::CommandState(m_router, id, &m_frame, &CMainFrame::OnUpdateSpiRun).m_bEnabled);
}

// The pages driven directly, as the backend would.
class SpiSheetTest : public DlgFlashSpiProgrammer {
 protected:
  SpiSheetTest() {
    // No message boxes are scripted for Begin here, unlike the sheets over a folder without a
    // device list file.
    m_sheet.HandToPages(m_doc, m_view.GetSpiFlashEngine().m_spiDevice, m_view.m_strSpiSetupFile);
    m_sheet.Begin();
  }
  ~SpiSheetTest() override {
    if (!m_sheet.IsEnded()) m_sheet.PressCancel();
  }
  Device& D() { return m_sheet.m_pageDevice; }
  Options& O() { return m_sheet.m_pageOptions; }
  // The device list file's parts as a read gives them, each with "@" and its size when asked.
  std::vector<std::string> FileDevices(bool bSize) {
    // A fresh list reads the file rather than the page's copy, so this shows what is on disk.
    CSpiDeviceList file;
    file.m_pstrDeviceFolder = &m_strDeviceFolder;
    file.LoadSpiDeviceFile();
    std::vector<std::string> astr;
    for (std::size_t i = 0; i < file.Count(); ++i)
      astr.push_back(file.At(i).m_strDevice + (bSize ? "@" + std::to_string(file.At(i).m_nDeviceSizeBits) : ""));
    return astr;
  }

  CDlgFlashSpiProgrammer m_sheet;
};

TEST_F(SpiSheetTest, OptionsPageTakesItsValueBoxesOnlyWhenValid) {
  struct {
    const char* pszText;
    bool bValid;
    std::uint32_t nStored;
  } const cases[] = {
      {"0x1F", true, 0x1F}, {"1f", true, 0x1F}, {"", true, 0}, {"0x", true, 0}, {"FFFFFFFF", true, 0xFFFFFFFF},
      {"123456789", false, 7},  // nine digits
      {"1 2", false, 7},        // a blank inside
      {"G", false, 7},
  };
  // The Options page is index 2; choosing Add Offset enables only its value box.
  ASSERT_TRUE(m_sheet.SetActivePage(2));
  O().UserClick(Options::IDC_ADD_OFFSET);
  EXPECT_TRUE(O().Control(Options::IDC_ADD_OFFSET_VALUE).enabled);
  EXPECT_FALSE(O().Control(Options::IDC_SUB_OFFSET_VALUE).enabled);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    // 7 marks "unchanged": a refused text leaves the stored offset as it was.
    m_doc.m_spiSetup.m_nSpiAddOffset = 7;
    O().UserEditText(Options::IDC_ADD_OFFSET_VALUE, c.pszText);
    if (!c.bValid) m_ui.ExpectMessageBox("All Addresses must be a\nHex number from 0x0 to 0xFFFFFFFF");
    // OnKillActive takes the box and returns 1 on valid text, or shows the message and returns 0;
    // "1f" and "0x1F" both give 0x1F, "" and "0x" give 0.
    EXPECT_EQ(c.bValid ? 1 : 0, O().OnKillActive());
    EXPECT_EQ(c.nStored, m_doc.m_spiSetup.m_nSpiAddOffset);
    m_ui.VerifyAllShown();
  }
  // A box of a mode not chosen is neither checked nor taken.
  O().UserClick(Options::IDC_USE_FILE_ADDRESS);
  // The add box still holds "G" from the last case, yet leaving the page succeeds and 7 stays,
  // since the file-address mode is chosen.
  EXPECT_TRUE(m_sheet.SetActivePage(0));
  EXPECT_EQ(7u, m_doc.m_spiSetup.m_nSpiAddOffset);
  m_doc.m_spiSetup.m_nSpiAddOffset = 0xABCD;
  ASSERT_TRUE(m_sheet.SetActivePage(2));
  // The stored value is shown back in lower-case hex without a prefix: 0xABCD gives "abcd".
  EXPECT_EQ("abcd", O().GetDlgItemText(Options::IDC_ADD_OFFSET_VALUE));
}

TEST_F(SpiSheetTest, OptionBoxesFlipTheirFieldsAndClearThisPageResetsThem) {
  CSpiFlashSetupRecord& setup = m_doc.m_spiSetup;
  ASSERT_TRUE(m_sheet.SetActivePage(2));
  // These boxes show the opposite of their fields: clicking Erase Before and Verify After sets the
  // skip flags to 1 and leaves the boxes unchecked.
  O().UserClick(Options::IDC_ERASE_BEFORE);
  O().UserClick(Options::IDC_VERIFY_AFTER);
  O().UserClick(Options::IDC_AUTO_CLEAR_PROTECTION);
  EXPECT_EQ(1, setup.m_bSpiSkipErase);
  EXPECT_EQ(1, setup.m_bSpiSkipVerify);
  // The click turns the auto-clear field to 0.
  EXPECT_EQ(0, setup.m_bSpiAutoClearProtection);
  EXPECT_FALSE(O().IsDlgButtonChecked(Options::IDC_VERIFY_AFTER));
  // Not verifying: the hidden verify-error option is off limits, its value kept.
  EXPECT_FALSE(O().Control(Options::IDC_NO_VERIFY_ERROR_DIALOG).enabled);
  // Sub Offset mode plus a value and a verbose-erase change made by hand, for Clear This Page to
  // undo.
  O().UserClick(Options::IDC_SUB_OFFSET);
  setup.m_nSpiSubOffset = 0x30;
  setup.m_bSpiVerboseErase = 0;

  O().UserClick(Options::IDC_CLEAR_THIS_PAGE);
  // Skips back off, and auto-clear, verbose erase and file address back on.
  EXPECT_EQ(0, setup.m_bSpiSkipErase + setup.m_bSpiSkipVerify + setup.m_bSpiSkipVerifyErrors);
  EXPECT_EQ(1, setup.m_bSpiAutoClearProtection * setup.m_bSpiVerboseErase * setup.m_bSpiUseFileAddress);
  EXPECT_EQ(0, setup.m_bSpiFileAddressSubOffset);
  EXPECT_EQ(0u, setup.m_nSpiSubOffset);
  EXPECT_TRUE(O().IsDlgButtonChecked(Options::IDC_ERASE_BEFORE));
  EXPECT_TRUE(O().IsDlgButtonChecked(Options::IDC_USE_FILE_ADDRESS));
  // Back in file-address mode, each value box is disabled and shows "0".
  for (int nBox : {Options::IDC_ADD_OFFSET_VALUE, Options::IDC_SUB_OFFSET_VALUE, Options::IDC_OVERRIDE_ADDRESS}) {
    EXPECT_FALSE(O().Control(nBox).enabled);
    EXPECT_EQ("0", O().GetDlgItemText(nBox));
  }
}

TEST_F(SpiSheetTest, ClearAllPagesResetsTheSetupButNotThePartOrTheFile) {
  CSpiFlashSetupRecord& setup = m_doc.m_spiSetup;
  ChooseAllOnU1(D());
  ASSERT_TRUE(m_sheet.SetActivePage(2));
  // Leaving the Device page stores the four signal rows.
  ASSERT_EQ(4u, setup.m_listSpiSignals.size());
  setup.m_listSpiStatics.push_back(std::make_unique<CScanFlashSetupInfo>());
  setup.m_strSpiDataFile = "/images/boot.hex";
  // Setup fields changed by hand for Clear All Pages to reset.
  setup.m_bSpiAutoExtest = 0;
  setup.m_bSpiSkipVerify = 1;
  setup.m_nSpiEraseRanges = 1;
  setup.m_pSpiEraseRanges.push_back({0, 0xFFF});
  m_view.m_strSpiSetupFile = "/setups/board.spi";
  O().UserClick(Options::IDC_CLEAR_ALL_PAGES);
  EXPECT_TRUE(setup.m_listSpiSignals.empty());
  EXPECT_TRUE(setup.m_listSpiStatics.empty());
  EXPECT_EQ("", setup.m_strSpiDataFile);
  EXPECT_EQ(1, setup.m_bSpiAutoExtest * setup.m_bSpiAutoBypass);
  EXPECT_EQ(0, setup.m_bSpiSkipVerify);
  EXPECT_EQ(1, setup.m_nSpiEraseRanges);
  EXPECT_EQ("/setups/board.spi", m_view.m_strSpiSetupFile);
  EXPECT_EQ("AC25P16", m_view.GetSpiFlashEngine().m_spiDevice.m_strDevice);
  // The Device page shows the cleared setup when it comes back.
  ASSERT_TRUE(m_sheet.SetActivePage(0));
  // The DUT list is back on its blank entry, so the SI pin list is empty, and the label now
  // carries the setup file path.
  EXPECT_EQ(0, D().GetComboBox(Device::IDC_DUT_SI).GetCurSel());
  EXPECT_EQ(0, D().GetComboBox(Device::IDC_PIN_SI).GetCount());
  EXPECT_EQ(" Setup File: /setups/board.spi", D().GetDlgItemText(Device::IDC_SETUP_FILE));
}

TEST_F(SpiSheetTest, DataFileBrowseMovesTheFlashFolderAndCancelEmptiesIt) {
  // The dialog opens in the flash folder, which the fixture set to the temporary folder.
  m_ui.ExpectFileDialog("/images/spi/boot.hex", [&](CFileDialog& dlg) {
    EXPECT_EQ("Open SPI Flash Program Data File", dlg.m_strTitle);
    EXPECT_EQ(m_dir.Path(), dlg.m_strInitialDir);
  });
  D().UserClick(Device::IDC_BROWSE);
  EXPECT_EQ("/images/spi/boot.hex", m_doc.m_spiSetup.m_strSpiDataFile);
  // The flash folder moves to the chosen file's folder, without a trailing slash.
  EXPECT_EQ("/images/spi", m_doc.m_strDefaultFlashDir);
  EXPECT_EQ("/images/spi/boot.hex", D().GetDlgItemText(Device::IDC_DATA_FILE));
  // An empty result stands for Cancel, which clears the data file and its box.
  m_ui.ExpectFileDialog("");
  D().UserClick(Device::IDC_BROWSE);
  EXPECT_EQ("", m_doc.m_spiSetup.m_strSpiDataFile);
  EXPECT_EQ("", D().GetDlgItemText(Device::IDC_DATA_FILE));
  m_ui.VerifyAllShown();
}

TEST_F(SpiSheetTest, AddedPartGoesAfterItsManufacturerAndIntoTheFile) {
  m_ui.ExpectDialog<CDlgFlashSpiAddDevice>(CDlgFlashSpiAddDevice::IDD, [](CDlgFlashSpiAddDevice& dlg) {
    // The dialog starts from the part chosen on the page, Acme's.
    EXPECT_EQ("Acme", dlg.m_pSourceDevice->m_strMfr);
    dlg.m_device = test::SpiPart("Acme", "AC25P64", 67108864);
    dlg.m_bAddChosen = 1;
    dlg.EndDialog(IDOK);
  });
  D().UserClick(Device::IDC_EDIT_DEVICE);
  m_ui.VerifyAllShown();
  CComboBox devices = D().GetComboBox(Device::IDC_DEVICE);
  ASSERT_EQ(3, devices.GetCount());
  // The new Acme part goes right after Acme's entry and ahead of Bolt's, is chosen, and shows its
  // size.
  EXPECT_EQ("Acme - AC25P64", devices.GetLBText(1));
  EXPECT_EQ(1, devices.GetCurSel());
  EXPECT_EQ("67108864", D().GetDlgItemText(Device::IDC_DEVICE_SIZE));
  CSpiDeviceList reread;
  reread.m_pstrDeviceFolder = &m_strDeviceFolder;
  reread.LoadSpiDeviceFile();
  ASSERT_EQ(3u, reread.Count());
  // The file is rewritten with the new part at the same place.
  EXPECT_EQ("AC25P64", reread.At(1).m_strDevice);

  // Modify keeps the entry in its place.
  m_ui.ExpectDialog<CDlgFlashSpiAddDevice>(CDlgFlashSpiAddDevice::IDD, [](CDlgFlashSpiAddDevice& dlg) {
    dlg.m_device = test::SpiPart("Zeta", "ZT1", 1024);
    dlg.m_bModifyChosen = 1;
    dlg.EndDialog(IDOK);
  });
  D().UserClick(Device::IDC_EDIT_DEVICE);
  EXPECT_EQ("Zeta - ZT1", devices.GetLBText(1));
  EXPECT_EQ(1, devices.GetCurSel());
  // Leaving the page copies the chosen part into the view's record.
  ASSERT_TRUE(m_sheet.SetActivePage(1));
  EXPECT_EQ("ZT1", m_view.GetSpiFlashEngine().m_spiDevice.m_strDevice);
}

// A second program on the same folder: its own document, view and sheet, open
// at the same time as the fixture's.
class CSecondProgram {
 public:
  explicit CSecondProgram(const std::string& strWorkDir) : m_doc(TEST_DATA_DIR "/"), m_view(m_doc, m_viewHost) {
    // Both work and flash folders are the fixture's, so both programs read and write one device
    // list file.
    m_doc.m_strWorkDir = strWorkDir;
    m_doc.m_strDefaultFlashDir = strWorkDir;
    test::AddHandMadeDevices(m_doc, 1, {}, 6);
    m_sheet.HandToPages(m_doc, Part(), m_view.m_strSpiSetupFile);
    m_sheet.Begin();
  }
  ~CSecondProgram() {
    if (!m_sheet.IsEnded()) m_sheet.PressCancel();
  }
  // The engine's part record, which this program's sheet edits.
  CScanFlashSpiInfo& Part() { return m_view.GetSpiFlashEngine().m_spiDevice; }

  test::CQuietViewHost m_viewHost;
  CZelvorDoc m_doc;
  CZelvorView m_view;
  CDlgFlashSpiProgrammer m_sheet;
};

// The device box's items, each "maker - device".
std::vector<std::string> DeviceItems(Device& page) {
  std::vector<std::string> astr;
  CComboBox box = page.GetComboBox(Device::IDC_DEVICE);
  for (int i = 0; i < box.GetCount(); ++i) astr.push_back(box.GetLBText(i));
  return astr;
}

// Edit/View/Add Device on the page's entry at nEntry, left through Add or Modify with part.
void EditDevice(test::CScriptedUi& ui, Device& page, int nEntry, const CScanFlashSpiInfo& part, bool bModify) {
  // The entry is chosen first, so the dialog starts from it; the callback copies the part in and
  // picks Add or Modify.
  page.UserSelect(Device::IDC_DEVICE, nEntry);
  ui.ExpectDialog<CDlgFlashSpiAddDevice>(CDlgFlashSpiAddDevice::IDD, [&](CDlgFlashSpiAddDevice& dlg) {
    dlg.m_device = part;
    (bModify ? dlg.m_bModifyChosen : dlg.m_bAddChosen) = 1;
    dlg.EndDialog(IDOK);
  });
  page.UserClick(Device::IDC_EDIT_DEVICE);
  ui.VerifyAllShown();
}

TEST_F(SpiSheetTest, AddsAndChangesOfTwoProgramsOnOneFolderAreAllKept) {
  CSecondProgram other(m_dir.Path());
  Device& mine = D();
  Device& theirs = other.m_sheet.m_pageDevice;
  // Each program adds a part whose maker is not on the list; both end up after Bolt's part.
  EditDevice(m_ui, mine, 0, test::SpiPart("Test", "TESTX", 4194304), false);
  EditDevice(m_ui, theirs, 0, test::SpiPart("Test", "TESTY", 4194304), false);
  // The second sheet shows the first one's part too, and its own chosen.
  EXPECT_EQ(DeviceItems(theirs),
            (std::vector<std::string>{"Acme - AC25P16", "Bolt - BT25Q32", "Test - TESTX", "Test - TESTY"}));
  EXPECT_EQ(3, theirs.GetComboBox(Device::IDC_DEVICE).GetCurSel());

  // The first sheet still shows TESTX at 2: its change replaces that row.
  EditDevice(m_ui, mine, 2, test::SpiPart("Test", "TESTX", 8388608), true);
  // The first sheet keeps TESTX chosen at 2 and shows its new size.
  EXPECT_EQ(2, mine.GetComboBox(Device::IDC_DEVICE).GetCurSel());
  EXPECT_EQ("8388608", mine.GetDlgItemText(Device::IDC_DEVICE_SIZE));
  // The second program replaces BT25Q32 with BT25Q64.
  EditDevice(m_ui, theirs, 1, test::SpiPart("Bolt", "BT25Q64", 67108864), true);
  // The first sheet still shows BT25Q32, which is gone: its change is added.
  EditDevice(m_ui, mine, 1, test::SpiPart("Bolt", "BT25Q16", 16777216), true);

  // The file keeps each change: BT25Q64 in place of BT25Q32, BT25Q16 added after Bolt's entry, and
  // TESTX with its new size ahead of TESTY.
  EXPECT_EQ(FileDevices(true), (std::vector<std::string>{"AC25P16@16777216", "BT25Q64@67108864", "BT25Q16@16777216",
                                                "TESTX@8388608", "TESTY@4194304"}));
  EXPECT_EQ("Bolt - BT25Q16", DeviceItems(mine)[2]);
  // The first sheet shows BT25Q16 at 2 and keeps it chosen.
  EXPECT_EQ(2, mine.GetComboBox(Device::IDC_DEVICE).GetCurSel());
}

// The device list file as the page's list writes it: nothing but the page's rows, in its order.
std::string DeviceFileText(const std::string& strFolder) {
  std::string text;
  // A failed read records a failure and gives empty text.
  EXPECT_TRUE(ReadWholeFile(strFolder + CSpiDeviceList::kFileName, text, 1u << 20));
  return text;
}

TEST_F(SpiSheetTest, AddAndModifyOnTheDeviceTabMoveNoOtherPart) {
  // ACME with four parts and BOLT with three, read as the page shows them.
  std::filesystem::copy_file(TEST_FIXTURES_DIR "/flash/spi/two_makers_four_and_three.spifls",
                             m_strDeviceFolder + CSpiDeviceList::kFileName,
                             std::filesystem::copy_options::overwrite_existing);
  // Leaving and re-entering the Device page makes it read the copied file, whose order it keeps
  // unsorted.
  ASSERT_TRUE(m_sheet.SetActivePage(1));
  ASSERT_TRUE(m_sheet.SetActivePage(0));
  std::vector<std::string> shown = DeviceItems(D());
  ASSERT_EQ(shown, (std::vector<std::string>{"ACME - AC25Q16", "ACME - AC25Q128", "ACME - AC25Q64", "ACME - AC25Q32",
                                             "BOLT - BT25F08", "BOLT - BT25F32", "BOLT - BT25F16"}));
  // Started after the copy, the second program reads the seven parts too.
  CSecondProgram other(m_dir.Path());

  // Added from entry 0 with the same maker, TESTX lands at index 1 and no other part moves.
  EditDevice(m_ui, D(), 0, test::SpiPart("ACME", "TESTX", 4194304), false);
  shown.insert(shown.begin() + 1, "ACME - TESTX");
  EXPECT_EQ(DeviceItems(D()), shown);
  EXPECT_EQ(1, D().GetComboBox(Device::IDC_DEVICE).GetCurSel());
  // The file holds exactly the page's list text.
  EXPECT_EQ(DeviceFileText(m_strDeviceFolder), D().m_listSpiDevices.FileText());

  // The other program adds a part meanwhile; TESTX is modified where it stands.
  EditDevice(m_ui, other.m_sheet.m_pageDevice, 4, test::SpiPart("BOLT", "BT25F64", 67108864), false);
  EditDevice(m_ui, D(), 1, test::SpiPart("ACME", "TESTX", 8388608), true);
  // The first sheet picks up BT25F64 right after BT25F08, at index 6 once TESTX is counted, while
  // TESTX stays at 1.
  shown.insert(shown.begin() + 6, "BOLT - BT25F64");
  EXPECT_EQ(DeviceItems(D()), shown);
  EXPECT_EQ(1, D().GetComboBox(Device::IDC_DEVICE).GetCurSel());
  EXPECT_EQ("8388608", D().GetDlgItemText(Device::IDC_DEVICE_SIZE));
  EXPECT_EQ(DeviceFileText(m_strDeviceFolder), D().m_listSpiDevices.FileText());
}

TEST_F(SpiSheetTest, PartAddedByASetupLoadKeepsWhatAnotherProgramAdded) {
  CSecondProgram other(m_dir.Path());
  // Both sheets have read the list; the second one's Options page reads it on entry.
  ASSERT_TRUE(other.m_sheet.SetActivePage(2));
  // The first sheet adds TESTX after the second has read the list.
  m_ui.ExpectDialog<CDlgFlashSpiAddDevice>(CDlgFlashSpiAddDevice::IDD, [](CDlgFlashSpiAddDevice& dlg) {
    dlg.m_device = test::SpiPart("Test", "TESTX", 4194304);
    dlg.m_bAddChosen = 1;
    dlg.EndDialog(IDOK);
  });
  D().UserClick(Device::IDC_EDIT_DEVICE);

  // A setup file whose only content is a device info line for a part not on the list.
  const std::string strSetup = m_dir.Path() + "newpart.spi";
  CTextWriter writer(strSetup);
  writer.Write("<SPI Setup Device Info>\n" +
               CSpiSetupFile::DeviceInfoLine(test::SpiPart("NEWCO", "NEWPART1", 33554432)) + "\n");
  ASSERT_TRUE(writer.Close());
  m_ui.ExpectFileDialog(strSetup)
      .ExpectMessageBox(
          "The Device Info in the Setup file does not match any devices on the list. \n"
          "Would you like to add the device to the device list?",
          IDYES);
  // Loading on the second program's Options page asks to add the part; YES adds it and makes it
  // that program's part.
  other.m_sheet.m_pageOptions.UserClick(Options::IDC_LOAD);
  m_ui.VerifyAllShown();
  EXPECT_EQ("NEWPART1", other.Part().m_strDevice);

  // The file keeps TESTX, written after the second program read the list, beside NEWPART1.
  EXPECT_EQ(FileDevices(false), (std::vector<std::string>{"AC25P16", "BT25Q32", "NEWPART1", "TESTX"}));
}

TEST_F(SpiSheetTest, AutoModeBoxesFlipTheSetup) {
  // Auto EXTEST starts on; one click turns the field and the box off.
  D().UserClick(Device::IDC_AUTO_EXTEST);
  EXPECT_EQ(0, m_doc.m_spiSetup.m_bSpiAutoExtest);
  EXPECT_FALSE(D().IsDlgButtonChecked(Device::IDC_AUTO_EXTEST));
  D().UserClick(Device::IDC_AUTO_BYPASS);
  // Two clicks bring Auto Bypass back to 1.
  D().UserClick(Device::IDC_AUTO_BYPASS);
  EXPECT_EQ(1, m_doc.m_spiSetup.m_bSpiAutoBypass);
  // Clear This Page turns Auto EXTEST back on.
  D().UserClick(Device::IDC_CLEAR_THIS_PAGE);
  EXPECT_EQ(1, m_doc.m_spiSetup.m_bSpiAutoExtest);
  EXPECT_TRUE(D().IsDlgButtonChecked(Device::IDC_AUTO_EXTEST));
}

// The demonstration board's controller: the sheet filled as its flash is wired.
TEST(SpiFlashBoardSetup, SheetFilledForTheBoardGivesThePinRowsOfItsWiring) {
  test::CScriptedUi ui;
  test::CTempFolder dir;
  test::CQuietViewHost viewHost;
  CZelvorDoc doc(TEST_DATA_DIR "/");
  doc.m_strWorkDir = dir.Path();
  CZelvorView view(doc, viewHost);
  auto pMcu = std::make_unique<CScanObj>();
  std::vector<std::string> astrErrors;
  // The device is read from a BSDL file, so its pins carry that file's cells.
  ASSERT_TRUE(ReadBsdlForSimulation(std::string(TEST_DATA_DIR) + "/bsdl/TVM144.bsd", "", *pMcu, astrErrors));
  pMcu->m_strDutName = "DUT1";
  pMcu->m_strDeviceName = "MCU";
  const CScanObj& mcu = *pMcu;
  doc.m_listDevices.push_back(std::move(pMcu));
  // Looks a pin up by name; a missing name fails the test and returns the first pin so the loops
  // can go on.
  auto pinNamed = [&mcu](const std::string& strName) -> const CScanPin& {
    for (const CScanPin& pin : mcu.m_ppPins)
      if (pin.m_strName == strName) return pin;
    ADD_FAILURE() << strName;
    return mcu.m_ppPins.front();
  };
  doc.m_spiSetup.m_strSpiDataFile = "/images/boot.hex";
  view.GetSpiFlashEngine().m_spiDevice = test::SpiPart("Acme", "AC25P32", 33554432);

  CDlgFlashSpiProgrammer sheet;
  // The engine's signal pointer is set to the document's signal rows, which OK fills.
  view.GetSpiFlashEngine().m_pSpiSignals = &doc.m_spiSetup.m_listSpiSignals;
  sheet.HandToPages(doc, view.GetSpiFlashEngine().m_spiDevice, view.m_strSpiSetupFile);
  // No device list file in this folder: said once as the page opens, once as
  // it is first shown.
  ui.ExpectMessageBox("", IDOK, true).ExpectMessageBox("", IDOK, true);
  sheet.Begin();
  ui.VerifyAllShown();
  Device& page = sheet.m_pageDevice;
  const struct {
    int nDut, nPin;
    const char* pszName;
  } wiring[] = {{Device::IDC_DUT_SI, Device::IDC_PIN_SI, "PA(0)"},
                {Device::IDC_DUT_SO, Device::IDC_PIN_SO, "PB(0)"},
                {Device::IDC_DUT_SCK, Device::IDC_PIN_SCK, "PA(1)"},
                {Device::IDC_DUT_CE, Device::IDC_PIN_CE, "PA(2)"}};
  for (const auto& w : wiring) {
    SCOPED_TRACE(w.pszName);
    // Item 1 is the only device, MCU; each pin is found by the number of the named pin.
    page.UserSelect(w.nDut, 1);
    const int n = page.GetComboBox(w.nPin).FindStringExact(-1, pinNamed(w.pszName).m_strNumber);
    ASSERT_GE(n, 0);
    page.UserSelect(w.nPin, n);
  }
  ASSERT_TRUE(sheet.PressOK());
  // The signal table is built by hand here from the rows OK stored.
  view.BuildSpiSignalTable();
  const CSpiFlashEngine& engine = view.GetSpiFlashEngine();
  const CFlashBusSignal* apRows[] = {&engine.m_sigSpiSI, &engine.m_sigSpiSO, &engine.m_sigSpiSCK, &engine.m_sigSpiCE};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(wiring[i].pszName);
    const CScanPin& pin = pinNamed(wiring[i].pszName);
    // Each engine row takes its device and its output, control and disable values from the wired
    // pin.
    EXPECT_EQ(&mcu, apRows[i]->m_pDevice);
    EXPECT_EQ(pin.m_nOutputCell, apRows[i]->m_nOutputCell);
    EXPECT_EQ(pin.m_nControlCell, apRows[i]->m_nControlCell);
    EXPECT_EQ(pin.m_nDisval, apRows[i]->m_nDisableValue);
  }
  // SO also takes the pin's input cell, which PB(0) has.
  EXPECT_EQ(pinNamed("PB(0)").m_nInputCell, engine.m_sigSpiSO.m_nInputCell);
  EXPECT_NE(-1, engine.m_sigSpiSO.m_nInputCell);
  // Accepted is set by hand, as the command's flow is not run here; the check then marks the setup
  // ready.
  doc.m_spiSetup.m_bSpiSetupAccepted = 1;
  EXPECT_EQ(1, view.CheckSpiSetup(0));
  EXPECT_EQ(1, doc.m_spiSetup.m_bSpiSetupReady);
}

}  // namespace dlg_flash_spi_programmer_test
}  // namespace tavrin
