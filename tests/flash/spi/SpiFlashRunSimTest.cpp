// SPI runs against the simulated serial flash chips: the controller's port
// pins reach one chip, the setup names them, and the engine's steps or whole
// runs (worker, status window, dialogs) erase, program and verify it. Last,
// the verdict of a verify on every path, the parallel runs' among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "flash/engine/DlgAmdWriteError.h"
#include "flash/engine/DlgFlashSpiWriteTimeout.h"
#include "flash/engine/DlgIntelWriteError.h"
#include "flash/engine/DlgSaveProm.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/DlgVerifyMismatch.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/spi/DlgFlashSpiEraseOptions.h"
#include "flash/spi/DlgFlashSpiEraseTimeout.h"
#include "flash/spi/DlgFlashSpiProtectionBits.h"
#include "flash/spi/SpiFlashEngine.h"
#include "support/SpiSetupRows.h"

namespace tavrin::test {
namespace spi_flash_run_sim_test {

const std::string kSpiFixtures = std::string(TEST_FIXTURES_DIR) + "/flash/spi/";
constexpr int kSlowestTck = 8;

std::string ReadAll(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// S2 records of 16 bytes from nAddress: the bytes, checksummed.
std::string S2File(std::uint32_t nAddress, const std::vector<std::uint8_t>& an) {
  std::string str;
  for (std::size_t n = 0; n < an.size(); n += 16) {
    const std::size_t nLen = std::min<std::size_t>(16, an.size() - n);
    const std::uint32_t a = nAddress + static_cast<std::uint32_t>(n);
    unsigned nSum = static_cast<unsigned>(nLen + 4) + (a >> 16 & 0xFF) + (a >> 8 & 0xFF) + (a & 0xFF);
    char sz[16];
    std::snprintf(sz, sizeof sz, "S2%02X%06X", static_cast<unsigned>(nLen + 4), a);
    str += sz;
    for (std::size_t i = 0; i < nLen; ++i) {
      std::snprintf(sz, sizeof sz, "%02X", an[n + i]);
      str += sz;
      nSum += an[n + i];
    }
    std::snprintf(sz, sizeof sz, "%02X\n", ~nSum & 0xFF);
    str += sz;
  }
  return str + "S804000000FB\n";
}

std::vector<std::uint8_t> Pattern(std::size_t nCount, int nSeed) {
  std::vector<std::uint8_t> an(nCount);
  for (std::size_t i = 0; i < nCount; ++i) an[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(nSeed)) & 0xFF);
  return an;
}

// The pod of the board, which can press the status window's ABORT right
// after a chosen data scan.
class CAbortingPort : public CPodUsbPort {
 public:
  using CPodUsbPort::CPodUsbPort;
  void ScanData(ScanDeviceList devices) override {
    CPodUsbPort::ScanData(devices);
    if (m_nAbortAfter > 0 && --m_nAbortAfter == 0) g_bFlashAbort = 1;
  }
  // Data scans to go before the abort; 0 never.
  int m_nAbortAfter = 0;
};

class SpiRunSim : public FlashBoardFixture {
 protected:
  CSpiFlashEngine& Spi() { return m_pView->GetSpiFlashEngine(); }
  CSpiFlashSetupRecord& SpiSetup() { return m_pDoc->m_spiSetup; }
  CScanObj& Mcu() { return *m_pDoc->m_listDevices.front(); }
  CAbortingPort* m_pPort = nullptr;

  // The controller on a board with one chip of the kind, the setup's rows on
  // its port pins, and the part record for the kind.
  // strChipOptions follow the kind on the chip's line.
  void OpenSpiBoard(const std::string& strKind, int nTck = kSlowestTck, const std::string& strExtra = "",
                    const std::string& strChipOptions = "") {
    const std::string strBoard = File(strKind + ".board");
    WriteFile(strBoard, "pod u1 0x4D59A041\nfloat 1\nclock scans\ndevice MCU " + kFlashDataDir +
                            "bsdl/TVM144.bsd\nspiflash U5 " + strKind + strChipOptions +
                            "\nspiflash U5 SI MCU.PA(0)\nspiflash U5 SCK MCU.PA(1)\nspiflash U5 CE MCU.PA(2)\n"
                            "spiflash U5 WP MCU.PA(3)\nspiflash U5 HOLD MCU.PA(4)\nspiflash U5 SO MCU.PB(0)\n"
                            "pullup MCU.PA(2)\npulldown MCU.PA(3)\npulldown MCU.PA(4)\n" +
                            strExtra);
    setenv("BROLVANE_BOARD", strBoard.c_str(), 1);
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    ASSERT_TRUE(ReadBsdlForSimulation(kFlashDataDir + "bsdl/TVM144.bsd", "", *pDev, astrErrors));
    pDev->m_strDutName = "DUT1";
    pDev->m_strDeviceName = "MCU";
    pDev->m_nMode = CScanObj::kModeSamplePreload;
    m_pDoc->m_listDevices.push_back(std::move(pDev));
    auto pPort = std::make_unique<CAbortingPort>(m_pDoc->m_nZoom, kFlashDataDir, 0x4D59A041, 1, nTck, kCableUsbPod);
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pPort = pPort.get();
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;

    AddRow(SpiSetup().m_listSpiSignals, "SI", "PA(0)");
    AddRow(SpiSetup().m_listSpiSignals, "SCK", "PA(1)");
    AddRow(SpiSetup().m_listSpiSignals, "CE", "PA(2)");
    AddRow(SpiSetup().m_listSpiSignals, "SO", "PB(0)");
    AddRow(SpiSetup().m_listSpiStatics, "", "PA(3)");
    AddRow(SpiSetup().m_listSpiStatics, "", "PA(4)");
    SpiSetup().m_bSpiSetupAccepted = 1;
    SpiSetup().m_strSpiDataFile = File("image.s28");
    SpiSetup().m_bSpiAutoClearProtection = 0;
    Spi().m_pSpiSignals = &SpiSetup().m_listSpiSignals;
    Spi().m_pSpiStatics = &SpiSetup().m_listSpiStatics;
    Spi().BuildSpiSignalTable();
    Spi().TakeSpiRunSettings(SpiSetup());
    UsePart(strKind);
  }
  void AddRow(CSpiFlashSetupRecord::RowList& rows, const std::string& strSignal, const std::string& strPin) {
    if (!test::AddSpiPinRow(rows, Mcu(), strSignal, strPin)) ADD_FAILURE() << "no pin " << strPin;
  }
  // Datasheet opcodes and geometry of each simulated kind.
  void UsePart(const std::string& strKind) {
    CScanFlashSpiInfo& p = Spi().m_spiDevice;
    p = CScanFlashSpiInfo();
    p.m_strMfr = "TEST";
    p.m_nCmdWriteEnable = 0x06;
    p.m_nCmdWriteDisable = 0x04;
    p.m_nCmdReadStatus = 0x05;
    p.m_nCmdWriteStatus = 0x01;
    p.m_nCmdReadData = 0x03;
    p.m_nCmdPageProgram = 0x02;
    p.m_nCmdBulkErase = 0xC7;
    p.m_nCmdSectorErase = 0x20;
    p.m_nSectorSize = 0x1000;
    p.m_nCmdBlockErase = 0xD8;
    p.m_nBlockSize = 0x10000;
    p.m_nProtectionBitMask = 0x1C;
    p.m_nPageSize = 256;
    p.m_nDeviceSizeBits = 4u << 23;
    p.m_nMfrId = 0xEF;
    p.m_nEraseTimeoutSecs = 80;
    p.m_nWriteTimeoutSecs = 1;
    if (strKind == "byte-program") {
      p.m_nMfrId = 0xBF;
      p.m_nDeviceSizeBits = 512u << 13;
      p.m_nPageSize = 1;
    } else if (strKind == "page-addressed") {
      p.m_nMfrId = 0x1F;
      p.m_bDataFlash = 1;
      p.m_nDeviceSizeBits = 8u << 20;
      p.m_nPageSize = 264;
      p.m_nCmdWriteEnable = 0x53;
      p.m_nCmdPageProgram = 0x82;
      p.m_nCmdReadData = 0xE8;
      p.m_nCmdReadStatus = 0xD7;
      p.m_nCmdPageErase = 0x81;
      p.m_nCmdBlockErase = 0x50;
      p.m_nBlockSize = 8 * 264;
      p.m_nCmdSectorErase = 0;
      p.m_nProtectionBitMask = 0x02;
    }
  }
  // The worker's frame before its steps, on the test's thread.
  void Prepare() {
    ResetStatusRingForRun();
    ASSERT_EQ(m_pDoc->m_pPort->ResetTap(), 1);
    Spi().PrepareChainForSpiFlash();
    Spi().SetSpiCeInactive();
    Spi().ApplySpiStaticPins();
    ASSERT_EQ(m_pView->ScanChainCapture(), 1);
    // The byte-program part powers up protected.
    if (!Spi().m_spiDevice.m_bDataFlash && Spi().SpiProtectionBitsSet()) {
      ASSERT_EQ(Spi().SpiClearProtectionBits(), 1);
    }
  }
  void WriteData(std::uint32_t nAddress, const std::vector<std::uint8_t>& an) {
    WriteFile(SpiSetup().m_strSpiDataFile, S2File(nAddress, an));
  }
  std::vector<std::uint8_t> Read(std::uint32_t nAddress, std::size_t nCount) {
    std::vector<std::uint8_t> an;
    Spi().SpiBeginRead(nAddress);
    for (std::size_t i = 0; i < nCount; ++i) an.push_back(static_cast<std::uint8_t>(Spi().SpiReadByte()));
    Spi().SpiEndTransfer();
    return an;
  }
  // Program and verify steps with their log.
  std::vector<std::string> ProgramAndVerify() {
    EXPECT_TRUE(Spi().SpiProgramStep());
    EXPECT_TRUE(Spi().SpiVerifyStep());
    return Log();
  }
  void Erase(std::uint32_t nCommand, std::uint32_t nUnit, std::vector<SpiEraseRange> aRanges) {
    Spi().m_nSpiRunEraseCmd = nCommand;
    Spi().m_nSpiRunEraseUnit = nUnit;
    SpiSetup().m_pSpiEraseRanges = std::move(aRanges);
    SpiSetup().m_nSpiEraseRanges = static_cast<int>(SpiSetup().m_pSpiEraseRanges.size());
    ASSERT_TRUE(Spi().SpiEraseStep());
  }
};

TEST_F(SpiRunSim, EachEraseKindClearsItsUnits) {
  struct Case {
    const char* pszKind;
    std::uint32_t nCommand, nUnit;  // 0: the part's bulk erase
    std::vector<SpiEraseRange> aRanges;
    std::uint32_t nErasedFrom, nErasedTo;  // FFh afterwards; the bytes around keep their data
    const char* pszLine;
  };
  const Case cases[] = {
      // A start off the unit boundary still reaches the unit holding the end.
      {"default", 0x20, 0x1000, {{0x1800, 0x2000}}, 0x1000, 0x3000, " >> Partial Erase Complete <<"},
      {"default", 0xD8, 0x10000, {{0x10, 0x20}}, 0x0, 0x10000, " >> Partial Erase Complete <<"},
      {"byte-program", 0, 0, {}, 0x0, 0x80000, " >> Bulk Erase Complete <<"},
      {"page-addressed", 0x81, 264, {{264 * 9, 264 * 9}}, 264 * 9, 264 * 10, " >> Partial Erase Complete <<"},
      {"page-addressed", 0x50, 2112, {{2112 * 2, 2112 * 2}}, 2112 * 2, 2112 * 3, " >> Partial Erase Complete <<"},
      // Block by block, each at its own block address.
      {"page-addressed", 0, 0, {}, 0x0, 2112 * 496, " >> Bulk Erase Complete <<"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszKind) + " " + std::to_string(c.nCommand));
    OpenSpiBoard(c.pszKind);
    Prepare();
    const std::uint32_t nProbeLow = c.nErasedFrom >= 8 ? c.nErasedFrom - 8 : 0;
    const std::uint32_t nSize = Spi().m_spiDevice.m_nDeviceSizeBits / 8;
    const std::uint32_t nProbeHigh = std::min(c.nErasedTo, nSize - 8);
    const std::vector<std::uint32_t> anProbes = {nProbeLow, c.nErasedFrom, (c.nErasedFrom + c.nErasedTo) / 2,
                                                 c.nErasedTo - 8, nProbeHigh, 2112 + 5};
    for (std::uint32_t a : anProbes) {
      WriteData(a, Pattern(8, 1));
      ASSERT_TRUE(Spi().SpiProgramStep());
    }
    Log();
    Erase(c.nCommand ? c.nCommand : Spi().m_spiDevice.m_nCmdBulkErase, c.nUnit, c.aRanges);
    EXPECT_TRUE(Has(Log(), c.pszLine));
    EXPECT_EQ(g_bEraseOk.load(), 1);
    for (std::uint32_t a : anProbes) {
      const bool bErased = a >= c.nErasedFrom && a < c.nErasedTo;
      EXPECT_EQ(Read(a, 8), bErased ? std::vector<std::uint8_t>(8, 0xFF) : Pattern(8, 1)) << std::hex << a;
    }
    EXPECT_EQ(g_bFlashAbort.load(), 0);
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

TEST_F(SpiRunSim, EraseTheChipDoesNotCarryOutEndsAsFailed) {
  struct Case {
    const char* pszWhat;
    int nStatus;                   // written before the erase: block protection
    std::uint32_t nWriteEnable;    // the part record's Write Enable opcode for the erase
    std::uint32_t nCommand, nUnit;  // 0: the part's bulk erase
    std::vector<SpiEraseRange> aRanges;
    std::vector<std::uint32_t> anKept, anErased;
    std::vector<std::string> astrLines;
  };
  const Case cases[] = {
      {"bulk, every block protected",
       0x1C,
       0x06,
       0,
       0,
       {},
       {0x0, 0x200000, 0x3FFF00},
       {},
       {"    * * * The device did not erase: Write Enable still set when it was ready (blocks protected?) * * *",
        " >> Bulk Erase FAILED <<"}},
      // The top 64 KiB protected: the unit below it is still erased.
      {"partial, one unit protected",
       0x04,
       0x06,
       0x20,
       0x1000,
       {{0x3F0000, 0x3F0000}, {0x1000, 0x1000}},
       {0x3F0000},
       {0x1000},
       {"    * * * The device did not erase at 0x3f0000: Write Enable still set when it was ready (blocks protected?) * * *",
        " >> Partial Erase FAILED <<"}},
      // An opcode the chip does not know: no WEL, so no erase.
      {"partial, Write Enable not taken",
       0x00,
       0x16,
       0x20,
       0x1000,
       {{0x1000, 0x1000}},
       {0x1000},
       {},
       {"    * * * The device did not erase at 0x1000: Write Enable was not latched (check its command code) * * *",
        " >> Partial Erase FAILED <<"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    OpenSpiBoard("default", 1);
    Prepare();
    std::vector<std::uint32_t> anProbes = c.anKept;
    anProbes.insert(anProbes.end(), c.anErased.begin(), c.anErased.end());
    // Page programs of their own: the engine's time-out flag stays set from
    // the case before, as it would until the next run.
    for (std::uint32_t a : anProbes) {
      Spi().SpiWriteEnable();
      Spi().SpiBeginPageProgram(a);
      for (std::uint8_t n : Pattern(8, 4)) Spi().SpiSendByte(n);
      Spi().SpiEndTransfer();
      for (int i = 0; i < 100 && Spi().SpiIsBusy(); ++i) {
      }
    }
    Spi().SpiWriteStatus(c.nStatus);
    for (int i = 0; i < 100 && Spi().SpiIsBusy(); ++i) {
    }
    ASSERT_EQ(Spi().SpiProtectionBitsSet(), c.nStatus);
    Log();
    Spi().m_spiDevice.m_nCmdWriteEnable = c.nWriteEnable;
    Erase(c.nCommand ? c.nCommand : Spi().m_spiDevice.m_nCmdBulkErase, c.nUnit, c.aRanges);
    const auto astr = Log();
    for (const std::string& str : c.astrLines) EXPECT_TRUE(Has(astr, str)) << str;
    EXPECT_FALSE(Has(astr, " >> Bulk Erase Complete <<"));
    EXPECT_FALSE(Has(astr, " >> Partial Erase Complete <<"));
    EXPECT_EQ(g_bEraseFailed.load(), 1);
    EXPECT_EQ(g_bEraseOk.load(), 0);
    EXPECT_EQ(g_bFlashAbort.load(), 0);
    for (std::uint32_t a : c.anKept) EXPECT_EQ(Read(a, 8), Pattern(8, 4)) << std::hex << a;
    for (std::uint32_t a : c.anErased) EXPECT_EQ(Read(a, 8), std::vector<std::uint8_t>(8, 0xFF)) << std::hex << a;
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

TEST_F(SpiRunSim, VerifyCatchesAPlantedMismatch) {
  OpenSpiBoard("default");
  Prepare();
  // Across a page boundary from an odd start.
  const std::vector<std::uint8_t> anFile = Pattern(0x40, 3);
  WriteData(0x1F0, anFile);
  auto astr = ProgramAndVerify();
  EXPECT_TRUE(Has(astr, "Verify PASSED"));
  EXPECT_TRUE(Has(astr, "  Verify operation complete"));
  EXPECT_TRUE(Has(astr, "  User specified address offset is: 0x0"));
  EXPECT_EQ(g_bProgramOk.load(), 1);

  // Three bytes cleared behind the file's back.
  const std::uint32_t anPlanted[] = {0x205, 0x206, 0x220};
  for (std::uint32_t a : anPlanted) {
    Spi().SpiWriteEnable();
    Spi().SpiBeginPageProgram(a);
    Spi().SpiSendByte(0x00);
    Spi().SpiEndTransfer();
    for (int i = 0; i < 100 && Spi().SpiIsBusy(); ++i) {
    }
  }
  const auto mismatchLine = [&](std::uint32_t a) {
    char sz[96];
    std::snprintf(sz, sizeof sz, "    Verify error at Address: 0x%x  File Data: 0x%x  Prom Data: 0x0", a, anFile[a - 0x1F0]);
    return std::string(sz);
  };

  using M = CDlgVerifyMismatch;
  constexpr int kAbortWindow = -1;  // the status window's ABORT while the dialog is up, then Next
  constexpr int kBoxThenNext = -2;  // "Don't show this dialog again" ticked, then Next
  struct Case {
    const char* pszWhat;
    std::vector<int> anButtons;  // pressed at each showing
    int bSkipErrors;
    const char* pszResult;
    const char* pszComplete;  // nullptr: no such line
    int nLogged;              // planted bytes logged, in order
    int nPercent;             // the bar at the end
  };
  const Case cases[] = {
      // The rest of the verify as with skip verify errors: the unseen ones
      // fail it. Only this verify: the next one shows the dialog again.
      {"box ticked", {kBoxThenNext}, 0, "Verify FAILED", "  Verify operation FAILED, 3 bytes passed over", 3, 100},
      // Try Again reads again; Next passes over, logged and counted, and the
      // verify goes on to the end but fails.
      {"next", {M::IDC_RETRY, M::IDC_NEXT, M::IDC_NEXT, M::IDC_NEXT}, 0, "Verify FAILED",
       "  Verify operation FAILED, 3 bytes passed over", 3, 100},
      // Stopped at the second: the bar shows the bytes settled before it.
      {"abort", {M::IDC_NEXT, M::IDC_ABORT}, 0, "Verify FAILED", nullptr, 2, 0x16 * 100 / 0x40},
      {"window abort", {kAbortWindow}, 0, "Verify ABORTED", nullptr, 1, 0x16 * 100 / 0x40},
      // Not shown: logged, counted, and the verify fails.
      {"not shown", {}, 1, "Verify FAILED", "  Verify operation FAILED, 3 bytes passed over", 3, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    ResetStatusRingForRun();
    std::size_t nShown = 0;
    for (int nButton : c.anButtons)
      m_ui.ExpectDialog<M>(M::IDD, [&, nButton](M& dlg) {
        // Try Again shows the same byte once more.
        const std::uint32_t a = anPlanted[nShown > 0 && c.anButtons[0] == M::IDC_RETRY ? nShown - 1 : nShown];
        ++nShown;
        EXPECT_EQ(dlg.m_nAddress, static_cast<int>(a));
        EXPECT_EQ(dlg.m_nFileData, anFile[a - 0x1F0]);
        EXPECT_EQ(dlg.m_nPromData, 0);
        if (nButton == kAbortWindow) g_bFlashAbort = 1;
        if (nButton == kBoxThenNext) dlg.UserClick(M::IDC_DONT_SHOW_AGAIN);
        dlg.UserClick(nButton < 0 ? M::IDC_NEXT : nButton);
      });
    Spi().m_bSpiRunSkipVerifyErrors = c.bSkipErrors;
    EXPECT_TRUE(Spi().SpiVerifyStep());
    m_ui.VerifyAllShown();
    astr = Log();
    EXPECT_TRUE(Has(astr, c.pszResult));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Has(astr, mismatchLine(anPlanted[i])), i < c.nLogged) << i;
    if (c.pszComplete)
      EXPECT_EQ(astr[astr.size() - 2], c.pszComplete);
    else
      EXPECT_EQ(astr[astr.size() - 2], c.pszResult);
    EXPECT_EQ(g_nVerifyPercent.load(), c.nPercent);
    // The setup's option and the run's setting stay as they were.
    EXPECT_EQ(SpiSetup().m_bSpiSkipVerifyErrors, 0);
    EXPECT_EQ(Spi().m_bSpiRunSkipVerifyErrors, c.bSkipErrors);
  }
}

TEST_F(SpiRunSim, DataBeyondTheDeviceIsRefusedBeforeWriting) {
  OpenSpiBoard("byte-program");
  Prepare();
  // The last 4 bytes of the file fall past the 512 KiB part, where they would
  // wrap onto its start.
  WriteData(0x7FFF0, Pattern(0x14, 5));
  Spi().m_bSpiRunSkipErase = 1;
  EXPECT_FALSE(Spi().SpiProgramStep());
  EXPECT_EQ(g_bProgramFailed.load(), 1);
  EXPECT_EQ(Read(0x7FFF0, 4), std::vector<std::uint8_t>(4, 0xFF));
  EXPECT_EQ(Read(0x0, 4), std::vector<std::uint8_t>(4, 0xFF));
}

TEST_F(SpiRunSim, ObjcopyFilesProgramVerifyAndReadBack) {
  const std::string strImage = ReadAll(kSpiFixtures + "objcopy_image.bin");
  ASSERT_EQ(strImage.size(), 3000u);
  for (const char* pszFile : {"objcopy_image.hex", "objcopy_image.srec"}) {
    SCOPED_TRACE(pszFile);
    OpenSpiBoard("default", 1);
    Prepare();
    SpiSetup().m_strSpiDataFile = kSpiFixtures + pszFile;
    const auto astr = ProgramAndVerify();
    EXPECT_TRUE(Has(astr, "Verify PASSED"));
    EXPECT_TRUE(Has(astr, "         Bytes in file......................... 0xbb8"));
    const std::vector<std::uint8_t> an = Read(0x2FF80, strImage.size());
    EXPECT_EQ(std::string(an.begin(), an.end()), strImage);
    EXPECT_EQ(Read(0x2FF7F, 1), std::vector<std::uint8_t>{0xFF});
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

TEST_F(SpiRunSim, PageAddressedAndByteProgramPartsKeepTheirNeighbours) {
  // The fast clock: the part must be waited for between its commands.
  for (const char* pszKind : {"page-addressed", "byte-program"}) {
    SCOPED_TRACE(pszKind);
    OpenSpiBoard(pszKind, 1);
    Prepare();
    WriteData(0x100, Pattern(0x30, 7));
    ASSERT_TRUE(Spi().SpiProgramStep());
    // A second file in the same page leaves the first one's bytes alone.
    WriteData(0x140, Pattern(0x10, 9));
    const auto astr = ProgramAndVerify();
    EXPECT_TRUE(Has(astr, "Verify PASSED"));
    EXPECT_EQ(Read(0x100, 0x30), Pattern(0x30, 7));
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

// Whole runs through the router: worker thread, status window and the
// worker's dialogs.
class SpiRunRouted : public SpiRunSim {
 protected:
  // expectWorker adds the dialogs the worker shows, after the status window.
  std::vector<std::string> Run(unsigned nId, const std::function<void()>& expectWorker = {}) {
    CMainFrame frame(nullptr);
    frame.SetDocument(m_pDoc.get());
    CCommandRouter router({&frame, m_pDoc.get(), m_pView.get()});
    std::vector<std::string> astr;
    ExpectStatusWindow(astr);
    if (expectWorker) expectWorker();
    EXPECT_TRUE(router.Execute(nId));
    m_ui.VerifyAllShown();
    return astr;
  }
};

// A wrong file with verify errors passed over unshown: the status window
// lists the first thousand mismatches and one line counting the rest; the
// step's count and its failure stay whole.
TEST_F(SpiRunRouted, AFloodOfMismatchesIsListedUpToABound) {
  OpenSpiBoard("default");
  // Never programmed: every byte reads FFh, none of the file's does.
  WriteData(0x0, std::vector<std::uint8_t>(1050, 0x00));
  SpiSetup().m_bSpiSkipVerifyErrors = 1;
  Spi().TakeSpiRunSettings(SpiSetup());
  EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
  const auto astr = Run(ID_SPI_VERIFY);
  std::vector<std::string> astrListed;
  for (const std::string& str : astr)
    if (str.rfind("    Verify error", 0) == 0) astrListed.push_back(str);
  ASSERT_EQ(astrListed.size(), 1000u);
  EXPECT_EQ(astrListed.front(), "    Verify error at Address: 0x0  File Data: 0x0  Prom Data: 0xff");
  EXPECT_EQ(astrListed.back(), "    Verify error at Address: 0x3e7  File Data: 0x0  Prom Data: 0xff");
  const auto itLast = std::find(astr.begin(), astr.end(), astrListed.back());
  ASSERT_NE(itLast + 1, astr.end());
  EXPECT_EQ(*(itLast + 1), "    50 more verify errors not listed");
  EXPECT_EQ(std::count(astr.begin(), astr.end(), *(itLast + 1)), 1);
  EXPECT_TRUE(Has(astr, "Verify FAILED"));
  EXPECT_TRUE(Has(astr, "  Verify operation FAILED, 1050 bytes passed over"));
  EXPECT_EQ(g_bVerifyFailed.load(), 1);
}

TEST_F(SpiRunRouted, ProgramEraseAndVerifyCommandsRunOnTheWorker) {
  OpenSpiBoard("default");
  SpiSetup().m_bSpiSkipErase = 1;
  WriteData(0x3000, Pattern(0x200, 11));
  EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
  const std::vector<int> anDriveBefore = Mcu().m_pnDriveCells;

  auto astr = Run(ID_SPI_PROGRAM);
  EXPECT_TRUE(Has(astr, "Resetting JTAG Scan Chain ..."));
  EXPECT_TRUE(Has(astr, "Verify PASSED"));
  EXPECT_EQ(g_bProgramOk.load(), 1);
  // The chain as it was before the run.
  EXPECT_EQ(Mcu().m_nMode, CScanObj::kModeSamplePreload);
  EXPECT_EQ(Mcu().m_pnDriveCells, anDriveBefore);

  // A sector erase of the range, with the protection choice for this run only.
  using E = CDlgFlashSpiEraseOptions;
  Spi().m_bSpiRunAutoClearProtection = 0;
  m_ui.ExpectDialog<E>(E::IDD, [](E& dlg) {
    dlg.UserClick(E::IDC_ERASE_PART);
    dlg.SetDlgItemText(E::IDC_START_ADDRESS, "3100");
    dlg.SetDlgItemText(E::IDC_END_ADDRESS, "3100");
    dlg.UserClick(E::IDC_ADD);
    EXPECT_EQ(dlg.m_bAutoClearProtection, 1);
    dlg.UserClick(E::IDC_SECTOR_ERASE);
  });
  astr = Run(ID_SPI_ERASE);
  EXPECT_TRUE(Has(astr, "    - Erasing 0x1000 byte block containing address 0x3000"));
  EXPECT_TRUE(Has(astr, " >> Partial Erase Complete <<"));
  EXPECT_FALSE(Has(astr, "VERIFY DEVICE"));
  EXPECT_EQ(SpiSetup().m_nSpiEraseRanges, 1);
  EXPECT_EQ(Spi().m_bSpiRunAutoClearProtection, 0);

  // The mismatch dialog, shown from the worker.
  astr = Run(ID_SPI_VERIFY, [this] {
    using M = CDlgVerifyMismatch;
    m_ui.ExpectDialog<M>(M::IDD, [](M& dlg) {
      EXPECT_EQ(dlg.m_nAddress, 0x3000);
      dlg.UserClick(M::IDC_ABORT);
    });
  });
  EXPECT_FALSE(Has(astr, "PROGRAM DEVICE"));
  EXPECT_TRUE(Has(astr, "Verify FAILED"));
  // The window's list, which its report saves, keeps the byte the user stopped at.
  EXPECT_TRUE(Has(astr, "    Verify error at Address: 0x3000  File Data: 0xb  Prom Data: 0xff"));
  EXPECT_FALSE(Has(astr, "  Verify operation complete"));
  EXPECT_EQ(g_bVerifyFailed.load(), 1);
}

TEST_F(SpiRunRouted, DataPastTheDeviceIsRefusedBeforeTheErase) {
  constexpr std::uint32_t kEnd = 0x400000;  // the default part's 4 MiB
  struct Case {
    const char* pszWhat;
    std::uint32_t nFileAddress;
    int nMode;  // 0 the file's addresses, 1 an added offset, 2 an override address
    std::uint32_t nValue;
  };
  const Case cases[] = {
      {"the file's addresses", kEnd - 0x10, 0, 0},
      {"an added offset", 0x10, 1, kEnd - 0x20},
      {"an override address", 0x400, 2, kEnd - 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    OpenSpiBoard("default", 1);
    SpiSetup().m_bSpiSkipErase = 0;
    Spi().TakeSpiRunSettings(SpiSetup());
    Spi().m_nSpiRunAddrOffset = c.nMode == 1 ? c.nValue : 0;
    Spi().m_bSpiRunOverrideAddr = c.nMode == 2 ? 1 : 0;
    Spi().m_nSpiRunOverrideAddr = c.nMode == 2 ? c.nValue : 0;
    // Data already on the part, at its start and just below the file's place.
    Prepare();
    for (std::uint32_t a : {0x0u, kEnd - 0x100}) {
      Spi().SpiWriteEnable();
      Spi().SpiBeginPageProgram(a);
      for (std::uint8_t n : Pattern(8, 6)) Spi().SpiSendByte(n);
      Spi().SpiEndTransfer();
      for (int i = 0; i < 100 && Spi().SpiIsBusy(); ++i) {
      }
    }
    // One byte past the end.
    WriteData(c.nFileAddress, Pattern(0x11, 8));
    EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
    const auto astr = Run(ID_SPI_PROGRAM);
    EXPECT_TRUE(Has(astr, "  * *  ERROR: Data reaches address 0x400000, beyond the device (0x400000 bytes) * *"));
    EXPECT_TRUE(Has(astr, "  * *  The device was not erased. * *"));
    EXPECT_FALSE(Has(astr, std::string(23, ' ') + "BULK ERASE PROM"));
    EXPECT_EQ(g_bProgramFailed.load(), 1);
    EXPECT_EQ(g_bEraseOk.load() + g_bEraseFailed.load(), 0);
    EXPECT_EQ(g_bFlashRunDone.load(), 1);
    Prepare();
    EXPECT_EQ(Read(0x0, 8), Pattern(8, 6));
    EXPECT_EQ(Read(kEnd - 0x100, 8), Pattern(8, 6));
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

TEST_F(SpiRunRouted, DataFileWithoutDataIsRefusedBeforeTheErase) {
  const std::string strSrecord =
      "ERROR WITH S-RECORD FILE:\n\n"
      "Every line in the S-Record file must have the following format:\n\n"
      "S<type><length><address><data...><checksum>   or\n"
      "S4<length><address><name>,<checksum>";
  const std::string strIntel =
      "ERROR WITH INTEL HEX-RECORD FILE:\n\n"
      "Every line in the Hex-Record file must have the following format:\n\n"
      ":<count if char pairs in data field(2)><2 byte addr(4)><type(2)><data...><checksum(2)>";
  struct Case {
    const char* pszWhat;
    std::string strText;
    const std::string& strMessage;
  };
  const Case cases[] = {
      {"empty", "", strSrecord},
      {"blanks only", std::string(6000, ' ') + "\n\n", strSrecord},
      // A header and an end record, the data between them lost.
      {"S0 and S8 only", "S00600004844521B\nS804000000FB\n", strSrecord},
      {"Intel end record only", ":00000001FF\n", strIntel},
  };
  OpenSpiBoard("default", 1);
  SpiSetup().m_bSpiSkipErase = 0;
  Spi().TakeSpiRunSettings(SpiSetup());
  Prepare();
  Spi().SpiWriteEnable();
  Spi().SpiBeginPageProgram(0x40);
  for (std::uint8_t n : Pattern(8, 3)) Spi().SpiSendByte(n);
  Spi().SpiEndTransfer();
  for (int i = 0; i < 100 && Spi().SpiIsBusy(); ++i) {
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    WriteFile(SpiSetup().m_strSpiDataFile, c.strText);
    EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
    const auto astr = Run(ID_SPI_PROGRAM, [&] { m_ui.ExpectMessageBox(c.strMessage); });
    EXPECT_TRUE(Has(astr, "  * *  ERROR: Could not open Data file * *"));
    EXPECT_TRUE(Has(astr, "  * *  The device was not erased. * *"));
    EXPECT_EQ(g_bProgramFailed.load(), 1);
    EXPECT_EQ(g_bEraseOk.load() + g_bEraseFailed.load(), 0);
    Prepare();
    EXPECT_EQ(Read(0x40, 8), Pattern(8, 3));
  }
}

TEST_F(SpiRunRouted, ProgramIsCompleteOnlyWhenItFinished) {
  using W = CDlgFlashSpiWriteTimeout;
  constexpr int kNoTimeout = 0;
  constexpr int kAbortWindow = -1;  // the status window's ABORT while the dialog is up, then NEXT
  struct Case {
    const char* pszWhat;
    const char* pszFault;
    int nButton;  // in the write time-out dialog
    const char* pszLast;  // the line before the elapsed one
    int nPercent;
  };
  const Case cases[] = {
      {"written", "", kNoTimeout, "  Program operation complete", 100},
      {"timed out", "fault flash U5 stuckbusy\n", W::IDC_ABORT, "  Closing Data File", 50},
      {"aborted", "fault flash U5 stuckbusy\n", kAbortWindow, "  Closing Data File", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    OpenSpiBoard("default", 1, c.pszFault);
    SpiSetup().m_bSpiSkipErase = 1;
    SpiSetup().m_bSpiSkipVerify = 1;
    Spi().TakeSpiRunSettings(SpiSetup());
    // Two pages: the first one's wait is half way.
    WriteData(0x0, Pattern(0x200, 12));
    EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
    m_clock.m_nStep = c.nButton == kNoTimeout ? 0 : 1;
    const auto astr = Run(ID_SPI_PROGRAM, [&] {
      if (c.nButton == kNoTimeout) return;
      m_ui.ExpectDialog<W>(W::IDD, [&](W& dlg) {
        if (c.nButton == kAbortWindow) g_bFlashAbort = 1;
        dlg.UserClick(c.nButton == kAbortWindow ? W::IDC_NEXT : c.nButton);
      });
    });
    m_clock.m_nStep = 0;
    const auto it = std::find(astr.begin(), astr.end(), std::string(23, ' ') + "PROGRAM DEVICE");
    ASSERT_NE(it, astr.end());
    std::vector<std::string> astrStep(it, astr.end());
    ASSERT_GE(astrStep.size(), 2u);
    EXPECT_EQ(astrStep[astrStep.size() - 2], c.pszLast);
    EXPECT_EQ(Has(astrStep, "  Program operation complete"), c.nButton == kNoTimeout);
    EXPECT_EQ(Has(astrStep, "Prgramming FAILED"), c.nButton == W::IDC_ABORT);
    EXPECT_EQ(Has(astrStep, "Programing ABORTED"), c.nButton == kAbortWindow);
    EXPECT_EQ(g_bProgramOk.load(), c.nButton == kNoTimeout ? 1 : 0);
    EXPECT_EQ(g_nProgramPercent.load(), c.nPercent);
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

TEST_F(SpiRunRouted, FaultsOfTheChipAreReportedAsFailures) {
  enum { kNone, kEraseTimeout, kWriteTimeout };
  struct Case {
    const char* pszFault;
    bool bErase;
    bool bProtectionDialog;  // status bits read as set: answered with Ignore
    int nTimeoutDialog;
    const char* pszLine;
    std::atomic<int>* pbFailed;
  };
  const Case cases[] = {
      {"stuckbusy", true, false, kEraseTimeout, " >> Bulk Erase Aborted <<", &g_bEraseFailed},
      // SO floats high: every status bit reads set, the part forever busy.
      {"nochip", false, true, kWriteTimeout, "Prgramming FAILED", &g_bProgramFailed},
      // The erase refused, Ignore having left the blocks protected.
      {"protected", true, true, kNone, " >> Bulk Erase FAILED <<", &g_bEraseFailed},
      // Writes refused: found out by the verify.
      {"protected", false, true, kNone, "Verify FAILED", &g_bVerifyFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFault);
    OpenSpiBoard("default", kSlowestTck, std::string("fault flash U5 ") + c.pszFault + "\n");
    SpiSetup().m_bSpiSkipErase = c.bErase ? 0 : 1;
    SpiSetup().m_bSpiSkipVerifyErrors = 1;
    Spi().TakeSpiRunSettings(SpiSetup());
    WriteData(0x0, Pattern(0x10, 2));
    EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
    // Every reading of the clock a second later: time limits run out at once.
    m_clock.m_nStep = 1;
    const auto astr = Run(ID_SPI_PROGRAM, [&] {
      using P = CDlgFlashSpiProtectionBits;
      using W = CDlgFlashSpiWriteTimeout;
      if (c.bProtectionDialog) m_ui.ExpectDialog<P>(P::IDD, [](P& dlg) { dlg.UserClick(P::IDC_IGNORE); });
      if (c.nTimeoutDialog == kEraseTimeout)
        m_ui.ExpectDialog(CDlgFlashSpiEraseTimeout::IDD, [](CDialog& dlg) { dlg.EndDialog(IDOK); });
      if (c.nTimeoutDialog == kWriteTimeout) m_ui.ExpectDialog<W>(W::IDD, [](W& dlg) { dlg.UserClick(W::IDC_ABORT); });
    });
    EXPECT_TRUE(Has(astr, c.pszLine));
    EXPECT_EQ(c.pbFailed->load(), 1);
    EXPECT_EQ(g_bFlashRunDone.load(), 1);
    m_clock.m_nStep = 0;
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

TEST_F(SpiRunRouted, EraseRangesThatWouldEraseNothingAreRefusedBeforeTheRun) {
  using E = CDlgFlashSpiEraseOptions;
  OpenSpiBoard("default");
  WriteData(0, Pattern(0x10, 1));
  EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
  const std::uint32_t nSize = Spi().m_spiDevice.m_nDeviceSizeBits / 8;
  const std::string strFile = File("inverted.erase");
  WriteFile(strFile, "   0x0    0xFFF\n   0x2000 0x100\n");
  struct Case {
    const char* pszWhat;
    std::vector<SpiEraseRange> aStored;  // the document's ranges as the dialog opens
    // Then the user's edits, which expect the refusal themselves.
    std::function<void(E&, const std::string&)> edit;
    std::string strMessage;
  };
  const Case cases[] = {
      {"Change gives the second row an end before its start", {{0x0, 0xFFF}, {0x2000, 0x2FFF}},
       [&](E& dlg, const std::string& strMessage) {
         m_ui.ExpectMessageBox(strMessage);
         dlg.UserSetSelected(E::IDC_RANGE_LIST, 0, true);
         dlg.UserSetSelected(E::IDC_RANGE_LIST, 1, true);
         dlg.SetDlgItemText(E::IDC_END_ADDRESS, "100");
         dlg.UserClick(E::IDC_CHANGE);
       },
       "End Address must greater than Start Address."},
      {"a loaded file's range ending before its start", {},
       [&](E& dlg, const std::string& strMessage) {
         m_ui.ExpectFileDialog(strFile);
         m_ui.ExpectMessageBox(strMessage);
         dlg.UserClick(E::IDC_LOAD);
       },
       "Some address sets are not valid so they were not added to list."},
      // Ranges the list still holds from an earlier command.
      {"a stored range ending before its start", {{0x0, 0xFFF}, {0x2000, 0x100}}, {},
       CSpiFlashEngine::EraseRangeMessage({0x2000, 0x100}, nSize)},
      {"a stored range starting beyond the device", {{nSize, nSize + 0xFFF}}, {},
       CSpiFlashEngine::EraseRangeMessage({nSize, nSize + 0xFFF}, nSize)},
  };
  CMainFrame frame(nullptr);
  frame.SetDocument(m_pDoc.get());
  CCommandRouter router({&frame, m_pDoc.get(), m_pView.get()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    SpiSetup().m_pSpiEraseRanges = c.aStored;
    SpiSetup().m_nSpiEraseRanges = static_cast<int>(c.aStored.size());
    const bool bInDialog = static_cast<bool>(c.edit);
    m_ui.ExpectDialog<E>(E::IDD, [&](E& dlg) {
      dlg.UserClick(E::IDC_ERASE_PART);
      if (bInDialog) {
        c.edit(dlg, c.strMessage);
        dlg.UserClick(IDCANCEL);
      } else {
        dlg.UserClick(E::IDC_SECTOR_ERASE);
      }
    });
    if (!bInDialog) m_ui.ExpectMessageBox(c.strMessage);
    EXPECT_TRUE(router.Execute(ID_SPI_ERASE));
    m_ui.VerifyAllShown();
    // No status window: the run never started, nothing was sent.
    EXPECT_EQ(g_bFlashRunDone.load(), 0);
  }
}

TEST_F(SpiRunRouted, PageTooLargeToHoldIsRefusedBeforeTheRun) {
  // A hand-edited device list may carry any page size; the program step
  // would allocate it.
  OpenSpiBoard("default");
  Spi().m_spiDevice.m_nPageSize = 0x80000000u;
  WriteData(0, Pattern(0x10, 1));
  EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
  CMainFrame frame(nullptr);
  frame.SetDocument(m_pDoc.get());
  CCommandRouter router({&frame, m_pDoc.get(), m_pView.get()});
  m_ui.ExpectMessageBox(CSpiFlashEngine::kMsgPageTooLarge);
  EXPECT_TRUE(router.Execute(ID_SPI_PROGRAM));
  m_ui.VerifyAllShown();
  EXPECT_EQ(g_bFlashRunDone.load(), 0);
}

TEST_F(SpiRunRouted, EveryCommandRefusesAddressesPast16MiBOfALargerPart) {
  using E = CDlgFlashSpiEraseOptions;
  using V = CDlgViewProm;
  using S = CDlgSaveProm;
  const std::string strLimit = CSpiFlashEngine::AddressLimitMessage(0x1000000);
  const std::string strSaved = File("high.s28");
  struct Case {
    const char* pszCommand;
    unsigned nId;
    std::uint32_t nAddOffset;  // the data file's bytes at 0 go there
    std::function<void()> expect;
    const char* pszRunLine;  // the refusal of a run; none: refused before it starts
  };
  const Case cases[] = {
      {"Erase Part of Device, a range from below 16 MiB to past it", ID_SPI_ERASE, 0,
       [&] {
         m_ui.ExpectDialog<E>(E::IDD, [](E& dlg) {
           dlg.UserClick(E::IDC_ERASE_PART);
           dlg.SetDlgItemText(E::IDC_START_ADDRESS, "FFF000");
           dlg.SetDlgItemText(E::IDC_END_ADDRESS, "1000FFF");
           dlg.UserClick(E::IDC_ADD);
           dlg.UserClick(E::IDC_SECTOR_ERASE);
         });
         m_ui.ExpectMessageBox(strLimit);
       },
       nullptr},
      {"Program", ID_SPI_PROGRAM, 0x1000000, {},
       "  * *  ERROR: Data reaches address 0x1000000, beyond the reach of three address bytes (0x1000000 bytes) * *"},
      {"Verify", ID_SPI_VERIFY, 0x1000000, {},
       "  * *  ERROR: Data reaches address 0x1000000, beyond the reach of three address bytes (0x1000000 bytes) * *"},
      {"View Prom at a typed address and on a page across the limit", ID_SPI_VIEW_PROM, 0,
       [&] {
         for (const char* pszAddress : {"1000000", "FFFF80"}) {
           m_ui.ExpectDialog<V>(V::IDD, [pszAddress](V& d) {
             d.UserEditText(V::IDC_ADDRESS, pszAddress);
             d.UserClick(V::IDC_UPDATE_SCREEN);
           });
           m_ui.ExpectMessageBox(strLimit);
         }
         // The page shown before, not read again.
         m_ui.ExpectDialog<V>(V::IDD, [](V& d) {
           EXPECT_EQ(d.m_nPageStart, 0u);
           EXPECT_EQ(d.GetListCtrl(V::IDC_DUMP_LIST).GetItemText(0, 1), "04");
           d.UserClick(IDOK);
         });
       },
       nullptr},
      {"Save Prom of a range across the limit", ID_SPI_VIEW_PROM, 0,
       [&] {
         m_ui.ExpectDialog<V>(V::IDD, [](V& d) { d.UserClick(V::IDC_SAVE_PROM); });
         m_ui.ExpectDialog<S>(S::IDD, [&](S& d) {
           d.m_strFileName = strSaved;
           d.UserClick(S::IDC_ADDRESS_RANGE);
           d.UserEditText(S::IDC_START_ADDRESS, "FFFFF0");
           d.UserEditText(S::IDC_END_ADDRESS, "100000F");
           d.UserClick(S::IDC_SRECORD);
           d.UserClick(IDOK);
         });
         m_ui.ExpectMessageBox(strLimit);
         m_ui.ExpectDialog<V>(V::IDD, [](V& d) { d.UserClick(IDOK); });
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszCommand);
    SpiSetup().m_bSpiUseFileAddress = 1;
    SpiSetup().m_bSpiFileAddressAddOffset = 0;
    // The chip behind a 256 Mbit part's record: 16 MiB, where a fourth
    // address byte's worth wraps back to the start.
    OpenSpiBoard("default", kSlowestTck, "", " size 16M");
    Spi().m_spiDevice.m_nDeviceSizeBits = 1u << 28;
    Prepare();
    for (std::uint32_t a : {0x0u, 0xFFF000u}) {
      WriteData(a, Pattern(0x10, 4));
      ASSERT_TRUE(Spi().SpiProgramStep());
    }
    Log();
    WriteData(0, Pattern(0x10, 9));
    SpiSetup().m_bSpiSkipErase = 1;
    SpiSetup().m_bSpiUseFileAddress = c.nAddOffset == 0;
    SpiSetup().m_bSpiFileAddressAddOffset = c.nAddOffset != 0;
    SpiSetup().m_nSpiAddOffset = c.nAddOffset;
    Spi().TakeSpiRunSettings(SpiSetup());
    EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);

    if (c.pszRunLine) {
      const auto astr = Run(c.nId);
      EXPECT_TRUE(Has(astr, c.pszRunLine));
    } else {
      CMainFrame frame(nullptr);
      frame.SetDocument(m_pDoc.get());
      CCommandRouter router({&frame, m_pDoc.get(), m_pView.get()});
      c.expect();
      EXPECT_TRUE(router.Execute(c.nId));
      m_ui.VerifyAllShown();
    }
    // Nothing reached the chip at the wrapped addresses.
    Prepare();
    EXPECT_EQ(Read(0x0, 0x10), Pattern(0x10, 4));
    EXPECT_EQ(Read(0xFFF000, 0x10), Pattern(0x10, 4));
    EXPECT_FALSE(std::ifstream(strSaved).good());
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

TEST_F(SpiRunRouted, ViewPromAfterAnAbortedProgramShowsWhatThePartHolds) {
  using V = CDlgViewProm;
  // 256 bytes from 0x80: one page program up to 0x100, the next to 0x180.
  constexpr std::uint32_t kFirst = 0x80;
  struct Case {
    const char* pszWhere;
    int nScans;  // ABORT right after this many data scans of the run
    std::uint32_t nMinWritten, nMaxWritten;
  };
  const Case cases[] = {
      {"mid first page program", 1000, 1, 0x7F},
      {"waiting for the first page, more of the chunk to come", 2330, 0x80, 0x80},
      {"mid second page program", 3500, 0x81, 0xFF},
      {"the chunk's last byte sent", 4652, 0x100, 0x100},
  };
  const std::vector<std::uint8_t> anFile = Pattern(0x100, 12);
  // Two hex digits a byte, as the dump list shows them.
  const auto dump = [](V& d, int nFrom, int nCount) {
    std::vector<std::uint8_t> an;
    CListCtrl list = d.GetListCtrl(V::IDC_DUMP_LIST);
    for (int i = nFrom; i < nFrom + nCount; ++i)
      an.push_back(static_cast<std::uint8_t>(std::stoi(list.GetItemText(i / 16, 1 + i % 16), nullptr, 16)));
    return an;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhere);
    // The fast clock: a page write outlasts the scans to View Prom's first read.
    OpenSpiBoard("default", 1);
    SpiSetup().m_bSpiSkipErase = 1;
    SpiSetup().m_bSpiSkipVerify = 1;
    Spi().TakeSpiRunSettings(SpiSetup());
    WriteData(kFirst, anFile);
    EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
    m_pPort->m_nAbortAfter = c.nScans;
    EXPECT_TRUE(Has(Run(ID_SPI_PROGRAM), "Programing ABORTED"));

    // The page View Prom opens on, then the written range read again.
    std::vector<std::uint8_t> anOpened, anAgain;
    m_ui.ExpectDialog<V>(V::IDD, [&](V& d) {
      anOpened = dump(d, kFirst, 0x80);
      d.UserEditText(V::IDC_ADDRESS, "80");
      d.UserClick(V::IDC_UPDATE_SCREEN);
    });
    m_ui.ExpectDialog<V>(V::IDD, [&](V& d) {
      EXPECT_EQ(d.m_nPageStart, kFirst);
      anAgain = dump(d, 0, 0x100);
      d.UserClick(IDOK);
    });
    CMainFrame frame(nullptr);
    frame.SetDocument(m_pDoc.get());
    CCommandRouter router({&frame, m_pDoc.get(), m_pView.get()});
    EXPECT_TRUE(router.Execute(ID_SPI_VIEW_PROM));
    m_ui.VerifyAllShown();
    EXPECT_EQ(anOpened, std::vector<std::uint8_t>(anAgain.begin(), anAgain.begin() + 0x80));
    // The file's bytes up to the abort, the part's erased ones after them.
    std::uint32_t nWritten = 0;
    while (nWritten < anAgain.size() && anAgain[nWritten] == anFile[nWritten]) ++nWritten;
    EXPECT_GE(nWritten, c.nMinWritten);
    EXPECT_LE(nWritten, c.nMaxWritten);
    for (std::uint32_t i = nWritten; i < anAgain.size(); ++i) EXPECT_EQ(anAgain[i], 0xFF) << i;
    // Neither busy nor left with a Write Enable for a command never sent.
    Prepare();
    EXPECT_EQ(Spi().SpiReadStatus() & 0x03, 0);
    m_pDoc->m_pPort->ClosePort();
    m_pDoc->m_pPort.reset();
    m_pDoc->m_listDevices.clear();
    SpiSetup().FreeRows();
  }
}

// The verdict of a verify, on every path that reaches one: parallel (AMD and
// Intel, on its own and after PROG) and SPI. A word or byte passed over
// unmatched fails it, however it was passed over; Next still goes on.
enum class VerifyPath { AmdVerify, AmdProgram, IntelVerify, IntelProgram, SpiVerify, SpiProgram };
// Mismatch: one word (byte) differs; on PROG a stuck bit the write leaves.
// WriteError: the word takes, but the flash reports the write as failed.
enum class Fault { None, Mismatch, WriteError };
enum class Reply { IgnoreWriteError, Next, NextBoxTicked };

struct VerdictCase {
  const char* pszName;
  VerifyPath ePath;
  Fault eFault;
  int bSkipVerifyErrors;                 // the setup's don't-show option
  std::vector<Reply> aReplies;           // the worker's dialogs, in order
  std::vector<std::string> astrVerdict;  // the verify's result lines
  bool bOk;
};

using P = VerifyPath;
using F = Fault;
using R = Reply;
const std::vector<std::string> kComplete = {"Verify operation complete"};
const std::vector<std::string> kFailed = {"Verify operation FAILED"};
const std::vector<std::string> kWordPassedOver = {"Verify operation FAILED, 1 word passed over"};
const std::vector<std::string> kSpiPassed = {"Verify PASSED", "  Verify operation complete"};
const std::vector<std::string> kSpiFailed = {"Verify FAILED", "  Verify operation FAILED, 1 byte passed over"};

const VerdictCase kVerdictCases[] = {
    {"AmdVerifyNone", P::AmdVerify, F::None, 0, {}, kComplete, true},
    {"AmdVerifyNext", P::AmdVerify, F::Mismatch, 0, {R::Next}, kWordPassedOver, false},
    {"AmdVerifyBoxTicked", P::AmdVerify, F::Mismatch, 0, {R::NextBoxTicked}, kWordPassedOver, false},
    {"AmdVerifyNotShown", P::AmdVerify, F::Mismatch, 1, {}, kWordPassedOver, false},
    {"AmdProgramNone", P::AmdProgram, F::None, 0, {}, kComplete, true},
    {"AmdProgramIgnoredThenNext", P::AmdProgram, F::Mismatch, 0, {R::IgnoreWriteError, R::Next}, kWordPassedOver,
     false},
    {"AmdProgramIgnoredNotShown", P::AmdProgram, F::Mismatch, 1, {R::IgnoreWriteError}, kWordPassedOver, false},
    {"AmdProgramIgnoredReadsRight", P::AmdProgram, F::WriteError, 0, {R::IgnoreWriteError}, kFailed, false},
    {"IntelVerifyNone", P::IntelVerify, F::None, 0, {}, kComplete, true},
    {"IntelVerifyNext", P::IntelVerify, F::Mismatch, 0, {R::Next}, kWordPassedOver, false},
    {"IntelVerifyBoxTicked", P::IntelVerify, F::Mismatch, 0, {R::NextBoxTicked}, kWordPassedOver, false},
    {"IntelVerifyNotShown", P::IntelVerify, F::Mismatch, 1, {}, kWordPassedOver, false},
    {"IntelProgramNone", P::IntelProgram, F::None, 0, {}, kComplete, true},
    {"IntelProgramIgnoredThenNext", P::IntelProgram, F::Mismatch, 0, {R::IgnoreWriteError, R::Next}, kWordPassedOver,
     false},
    {"IntelProgramIgnoredNotShown", P::IntelProgram, F::Mismatch, 1, {R::IgnoreWriteError}, kWordPassedOver, false},
    {"IntelProgramIgnoredReadsRight", P::IntelProgram, F::WriteError, 0, {R::IgnoreWriteError}, kFailed, false},
    {"SpiVerifyNone", P::SpiVerify, F::None, 0, {}, kSpiPassed, true},
    {"SpiVerifyNext", P::SpiVerify, F::Mismatch, 0, {R::Next}, kSpiFailed, false},
    {"SpiVerifyBoxTicked", P::SpiVerify, F::Mismatch, 0, {R::NextBoxTicked}, kSpiFailed, false},
    {"SpiVerifyNotShown", P::SpiVerify, F::Mismatch, 1, {}, kSpiFailed, false},
    {"SpiProgramNone", P::SpiProgram, F::None, 0, {}, kSpiPassed, true},
};

void PrintTo(const VerdictCase& c, std::ostream* pOut) { *pOut << c.pszName; }

class VerifyPaths : public SpiRunSim {
 protected:
  static bool IsAmd(P e) { return e == P::AmdVerify || e == P::AmdProgram; }
  static bool IsSpi(P e) { return e == P::SpiVerify || e == P::SpiProgram; }
  // The parallel board and the data file of the case; the run's command.
  unsigned OpenParallel(const VerdictCase& c) {
    const bool bAmd = IsAmd(c.ePath);
    const bool bProgram = c.ePath == P::AmdProgram || c.ePath == P::IntelProgram;
    const bool bBad = c.eFault == F::Mismatch;
    std::string strFault;
    // The Intel board's low lane chip holds bus address 10h at its byte 8.
    if (bProgram && bBad) strFault = bAmd ? "fault flash U2 stuck 0x12 0x80 0\n" : "fault flash U3 stuck 8 0x01 1\n";
    if (c.eFault == F::WriteError) strFault = bAmd ? "fault flash U2 programerror\n" : "fault flash U4 programerror\n";
    const std::string strBoard = bAmd ? "flash_amd_x16.board" : "flash_intel_x8x2.board";
    const int nWidth = bAmd ? 16 : 8;
    OpenBoard(ShippedBoardWith(strBoard, {}, strFault), bAmd ? 0x4D59A011 : 0x4D59A021, 1, 16, nWidth, nWidth);
    // PROG writes three words at 10h, or one where every word fails; verify
    // alone meets a blank chip, where 4433h at 102h reads FFFFh.
    const std::uint8_t nLow = bBad ? 0x33 : 0xFF, nHigh = bBad ? 0x44 : 0xFF;
    std::vector<std::uint8_t> anFile{0xFF, 0xFF, nLow, nHigh};
    if (bProgram) anFile.assign(c.eFault == F::WriteError ? 2 : 6, bAmd ? 0x80 : 0xAA);
    CFlashSetupRecord& record = m_pDoc->m_flashSetup;
    WriteFile(record.m_strFlashDataFile, S2File(bProgram ? 0x10 : 0x100, anFile));
    record.m_bSkipErase = 1;  // the chips are blank
    record.m_bSkipVerifyErrors = c.bSkipVerifyErrors;
    record.m_bVerboseWrite = 1;
    AcceptRunSettings();
    return bProgram ? ID_FLASH_PROGRAM : ID_FLASH_VERIFY;
  }
  unsigned OpenSpi(const VerdictCase& c) {
    OpenSpiBoard("default");
    // Verify alone meets a blank part: 12h at 101h reads FFh.
    const bool bProgram = c.ePath == P::SpiProgram;
    const std::uint8_t nSecond = c.eFault == F::Mismatch ? 0x12 : 0xFF;
    WriteData(0x100, bProgram ? Pattern(4, 1) : std::vector<std::uint8_t>{0xFF, nSecond});
    SpiSetup().m_bSpiSkipErase = 1;
    SpiSetup().m_bSpiSkipVerifyErrors = c.bSkipVerifyErrors;
    Spi().TakeSpiRunSettings(SpiSetup());
    EXPECT_EQ(m_pView->CheckSpiSetup(0), 1);
    return bProgram ? ID_SPI_PROGRAM : ID_SPI_VERIFY;
  }
  // The command through the router, the worker's dialogs answered in order;
  // the status window's lines and the ids of the marks it shows at the end.
  void Run(unsigned nCommand, bool bAmd, const std::vector<R>& aReplies, std::vector<std::string>& astr,
           std::vector<int>& anMarks) {
    CMainFrame frame(nullptr);
    frame.SetDocument(m_pDoc.get());
    CCommandRouter router({&frame, m_pDoc.get(), m_pView.get()});
    ExpectStatusWindow(astr, false, &anMarks);
    using M = CDlgVerifyMismatch;
    using Amd = CDlgAmdWriteError;
    using Intel = CDlgIntelWriteError;
    for (R eReply : aReplies) {
      if (eReply == R::IgnoreWriteError && bAmd)
        m_ui.ExpectDialog<Amd>(Amd::IDD, [](Amd& dlg) { dlg.UserClick(Amd::IDC_IGNORE); });
      else if (eReply == R::IgnoreWriteError)
        m_ui.ExpectDialog<Intel>(Intel::IDD, [](Intel& dlg) { dlg.UserClick(Intel::IDC_IGNORE); });
      else
        m_ui.ExpectDialog<M>(M::IDD, [eReply](M& dlg) {
          if (eReply == R::NextBoxTicked) dlg.UserClick(M::IDC_DONT_SHOW_AGAIN);
          dlg.UserClick(M::IDC_NEXT);
        });
    }
    EXPECT_TRUE(router.Execute(nCommand));
    m_ui.VerifyAllShown();
  }
  // The verify marks among the marks shown.
  static std::vector<int> VerifyMarks(const std::vector<int>& anMarks) {
    using Status = CDlgProgrammingStatus;
    std::vector<int> an;
    for (int nMark : anMarks)
      if (nMark == Status::IDC_VERIFY_DONE || nMark == Status::IDC_VERIFY_FAILED) an.push_back(nMark);
    return an;
  }
};

class VerifyVerdict : public VerifyPaths, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerifyVerdict, PassingOverAMismatchFailsTheVerify) {
  const VerdictCase& c = GetParam();
  unsigned nCommand = 0;
  if (IsSpi(c.ePath))
    nCommand = OpenSpi(c);
  else
    ASSERT_NO_FATAL_FAILURE(nCommand = OpenParallel(c));
  std::vector<std::string> astr;
  std::vector<int> anMarks;
  Run(nCommand, IsAmd(c.ePath), c.aReplies, astr, anMarks);

  // The result lines, without the listed mismatches.
  std::vector<std::string> astrVerdict;
  for (const std::string& str : astr) {
    const std::string strTrimmed = str.substr(std::min(str.find_first_not_of(' '), str.size()));
    if (strTrimmed.rfind("Verify ", 0) == 0 && strTrimmed.rfind("Verify error", 0) != 0) astrVerdict.push_back(str);
  }
  EXPECT_EQ(astrVerdict, c.astrVerdict);
  // A parallel run ends with the verify's line.
  if (!IsSpi(c.ePath)) {
    ASSERT_FALSE(astr.empty());
    EXPECT_EQ(astr.back(), c.astrVerdict.back());
  }
  EXPECT_EQ(g_bVerifyOk.load(), c.bOk ? 1 : 0);
  EXPECT_EQ(g_bVerifyFailed.load(), c.bOk ? 0 : 1);
  using Status = CDlgProgrammingStatus;
  EXPECT_EQ(VerifyMarks(anMarks), std::vector<int>{c.bOk ? Status::IDC_VERIFY_DONE : Status::IDC_VERIFY_FAILED});
}

INSTANTIATE_TEST_SUITE_P(Paths, VerifyVerdict, ::testing::ValuesIn(kVerdictCases),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.pszName; });

// A word let go belongs to its own run: the Verify command after it, on a chip
// that reads right, passes.
TEST_F(VerifyPaths, AWordLetGoFailsOnlyItsOwnRunsVerify) {
  const VerdictCase c = {"", P::IntelProgram, F::WriteError, 0, {}, {}, false};
  ASSERT_NO_FATAL_FAILURE(OpenParallel(c));
  using Status = CDlgProgrammingStatus;
  std::vector<std::string> astr;
  std::vector<int> anMarks;
  Run(ID_FLASH_PROGRAM, false, {R::IgnoreWriteError}, astr, anMarks);
  EXPECT_EQ(VerifyMarks(anMarks), std::vector<int>{Status::IDC_VERIFY_FAILED});
  astr.clear();
  anMarks.clear();
  Run(ID_FLASH_VERIFY, false, {}, astr, anMarks);
  ASSERT_FALSE(astr.empty());
  EXPECT_EQ(astr.back(), "Verify operation complete");
  EXPECT_EQ(VerifyMarks(anMarks), std::vector<int>{Status::IDC_VERIFY_DONE});
}

}  // namespace spi_flash_run_sim_test
}  // namespace tavrin::test
