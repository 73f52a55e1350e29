// View Prom and SPI Flash Utilities on a simulated serial flash: pages and
// saved files of a programmed chip (the files read back by srec_cat), and each
// utility against the chip's own registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "flash/engine/DlgFlashSpiUtilities.h"
#include "flash/engine/DlgFlashTestNotice.h"
#include "flash/engine/DlgSaveProm.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/PromFileWriter.h"
#include "flash/spi/SpiFlashEngine.h"
#include "support/FullDisk.h"
#include "support/NullPort.h"
#include "support/PromProgressLog.h"
#include "support/ScriptedFrame.h"
#include "support/SpiSetupRows.h"

namespace tavrin::test {
namespace zelvor_view_spi_prom_test {

using View = CDlgViewProm;
using Save = CDlgSaveProm;
using Util = CDlgFlashSpiUtilities;

std::vector<std::uint8_t> Pattern(std::size_t nCount, int nSeed) {
  std::vector<std::uint8_t> an(nCount);
  for (std::size_t i = 0; i < nCount; ++i) an[i] = static_cast<std::uint8_t>((i * 13 + static_cast<std::size_t>(nSeed)) & 0xFF);
  return an;
}

std::string ReadAll(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ZelvorViewSpiProm : public FlashBoardFixture {
 protected:
  CSpiFlashEngine& Spi() { return m_pView->GetSpiFlashEngine(); }
  CScanObj& Mcu() { return *m_pDoc->m_listDevices.front(); }

  // The controller, in SAMPLE/PRELOAD, on a board with one chip of the kind;
  // the setup's four signals and WP#, HOLD# as static pins; the part record of
  // the kind as the setup would have chosen it.
  void OpenSpiBoard(const std::string& strKind) {
    const std::string strBoard = File(strKind + ".board");
    WriteFile(strBoard, "pod u1 0x4D59A041\nfloat 1\nclock scans\ndevice MCU " + kFlashDataDir +
                            "bsdl/TVM144.bsd\nspiflash U5 " + strKind +
                            "\nspiflash U5 SI MCU.PA(0)\nspiflash U5 SCK MCU.PA(1)\nspiflash U5 CE MCU.PA(2)\n"
                            "spiflash U5 WP MCU.PA(3)\nspiflash U5 HOLD MCU.PA(4)\nspiflash U5 SO MCU.PB(0)\n"
                            "pullup MCU.PA(2)\npulldown MCU.PA(3)\npulldown MCU.PA(4)\n");
    setenv("BROLVANE_BOARD", strBoard.c_str(), 1);
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    ASSERT_TRUE(ReadBsdlForSimulation(kFlashDataDir + "bsdl/TVM144.bsd", "", *pDev, astrErrors));
    pDev->m_strDutName = "DUT1";
    pDev->m_strDeviceName = "MCU";
    pDev->m_nMode = CScanObj::kModeSamplePreload;
    m_pDoc->m_listDevices.push_back(std::move(pDev));
    // The slowest TCK: a register write is done by the next command, as the
    // pause after it makes sure on a board.
    auto pPort = std::make_unique<CPodUsbPort>(m_pDoc->m_nZoom, kFlashDataDir, 0x4D59A041, 1, 8, kCableUsbPod);
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;

    CSpiFlashSetupRecord& setup = m_pDoc->m_spiSetup;
    AddRow(setup.m_listSpiSignals, "SI", "PA(0)");
    AddRow(setup.m_listSpiSignals, "SCK", "PA(1)");
    AddRow(setup.m_listSpiSignals, "CE", "PA(2)");
    AddRow(setup.m_listSpiSignals, "SO", "PB(0)");
    AddRow(setup.m_listSpiStatics, "", "PA(3)");
    AddRow(setup.m_listSpiStatics, "", "PA(4)");
    setup.m_bSpiSetupAccepted = 1;
    setup.m_bSpiSetupReady = 1;
    Spi().m_pSpiSignals = &setup.m_listSpiSignals;
    Spi().m_pSpiStatics = &setup.m_listSpiStatics;
    Spi().BuildSpiSignalTable();
    Spi().TakeSpiRunSettings(setup);

    CScanFlashSpiInfo& p = Spi().m_spiDevice;
    p.m_strMfr = "TEST";
    p.m_nCmdWriteEnable = 0x06;
    p.m_nCmdWriteDisable = 0x04;
    p.m_nCmdReadId = 0x9F;
    p.m_nCmdReadStatus = 0x05;
    p.m_nCmdWriteStatus = 0x01;
    p.m_nCmdReadData = 0x03;
    p.m_nCmdPageProgram = 0x02;
    p.m_nCmdDeepPowerDown = 0xB9;
    p.m_nCmdPowerRelease = 0xAB;
    p.m_nPageSize = 256;
    p.m_nDeviceSizeBits = 4u << 23;
    p.m_nMfrId = 0xEF;
    p.m_nId2 = 0x40;
    p.m_nId3 = 0x16;
    if (strKind == "default") {
      // The second status register stands in for the configuration register.
      p.m_nCmdReadConfig = 0x35;
      p.m_nCmdWriteConfig = 0x31;
    }
  }
  void AddRow(CSpiFlashSetupRecord::RowList& rows, const std::string& strSignal, const std::string& strPin) {
    CScanFlashSetupInfo* pRow = test::AddSpiPinRow(rows, Mcu(), strSignal, strPin);
    if (!pRow) {
      ADD_FAILURE() << "no pin " << strPin;
      return;
    }
    pRow->m_strDevice = "DUT1";
  }
  // The chain set for SPI work and the bus at rest, as View Prom leaves it
  // for the writers.
  void TakeSpiPins() {
    ASSERT_EQ(m_pDoc->m_pPort->ResetTap(), 1);
    Spi().PrepareChainForSpiFlash();
    Spi().SetSpiSckIdle();
    Spi().SetSpiCeInactive();
    Spi().DriveSpiPins();
    Spi().ApplySpiStaticPins();
    ASSERT_EQ(m_pView->ScanChainCapture(), 1);
  }
  // Page programs through the engine, the chain given back afterwards as a
  // run leaves it.
  void Program(std::uint32_t nAddress, const std::vector<std::uint8_t>& an) {
    TakeSpiPins();
    // A page program wraps within its page: one command a page.
    for (std::size_t n = 0; n < an.size();) {
      const std::uint32_t nAt = nAddress + static_cast<std::uint32_t>(n);
      const std::size_t nEnd = std::min(an.size(), n + (256 - nAt % 256));
      Spi().SpiWriteEnable();
      ASSERT_EQ(Spi().SpiBeginPageProgram(nAt), 1);
      for (; n < nEnd; ++n) Spi().SpiSendByte(an[n]);
      Spi().SpiEndTransfer();
      int nPolls = 0;
      while (Spi().SpiIsBusy() && ++nPolls < 5000) {
      }
      ASSERT_LT(nPolls, 5000);
    }
    Engine().RestoreChainAfterFlash();
    ASSERT_EQ(m_pView->ScanChainCapture(), 1);
  }
  // The file's bytes from nFirst on, as srec_cat reads them.
  std::vector<std::uint8_t> ThroughSrecCat(const std::string& strFile, const char* pszFormat, std::uint32_t nFirst) {
    const std::string strBin = strFile + ".bin";
    const std::string strLog = strFile + ".log";
    // Its warnings (no header, no start address) go to the log; shown only
    // when it refuses the file.
    const std::string strCommand = "srec_cat '" + strFile + "' " + pszFormat + " -offset -" + std::to_string(nFirst) +
                                   " -o '" + strBin + "' -binary 2>'" + strLog + "'";
    EXPECT_EQ(std::system(strCommand.c_str()), 0) << strCommand << "\n" << ReadAll(strLog);
    const std::string str = ReadAll(strBin);
    return {str.begin(), str.end()};
  }
  static std::string Byte(int n) { return CPromFileWriter::FormatHex(static_cast<std::uint32_t>(n), 2); }
  // The page a View Prom dialog shows, from its dump list.
  static void ExpectPage(View& d, std::uint32_t nStart, const std::vector<std::uint8_t>& an) {
    EXPECT_EQ(d.m_nPageStart, nStart);
    CListCtrl list = d.GetListCtrl(View::IDC_DUMP_LIST);
    ASSERT_EQ(list.GetItemCount(), 16);
    EXPECT_EQ(list.GetItemText(0, 0), CPromFileWriter::FormatHex(nStart, 8));
    for (int i = 0; i < 256; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list.GetItemText(i / 16, 1 + i % 16), Byte(an[static_cast<std::size_t>(i)]));
    }
  }
};

TEST_F(ZelvorViewSpiProm, PagesAndSavedFilesShowTheProgrammedChip) {
  OpenSpiBoard("default");
  const std::vector<std::uint8_t> anData = Pattern(0x200, 3);
  Program(0, anData);
  const std::vector<std::uint8_t> anPage0(anData.begin(), anData.begin() + 256);
  const std::vector<std::uint8_t> anPage1(anData.begin() + 256, anData.begin() + 512);
  const std::vector<int> anDriveBefore = Mcu().m_pnDriveCells;

  const std::string strSrec = File("range.s19");
  const std::string strHex = File("view.hex");
  m_ui.ExpectDialog<View>(View::IDD, [&](View& d) {
    ExpectPage(d, 0, anPage0);
    EXPECT_EQ(d.GetDlgItemText(View::IDC_DEVICE_SIZE), "400000");
    EXPECT_FALSE(d.Control(View::IDC_16_BITS).visible);
    // At address 0, Prev Page stays there.
    d.UserClick(View::IDC_PREV_PAGE);
  });
  m_ui.ExpectDialog<View>(View::IDD, [&](View& d) {
    ExpectPage(d, 0, anPage0);
    d.UserClick(View::IDC_NEXT_PAGE);
  });
  m_ui.ExpectDialog<View>(View::IDD, [&](View& d) {
    ExpectPage(d, 0x100, anPage1);
    d.UserClick(View::IDC_SAVE_PROM);
  });
  // A range across both pages and past the programmed bytes.
  m_ui.ExpectDialog<Save>(Save::IDD, [&](Save& s) {
    s.m_strFileName = strSrec;
    s.UserClick(Save::IDC_ADDRESS_RANGE);
    s.UserEditText(Save::IDC_START_ADDRESS, "F8");
    s.UserEditText(Save::IDC_END_ADDRESS, "207");
    s.UserClick(Save::IDC_SRECORD);
    s.UserClick(IDOK);
  });
  // After the save the same page comes back, read again without its window.
  m_ui.ExpectDialog<View>(View::IDD, [&](View& d) {
    ExpectPage(d, 0x100, anPage1);
    d.UserClick(View::IDC_SAVE_PROM);
  });
  m_ui.ExpectDialog<Save>(Save::IDD, [&](Save& s) {
    s.m_strFileName = strHex;
    s.UserClick(Save::IDC_INTEL_HEX);
    s.UserClick(IDOK);
  });
  m_ui.ExpectDialog<View>(View::IDD, [&](View& d) { d.UserClick(IDOK); });
  m_ui.ClearLog();
  m_pView->OnSpiFlashViewProm();
  m_ui.VerifyAllShown();
  EXPECT_EQ(g_bFlashAbort.load(), 0);
  // Three pages and two saves had the window, painted as its bar moved under
  // the wait cursor; the two re-reads after a save had none.
  const std::vector<PromProgressShown> windows = PromProgressInLog(m_ui.Log());
  EXPECT_EQ(windows.size(), 5u);
  for (const PromProgressShown& window : windows) {
    EXPECT_GE(window.nPaints, 2);
    EXPECT_TRUE(window.bUnderWaitCursor);
  }

  // The chain as it was: SAMPLE/PRELOAD and the drive buffer of before.
  EXPECT_EQ(Mcu().m_nMode, CScanObj::kModeSamplePreload);
  EXPECT_EQ(Mcu().m_pnDriveCells, anDriveBefore);
  EXPECT_EQ(m_pDoc->m_bScanning, 0);

  // 16-byte S1 records, their count and the end record.
  const std::string strText = ReadAll(strSrec);
  EXPECT_EQ(strText.substr(0, 8), "S11300F8");
  EXPECT_NE(strText.find("\r\nS5030011"), std::string::npos);
  EXPECT_NE(strText.find("\r\nS90301F8"), std::string::npos);
  std::vector<std::uint8_t> anRange(anData.begin() + 0xF8, anData.end());
  anRange.insert(anRange.end(), 8, 0xFF);
  EXPECT_EQ(ThroughSrecCat(strSrec, "-motorola", 0xF8), anRange);

  const std::string strHexText = ReadAll(strHex);
  EXPECT_EQ(strHexText.substr(0, 9), ":10010000");
  EXPECT_EQ(strHexText.substr(strHexText.size() - 13), ":00000001FF\r\n");
  EXPECT_EQ(ThroughSrecCat(strHex, "-intel", 0x100), anPage1);
}

TEST_F(ZelvorViewSpiProm, SavesTakeTheAddressWidthFromTheRangeEnd) {
  OpenSpiBoard("default");
  Program(0x1FFF0, Pattern(32, 9));
  TakeSpiPins();
  struct Case {
    std::uint32_t nStart;
    std::uint32_t nEnd;
    const char* pszFirst;  // the first record's type, count and address
    const char* pszEnd;    // the end record's type, count and address
  };
  for (const Case& c : {Case{0xFFF0, 0xFFFF, "S113FFF0", "S903FFF0"},       // fits 16 bits
                        Case{0xFFF0, 0x1000F, "S21400FFF0", "S804010000"},    // ends past them
                        Case{0x1FFF0, 0x1FFFF, "S21401FFF0", "S80401FFF0"}}) {  // starts past them
    SCOPED_TRACE(c.pszFirst);
    const std::string strFile = File("w.s28");
    ASSERT_EQ(m_pView->SaveSpiPromSrecordFile(c.nStart, c.nEnd, strFile), CPromFileWriter::kWritten);
    const std::string strText = ReadAll(strFile);
    EXPECT_EQ(strText.compare(0, std::string(c.pszFirst).size(), c.pszFirst), 0) << strText;
    EXPECT_NE(strText.find(std::string("\r\n") + c.pszEnd), std::string::npos) << strText;
  }

  // Intel HEX across 64 KiB: one extended address record, the bytes intact.
  const std::string strHex = File("cross.hex");
  ASSERT_EQ(m_pView->SaveSpiPromIntelHexFile(0x1FFF0, 0x2000F, strHex), CPromFileWriter::kWritten);
  EXPECT_EQ(ReadAll(strHex).substr(0, 17), ":020000040001F9\r\n");
  EXPECT_EQ(ThroughSrecCat(strHex, "-intel", 0x1FFF0), Pattern(32, 9));

  // A start above the end: an empty Intel HEX file, not even the end record.
  ASSERT_EQ(m_pView->SaveSpiPromIntelHexFile(0x20, 0x10, strHex), CPromFileWriter::kWritten);
  EXPECT_EQ(ReadAll(strHex), "");

  // A file that cannot be made or completed is said with the reason.
  m_ui.ExpectMessageBox("Could not open file " + File("no/such/dir.hex") + "\nThe folder does not exist.");
  EXPECT_EQ(m_pView->SaveSpiPromIntelHexFile(0, 15, File("no/such/dir.hex")), CPromFileWriter::kOpenFailed);
  m_ui.VerifyAllShown();
  {
    CFullDisk full(0);
    m_ui.ExpectMessageBox("Could not write file " + strHex + "\nThe disk is full.");
    EXPECT_EQ(m_pView->SaveSpiPromIntelHexFile(0, 15, strHex), CPromFileWriter::kWriteFailed);
    m_ui.VerifyAllShown();
  }
  EXPECT_EQ(ReadAll(strHex), "");
}

TEST_F(ZelvorViewSpiProm, UnreadablePartShowsNoPageAndWritesNoFile) {
  OpenSpiBoard("page-addressed");
  // A page-addressed part whose definition lacks the page size cannot form
  // an address: no made-up page, no file of made-up bytes.
  Spi().m_spiDevice.m_bDataFlash = 1;
  Spi().m_spiDevice.m_nPageSize = 0;
  const std::vector<int> anDriveBefore = Mcu().m_pnDriveCells;
  m_ui.ExpectMessageBox(CSpiFlashEngine::kMsgNoPageSize);
  m_pView->OnSpiFlashViewProm();
  m_ui.VerifyAllShown();
  EXPECT_EQ(Mcu().m_nMode, CScanObj::kModeSamplePreload);
  EXPECT_EQ(Mcu().m_pnDriveCells, anDriveBefore);

  const std::string strFile = File("none.hex");
  m_ui.ExpectMessageBox(CSpiFlashEngine::kMsgNoPageSize);
  EXPECT_EQ(m_pView->SaveSpiPromIntelHexFile(0, 255, strFile), CPromFileWriter::kReadFailed);
  m_ui.VerifyAllShown();
  EXPECT_FALSE(std::ifstream(strFile).good());
}

TEST_F(ZelvorViewSpiProm, UtilitiesWorkTheChipsRegisters) {
  OpenSpiBoard("default");
  const std::vector<int> anDriveBefore = Mcu().m_pnDriveCells;
  // The File row is the device definition's, whatever the chip says.
  Spi().m_spiDevice.m_nId3 = 0x17;

  // The first opening shows nothing read yet.
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_PROM_MFR_ID), "");
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_STATUS_VALUE), "");
    d.UserClick(Util::IDC_READ_ID);
  });
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_PROM_MFR_ID), "ef");
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_PROM_ID2), "40");
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_PROM_ID3), "16");
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_FILE_ID3), "17");
    d.UserEditText(Util::IDC_WRITE_STATUS_VALUE, "1c");
    d.UserClick(Util::IDC_WRITE_STATUS);
  });
  // Read back after the write: the protection bits written.
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_STATUS_VALUE), "1c");
    d.UserClick(Util::IDC_AUTO_READ_STATUS);
    d.UserEditText(Util::IDC_WRITE_STATUS_VALUE, "0");
    d.UserClick(Util::IDC_WRITE_STATUS);
  });
  // Without the read back the box keeps the old value ...
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_STATUS_VALUE), "1c");
    d.UserClick(Util::IDC_READ_STATUS);
  });
  // ... which the chip no longer holds.
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_STATUS_VALUE), "0");
    d.UserEditText(Util::IDC_WRITE_CONFIG_VALUE, "42");
    d.UserClick(Util::IDC_WRITE_CONFIG);
  });
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_CONFIG_VALUE), "42");
    d.UserClick(Util::IDC_DEEP_POWER_DOWN);
  });
  // Powered down, the chip leaves SO floating high.
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) { d.UserClick(Util::IDC_READ_CONFIG); });
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_CONFIG_VALUE), "ff");
    d.UserClick(Util::IDC_RELEASE_POWER_DOWN);
  });
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) { d.UserClick(Util::IDC_READ_CONFIG); });
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_EQ(d.GetDlgItemText(Util::IDC_CONFIG_VALUE), "42");
    d.UserClick(IDOK);
  });
  m_pView->OnSpiFlashUtilities();
  m_ui.VerifyAllShown();
  EXPECT_EQ(g_bFlashAbort.load(), 0);
  EXPECT_EQ(Mcu().m_nMode, CScanObj::kModeSamplePreload);
  EXPECT_EQ(Mcu().m_pnDriveCells, anDriveBefore);
}

TEST_F(ZelvorViewSpiProm, UtilitiesEnableOnlyTheDevicesOpcodes) {
  OpenSpiBoard("signature");
  // No Read ID opcode: the button is off, yet the ids are read at the start.
  Spi().m_spiDevice.m_nCmdReadId = 0;
  Spi().m_spiDevice.m_nMfrId = 0x20;
  Spi().m_spiDevice.m_nCmdDeepPowerDown = 0;
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) {
    EXPECT_FALSE(d.Control(Util::IDC_READ_ID).enabled);
    EXPECT_FALSE(d.Control(Util::IDC_READ_CONFIG).enabled);
    EXPECT_FALSE(d.Control(Util::IDC_WRITE_CONFIG).enabled);
    EXPECT_FALSE(d.Control(Util::IDC_DEEP_POWER_DOWN).enabled);
    EXPECT_TRUE(d.Control(Util::IDC_READ_STATUS).enabled);
    EXPECT_TRUE(d.Control(Util::IDC_WRITE_STATUS).enabled);
    EXPECT_TRUE(d.Control(Util::IDC_RELEASE_POWER_DOWN).enabled);
    // The sequence went out with opcode 0, which the chip ignores: SO
    // floated high for every id byte.
    EXPECT_EQ(d.m_nPromMfrId, 0xFF);
    EXPECT_EQ(d.m_nPromId3, 0xFF);
    d.UserClick(IDOK);
  });
  m_pView->OnSpiFlashUtilities();
  m_ui.VerifyAllShown();
}

TEST_F(ZelvorViewSpiProm, CommandsRunThroughTheRouterWhileTheSetupIsReady) {
  OpenSpiBoard("default");
  CScriptedFrame frameHost;
  CMainFrame frame(&frameHost);
  frame.SetDocument(m_pDoc.get());
  CCommandRouter router(CommandTargets{&frame, m_pDoc.get(), m_pView.get()});
  const unsigned aIds[] = {ID_SPI_VIEW_PROM, ID_SPI_UTILITIES, ID_SPI_TEST};
  m_pDoc->m_spiSetup.m_bSpiSetupReady = 0;
  for (unsigned id : aIds) {
    CCmdUI state(id);
    router.Update(state);
    EXPECT_FALSE(state.m_bEnabled) << id;
  }
  m_pDoc->m_spiSetup.m_bSpiSetupReady = 1;
  for (unsigned id : aIds) {
    CCmdUI state(id);
    router.Update(state);
    EXPECT_TRUE(state.m_bEnabled) << id;
  }

  m_ui.ExpectDialog<View>(View::IDD, [](View& d) {
    EXPECT_EQ(d.GetListCtrl(View::IDC_DUMP_LIST).GetItemText(0, 1), "FF");
    d.UserClick(IDOK);
  });
  EXPECT_TRUE(router.Execute(ID_SPI_VIEW_PROM));
  m_ui.ExpectDialog<Util>(Util::IDD, [](Util& d) { d.UserClick(IDOK); });
  EXPECT_TRUE(router.Execute(ID_SPI_UTILITIES));
  m_ui.ExpectDialog(CDlgFlashTestNotice::IDD, [](CDialog& d) { d.UserClick(IDCANCEL); });
  EXPECT_TRUE(router.Execute(ID_SPI_TEST));
  m_ui.VerifyAllShown();
}

// Counts what would reach the board: a TAP reset or a chain scan.
class CCountingPort : public CNullPort {
 public:
  int ResetTap() override {
    ++m_nTouches;
    return 1;
  }
  int AllocScanBuffers(ScanDeviceList) override {
    ++m_nTouches;
    return 1;
  }
  int m_nTouches = 0;
};

TEST_F(ZelvorViewSpiProm, CommandsOnADeletedControllerNameItAndScanNothing) {
  struct Case {
    const char* pszName;
    unsigned nId;
  };
  const Case aCases[] = {
      {"View Prom reads pages through the pins", ID_SPI_VIEW_PROM},
      {"Utilities read the ids at once", ID_SPI_UTILITIES},
      {"Flash Test binds its panel to the pins", ID_SPI_TEST},
      {"Program runs after the setup check", ID_SPI_PROGRAM},
      {"Erase opens its options first", ID_SPI_ERASE},
      {"Verify runs after the setup check", ID_SPI_VERIFY},
  };
  CScriptedFrame frameHost;
  CMainFrame frame(&frameHost);
  frame.SetDocument(m_pDoc.get());
  CCommandRouter router(CommandTargets{&frame, m_pDoc.get(), m_pView.get()});
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszName);
    m_pDoc->m_spiSetup.FreeRows();
    OpenSpiBoard("default");
    // A data file named, so that only the lost device can stop the runs.
    m_pDoc->m_spiSetup.m_strSpiDataFile = File("data.bin");
    // The controller leaves the chain; the rows and the pin table still hold
    // its address, and the setup is still marked ready.
    m_pDoc->m_listSelDevices.push_back(&Mcu());
    m_pDoc->DeleteSelectedDevices();
    ASSERT_TRUE(m_pDoc->m_listDevices.empty());
    auto pPort = std::make_unique<CCountingPort>();
    CCountingPort& port = *pPort;
    m_pDoc->m_pPort = std::move(pPort);
    CCmdUI state(c.nId);
    router.Update(state);
    ASSERT_TRUE(state.m_bEnabled);

    m_ui.ExpectMessageBox(std::string(CFlashEngine::kMsgDeviceGone) + "    DUT1\n");
    EXPECT_TRUE(router.Execute(c.nId));
    m_ui.VerifyAllShown();
    EXPECT_EQ(port.m_nTouches, 0);
    for (const auto* pRows : {&m_pDoc->m_spiSetup.m_listSpiSignals, &m_pDoc->m_spiSetup.m_listSpiStatics})
      for (const auto& pRow : *pRows) EXPECT_EQ(pRow->m_pDevice, nullptr);
    for (const CFlashBusSignal* pPin : {&Spi().m_sigSpiSI, &Spi().m_sigSpiSO, &Spi().m_sigSpiSCK, &Spi().m_sigSpiCE})
      EXPECT_EQ(pPin->m_pDevice, nullptr);
  }
}

}  // namespace zelvor_view_spi_prom_test
}  // namespace tavrin::test
