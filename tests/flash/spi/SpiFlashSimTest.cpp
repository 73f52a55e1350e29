// The SPI engine against the simulated serial flash chips: each test writes a
// board whose controller's port pins reach one chip, and drives it through
// real EXTEST scans, as a run does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiFlashEngine.h"
#include "port/PodUsbPort.h"
#include "port/jtagio/jtagio.h"
#include "support/ScriptedUi.h"

namespace tavrin::test {
namespace spi_flash_sim_test {

const std::string kDataDir = std::string(TEST_DATA_DIR) + "/";
constexpr std::uint32_t kPodId = 0x4D59A041;

class SpiFlashSim : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    unsetenv("BROLVANE_DLL");
  }
  void TearDown() override {
    ClosePort();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    g_bFlashAbort = 0;
  }
  void ClosePort() {
    m_pSpi.reset();
    m_pBus.reset();
    if (m_pDoc && m_pDoc->m_pPort) m_pDoc->m_pPort->ClosePort();
    m_pDoc.reset();
    jtagio_close_pod_library();
    m_statics.clear();
  }

  // A board with one chip of the kind on the controller's port A and B pins;
  // WP# and HOLD# pulled low, so the static pins must lift them.
  // strIds, when given, is the chip's id clause and names the board too.
  void OpenBoard(const std::string& strKind, const std::string& strIds = "") {
    OpenBoardWith(strIds.empty() ? strKind : strKind + "-" + strIds,
                  "spiflash U5 " + strKind + (strIds.empty() ? "" : " " + strIds) + "\n" +
                      "spiflash U5 SI MCU.PA(0)\nspiflash U5 SCK MCU.PA(1)\n"
                      "spiflash U5 CE MCU.PA(2)\nspiflash U5 WP MCU.PA(3)\n"
                      "spiflash U5 HOLD MCU.PA(4)\nspiflash U5 SO MCU.PB(0)\n"
                      "pullup MCU.PA(2)\npulldown MCU.PA(3)\npulldown MCU.PA(4)\n");
  }
  // The controller and the pod with strChips as the rest of the board; the
  // engine's pins as OpenBoard's.
  void OpenBoardWith(const std::string& strName, const std::string& strChips) {
    const std::string strBoard = m_folder.Path() + strName + ".board";
    std::ofstream(strBoard) << "pod u1 " << kPodId << "\nfloat 1\n"
                            << "device MCU " << kDataDir << "bsdl/TVM144.bsd\n"
                            << strChips;
    ClosePort();
    setenv("BROLVANE_BOARD", strBoard.c_str(), 1);

    m_pDoc = std::make_unique<CZelvorDoc>(kDataDir);
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    ASSERT_TRUE(ReadBsdlForSimulation(kDataDir + "bsdl/TVM144.bsd", "", *pDev, astrErrors));
    pDev->m_strDutName = "DUT1";
    pDev->m_strDeviceName = "MCU";
    pDev->m_nMode = CScanObj::kModeExtest;
    m_pDoc->m_listDevices.push_back(std::move(pDev));
    auto pPort = std::make_unique<CPodUsbPort>(m_pDoc->m_nZoom, kDataDir, kPodId, 1, 1, kCableUsbPod);
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;
    ASSERT_EQ(m_pDoc->m_pPort->ResetTap(), 1);
    m_pBus = std::make_unique<CFlashEngine>(*m_pDoc);
    m_pSpi = std::make_unique<CSpiFlashEngine>(*m_pBus);
    g_bFlashAbort = 0;

    Pin(m_pSpi->m_sigSpiSI, "PA(0)");
    Pin(m_pSpi->m_sigSpiSCK, "PA(1)");
    Pin(m_pSpi->m_sigSpiCE, "PA(2)");
    Pin(m_pSpi->m_sigSpiSO, "PB(0)");
    AddStatic("PA(3)");
    AddStatic("PA(4)");
    m_pSpi->m_pSpiStatics = &m_statics;

    // The bus at rest before the first command, as a run leaves it.
    m_pSpi->SetSpiSckIdle();
    m_pSpi->SetSpiCeInactive();
    m_pSpi->DriveSpiPins();
    m_pSpi->ApplySpiStaticPins();
    ASSERT_EQ(m_pBus->ScanChainCapture(), 1);
  }
  const CScanPin& FindPin(const std::string& strName) {
    for (const CScanPin& pin : Device().m_ppPins)
      if (pin.m_strName == strName) return pin;
    ADD_FAILURE() << "no pin " << strName;
    return Device().m_ppPins.front();
  }
  void Pin(CFlashBusSignal& sig, const std::string& strName) {
    const CScanPin& pin = FindPin(strName);
    sig.m_pDevice = &Device();
    sig.m_nInputCell = pin.m_nInputCell;
    sig.m_nOutputCell = pin.m_nOutputCell;
    sig.m_nControlCell = pin.m_nControlCell;
    sig.m_nDisableValue = pin.m_nDisval;
  }
  void AddStatic(const std::string& strName) {
    const CScanPin& pin = FindPin(strName);
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_pDevice = &Device();
    pRow->m_nCellKind = 2;
    pRow->m_nInputCell = pin.m_nInputCell;
    pRow->m_nOutputCell = pin.m_nOutputCell;
    pRow->m_nControlCell = pin.m_nControlCell;
    pRow->m_strValue = "1";
    m_statics.push_back(std::move(pRow));
  }
  CScanObj& Device() { return *m_pDoc->m_listDevices.front(); }
  CScanFlashSpiInfo& Part() { return m_pSpi->m_spiDevice; }
  // The opcodes of a plain part with a second status register.
  void UsePlainPart() {
    CScanFlashSpiInfo& part = Part();
    part.m_nMfrId = 0xEF;
    part.m_nCmdWriteEnable = 0x06;
    part.m_nCmdWriteDisable = 0x04;
    part.m_nCmdReadStatus = 0x05;
    part.m_nCmdWriteStatus = 0x01;
    part.m_nCmdReadData = 0x03;
    part.m_nCmdPageProgram = 0x02;
    part.m_nCmdReadConfig = 0x35;
    part.m_nCmdWriteConfig = 0x31;
    part.m_nPageSize = 256;
    part.m_nProtectionBitMask = 0x1C;
  }
  // Polls until the part is ready; false when it never is.
  bool WaitReady() {
    for (int n = 0; n < 5000; ++n)
      if (!m_pSpi->SpiIsBusy()) return true;
    return false;
  }
  std::vector<int> Read(std::uint32_t nAddress, int nCount) {
    std::vector<int> an;
    EXPECT_EQ(m_pSpi->SpiBeginRead(nAddress), 1);
    for (int i = 0; i < nCount; ++i) an.push_back(m_pSpi->SpiReadByte());
    m_pSpi->SpiEndTransfer();
    return an;
  }

  CScriptedUi m_ui;
  CTempFolder m_folder;
  std::unique_ptr<CZelvorDoc> m_pDoc;
  std::unique_ptr<CFlashEngine> m_pBus;
  std::unique_ptr<CSpiFlashEngine> m_pSpi;
  CSpiFlashSetupRecord::RowList m_statics;
};

TEST_F(SpiFlashSim, ReadIdMatchesEveryKindOfChip) {
  struct Case {
    const char* pszKind;
    std::uint32_t nMfr, nCmd;
    int anIds[3];
  };
  const Case cases[] = {
      {"default", 0xEF, 0x9F, {0xEF, 0x40, 0x16}},
      {"default", 0xEF, 0x90, {0xEF, 0x15, 0}},  // after three address bytes
      {"config-register", 0xC2, 0x9F, {0xC2, 0x20, 0x16}},
      {"config-register", 0xC2, 0x90, {0xC2, 0x15, 0}},
      {"config-register", 0xC2, 0xAB, {0, 0x15, 0}},  // the signature alone
      {"signature", 0x20, 0xAB, {0, 0x15, 0}},
      {"signature", 0x20, 0x9F, {0x20, 0x20, 0x16}},
      {"byte-program", 0xBF, 0x90, {0xBF, 0x8D, 0}},
      {"byte-program", 0xBF, 0xAB, {0xBF, 0x8D, 0}},
      {"page-addressed", 0x1F, 0x9F, {0x1F, 0x25, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pszKind << " " << std::hex << c.nCmd);
    OpenBoard(c.pszKind);
    Part().m_nMfrId = c.nMfr;
    Part().m_nCmdReadId = c.nCmd;
    int anIds[3] = {-1, -1, -1};
    m_pSpi->SpiReadId(&anIds[0], &anIds[1], &anIds[2]);
    EXPECT_EQ(anIds[0], c.anIds[0]);
    EXPECT_EQ(anIds[1], c.anIds[1]);
    EXPECT_EQ(anIds[2], c.anIds[2]);
    EXPECT_EQ(g_bFlashAbort.load(), 0);
  }
}

TEST_F(SpiFlashSim, UnlistedMakersJedecIdIsReadStraightAfterItsOpcode) {
  // Maker C8h has no sequence of its own: 9Fh answers at once, as for every maker.
  OpenBoard("default", "id 200 64 22");
  Part().m_nMfrId = 0xC8;
  Part().m_nCmdReadId = 0x9F;
  int anIds[3] = {-1, -1, -1};
  m_pSpi->SpiReadId(&anIds[0], &anIds[1], &anIds[2]);
  EXPECT_EQ(anIds[0], 0xC8);
  EXPECT_EQ(anIds[1], 0x40);
  EXPECT_EQ(anIds[2], 0x16);
  EXPECT_EQ(g_bFlashAbort.load(), 0);
}

TEST_F(SpiFlashSim, ShippedRowsReadTheirIdsThroughTheirMakersSequence) {
  const std::string strFolder = kDataDir + "FlashDevices/";
  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &strFolder;
  list.LoadSpiDeviceFile();
  ASSERT_GT(list.Count(), 0u);
  // Each row's chip on a CE pin of its own, SI, SCK and SO shared: a board
  // for each would take far longer to load than the reads take. PB(1) to
  // PB(7) share their output enable with SO, which must stay an input.
  std::vector<std::string> astrCe = {"PA(2)"};
  auto addPins = [&astrCe](const char* pszPort, int nFrom) {
    for (int n = nFrom; n < 16; ++n) astrCe.push_back(std::string(pszPort) + "(" + std::to_string(n) + ")");
  };
  addPins("PA", 5);
  addPins("PB", 8);
  addPins("PC", 0);
  addPins("PD", 0);

  for (std::size_t nFirst = 0; nFirst < list.Count(); nFirst += astrCe.size()) {
    const std::size_t nRows = std::min(astrCe.size(), list.Count() - nFirst);
    std::string strChips;
    for (std::size_t i = 0; i < nRows; ++i) {
      const CScanFlashSpiInfo& row = list.At(nFirst + i);
      const std::string strChip = "spiflash F" + std::to_string(i);
      const char* pszKind = row.m_bDataFlash ? "page-addressed" : row.m_nMfrId == 0xBF ? "byte-program" : "default";
      // The chip answers 9Fh with the row's three ids, 90h with the maker's
      // and the second id, ABh with the second id alone.
      strChips += strChip + " " + pszKind + " id " + std::to_string(row.m_nMfrId) + " " + std::to_string(row.m_nId2) +
                  " " + std::to_string(row.m_nId3) + " devid " + std::to_string(row.m_nId2) + "\n" + strChip +
                  " SI MCU.PA(0)\n" + strChip + " SCK MCU.PA(1)\n" + strChip + " SO MCU.PB(0)\n" + strChip +
                  " CE MCU." + astrCe[i] + "\npullup MCU." + astrCe[i] + "\n";
    }
    OpenBoardWith("rows" + std::to_string(nFirst), strChips);
    // A CE pin that shares its output enable with a driven pin drives high.
    for (std::size_t i = 0; i < nRows; ++i) Device().m_pnDriveCells[static_cast<std::size_t>(FindPin(astrCe[i]).m_nOutputCell)] = 1;
    ASSERT_EQ(m_pBus->ScanChainCapture(), 1);

    for (std::size_t i = 0; i < nRows; ++i) {
      const CScanFlashSpiInfo& row = list.At(nFirst + i);
      SCOPED_TRACE(row.m_strMfr + " " + row.m_strDevice);
      Pin(m_pSpi->m_sigSpiCE, astrCe[i]);
      Part() = row;
      int anIds[3] = {-1, -1, -1};
      m_pSpi->SpiReadId(&anIds[0], &anIds[1], &anIds[2]);
      // ABh gives the signature alone, without the maker's byte.
      const int nMaker = row.m_nCmdReadId == 0xAB ? 0 : static_cast<int>(row.m_nMfrId);
      EXPECT_EQ(anIds[0], nMaker);
      EXPECT_EQ(anIds[1], static_cast<int>(row.m_nId2));
      EXPECT_EQ(anIds[2], static_cast<int>(row.m_nId3));
      EXPECT_EQ(g_bFlashAbort.load(), 0);
    }
  }
}

TEST_F(SpiFlashSim, WriteEnableAndRegistersReachTheChip) {
  OpenBoard("default");
  UsePlainPart();
  EXPECT_EQ(m_pSpi->SpiReadStatus() & 0x02, 0);
  m_pSpi->SpiWriteEnable();
  EXPECT_EQ(m_pSpi->SpiReadStatus() & 0x02, 0x02);
  m_pSpi->SpiWriteDisable();
  EXPECT_EQ(m_pSpi->SpiReadStatus() & 0x02, 0);

  // The second status register as the configuration register: bit 1 sticks.
  m_pSpi->SpiWriteConfig(0x02);
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(m_pSpi->SpiReadConfig() & 0x02, 0x02);
  EXPECT_EQ(m_pSpi->SpiUtilReadConfig() & 0x02, 0x02);
  EXPECT_EQ(m_pSpi->SpiUtilReadStatus() & 0x01, 0);
  EXPECT_EQ(g_bFlashAbort.load(), 0);
}

TEST_F(SpiFlashSim, CommandsActWithTheClockIdlingHigh) {
  OpenBoard("default");
  UsePlainPart();
  m_pSpi->m_sigSpiSCK.m_nIdleLevel = 1;
  m_pSpi->SetSpiSckIdle();
  ASSERT_EQ(m_pBus->ScanChainCapture(), 1);
  // The chip acts only when it was selected for whole bytes.
  m_pSpi->SpiWriteEnable();
  EXPECT_EQ(m_pSpi->SpiReadStatus() & 0x02, 0x02);
  m_pSpi->SpiWriteStatus(0x04);
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(m_pSpi->SpiReadStatus(), 0x04);
}

TEST_F(SpiFlashSim, ProtectionBitsAreSetAndCleared) {
  OpenBoard("default");
  UsePlainPart();
  EXPECT_EQ(m_pSpi->SpiProtectionBitsSet(), 0);
  m_pSpi->SpiWriteStatus(0x1C);
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(m_pSpi->SpiProtectionBitsSet(), 0x1C);
  // Every block guarded: a program is refused.
  m_pSpi->SpiWriteEnable();
  ASSERT_EQ(m_pSpi->SpiBeginPageProgram(0x100), 1);
  m_pSpi->SpiSendByte(0x00);
  m_pSpi->SpiEndTransfer();
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Read(0x100, 1), std::vector<int>{0xFF});

  EXPECT_EQ(m_pSpi->SpiClearProtectionBits(), 1);
  EXPECT_EQ(m_pSpi->SpiProtectionBitsSet(), 0);
  EXPECT_EQ(g_bFlashAbort.load(), 0);
}

TEST_F(SpiFlashSim, ProtectedChipReportsBitsThatWillNotClear) {
  OpenBoard("default");
  UsePlainPart();
  // SRP set with WP# low: the chip refuses status writes.
  m_pSpi->SpiWriteStatus(0x9C);
  ASSERT_TRUE(WaitReady());
  m_statics.back()->m_strValue = "1";
  m_statics.front()->m_strValue = "0";
  m_pSpi->ApplySpiStaticPins();
  EXPECT_EQ(m_pSpi->SpiClearProtectionBits(), 0);
  EXPECT_EQ(m_pSpi->SpiProtectionBitsSet(), 0x1C);
}

TEST_F(SpiFlashSim, PageProgramAndEraseAreSeenByTheChip) {
  OpenBoard("default");
  UsePlainPart();
  m_pSpi->SpiWriteEnable();
  ASSERT_EQ(m_pSpi->SpiBeginPageProgram(0x1FFE), 1);
  for (int n : {0x12, 0x34}) m_pSpi->SpiSendByte(n);
  m_pSpi->SpiEndTransfer();
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Read(0x1FFE, 3), (std::vector<int>{0x12, 0x34, 0xFF}));

  // 4 KiB sector erase at its start.
  m_pSpi->SpiWriteEnable();
  m_pSpi->SpiEraseAt(0x20, 0x1000);
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Read(0x1FFE, 2), (std::vector<int>{0xFF, 0xFF}));
  EXPECT_EQ(g_bFlashAbort.load(), 0);
}

TEST_F(SpiFlashSim, PageAddressedChipTakesPageAndOffset) {
  OpenBoard("page-addressed");
  CScanFlashSpiInfo& part = Part();
  part.m_bDataFlash = 1;
  part.m_nPageSize = 264;
  part.m_nCmdReadStatus = 0xD7;
  part.m_nCmdPageProgram = 0x82;
  part.m_nCmdReadData = 0xE8;
  // Page 3, byte 208.
  const std::uint32_t nAddress = 264 * 3 + 208;
  ASSERT_EQ(m_pSpi->SpiBeginPageProgram(nAddress), 1);
  for (int n : {0xA5, 0x5A}) m_pSpi->SpiSendByte(n);
  m_pSpi->SpiEndTransfer();
  ASSERT_TRUE(WaitReady());
  EXPECT_EQ(Read(nAddress - 1, 4), (std::vector<int>{0xFF, 0xA5, 0x5A, 0xFF}));
  EXPECT_EQ(g_bFlashAbort.load(), 0);
}

}  // namespace spi_flash_sim_test
}  // namespace tavrin::test
