// The shipped SPI demo on the shipped SPI board: what its setup file and the
// shipped device list choose programs and verifies the simulated chip.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiFlashEngine.h"
#include "flash/spi/SpiSetupFile.h"
#include "port/PodUsbPort.h"
#include "support/ScriptedUi.h"

namespace tavrin::test {
namespace spi_flash_demo_run_test {

// The slowest TCK, so that the chip's busy times, counted in scans, pass in
// few of them.
constexpr int kSlowestTck = 8;

// Adds nothing to the board fixture, which supplies m_pDoc, m_pView, File, WriteFile and
// kFlashDataDir.
class SpiFlashDemoRun : public FlashBoardFixture {};

TEST_F(SpiFlashDemoRun, ShippedSetupProgramsAndVerifiesTheBoardsChip) {
  CScriptedUi ui;
  std::ifstream in(kFlashDataDir + "boards/spi_flash.board");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string strBoard = ss.str();
  const std::string strBsdl = "../bsdl/TVM144.bsd";
  // The shipped board file names its BSDL relative to its own folder, so a copy with that path
  // made absolute is written to the fixture's folder; the test stops at once if the relative path
  // is not found.
  const std::size_t nAt = strBoard.find(strBsdl);
  ASSERT_NE(std::string::npos, nAt);
  strBoard.replace(nAt, strBsdl.size(), kFlashDataDir + "bsdl/TVM144.bsd");
  WriteFile(File("spi_flash.board"), strBoard + "clock scans\n");
  // Overwrites any earlier value, so the edited copy, with its appended "clock scans" line, is the
  // board named for the rest of the run.
  setenv("BROLVANE_BOARD", File("spi_flash.board").c_str(), 1);

  auto pMcu = std::make_unique<CScanObj>();
  std::vector<std::string> astrErrors;
  // apChain keeps a raw pointer to the MCU because ownership moves into the document's device list
  // two lines later; the setup file resolves its pins against this chain.
  ASSERT_TRUE(ReadBsdlForSimulation(kFlashDataDir + "bsdl/TVM144.bsd", "", *pMcu, astrErrors));
  pMcu->m_strDutName = "DUT1";
  pMcu->m_strDeviceName = "MCU";
  pMcu->m_nMode = CScanObj::kModeSamplePreload;
  std::vector<CScanObj*> apChain{pMcu.get()};
  m_pDoc->m_listDevices.push_back(std::move(pMcu));
  m_pDoc->m_pPort = std::make_unique<CPodUsbPort>(m_pDoc->m_nZoom, kFlashDataDir, 0x4D59A031, 1, kSlowestTck, kCableUsbPod);
  ASSERT_EQ(0, m_pDoc->m_pPort->m_bFailed);
  m_pDoc->m_bPortDefined = 1;

  CSpiFlashEngine& spi = m_pView->GetSpiFlashEngine();
  CSpiFlashSetupRecord& setup = m_pDoc->m_spiSetup;
  const std::string strDeviceFolder = kFlashDataDir + "FlashDevices/";
  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &strDeviceFolder;
  list.LoadSpiDeviceFile();
  CSpiSetupFile file(setup, apChain, list);
  // The setup file picks its device by entry number; copying that entry from the shipped list into
  // the engine is what makes the W25Q32 check below pass.
  file.m_chooseDevice = [&](std::size_t nEntry, bool) { spi.m_spiDevice = list.At(nEntry); };
  ASSERT_EQ(1, file.LoadSpiSetupFile(kFlashDataDir + "SpiFlashDemo.spi"));
  ASSERT_EQ(0, file.m_nSetupErrors);
  ASSERT_EQ("W25Q32", spi.m_spiDevice.m_strDevice);
  // The program runs in its data folder, where the name alone finds the file.
  setup.m_strSpiDataFile = kFlashDataDir + setup.m_strSpiDataFile;

  // Order matters: the engine is pointed at the setup's signal and static rows before its signal
  // table is built; then the TAP is reset and the chain prepared; then CE is set inactive and the
  // statics are applied; one captured scan precedes programming.
  spi.m_pSpiSignals = &setup.m_listSpiSignals;
  spi.m_pSpiStatics = &setup.m_listSpiStatics;
  spi.BuildSpiSignalTable();
  spi.TakeSpiRunSettings(setup);
  ASSERT_EQ(1, m_pDoc->m_pPort->ResetTap());
  spi.PrepareChainForSpiFlash();
  spi.SetSpiCeInactive();
  spi.ApplySpiStaticPins();
  ASSERT_EQ(1, m_pView->ScanChainCapture());
  // Success must show both in the return values and in the global flags, with no abort raised.
  EXPECT_TRUE(spi.SpiProgramStep());
  EXPECT_TRUE(spi.SpiVerifyStep());
  EXPECT_EQ(1, g_bProgramOk.load());
  EXPECT_EQ(1, g_bVerifyOk.load());
  EXPECT_EQ(0, g_bFlashAbort.load());
  // The first five bytes at address zero are read back in one transfer, so the check does not
  // depend on the verify step alone.
  spi.SpiBeginRead(0);
  std::string strRead;
  for (int i = 0; i < 5; ++i) strRead += static_cast<char>(spi.SpiReadByte());
  spi.SpiEndTransfer();
  EXPECT_EQ("Tavri", strRead);
  ui.VerifyAllShown();
}

}  // namespace spi_flash_demo_run_test
}  // namespace tavrin::test
