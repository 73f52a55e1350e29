// The engine's bus cycles against the simulated NOR flash: identifiers read
// through real EXTEST cycles on a bus controller, as a run reads them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "flash/engine/FlashEngine.h"
#include "port/PodUsbPort.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace {

const std::string kDataDir = std::string(TEST_DATA_DIR) + "/";
const std::string kController = kDataDir + "bsdl/TVB100.bsd";

class FlashEngineSim : public test::ViewFixture {
 protected:
  CFlashEngine& Engine() { return m_pView->GetFlashEngine(); }
  CFlashSetupRecord& Record() { return m_pDoc->m_flashSetup; }

  // The bus controller, already in EXTEST as a run puts it.
  CScanObj& AddController() {
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    EXPECT_TRUE(ReadBsdlForSimulation(kController, "", *pDev, astrErrors));
    pDev->m_strDutName = "DUT1";
    pDev->m_strDeviceName = "CTL";
    pDev->m_nMode = CScanObj::kModeExtest;
    m_pDoc->m_listDevices.push_back(std::move(pDev));
    return *m_pDoc->m_listDevices.back();
  }
  void OpenPort(const std::string& strBoard, std::uint32_t nPodId) {
    setenv("BROLVANE_BOARD", strBoard.c_str(), 1);
    auto pPort = std::make_unique<CPodUsbPort>(m_pDoc->m_nZoom, kDataDir, nPodId, 1, 1, kCableUsbPod);
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;
    ASSERT_EQ(m_pDoc->m_pPort->ResetTap(), 1);
  }
  // A Signal row as the setup file reader makes it, on the controller's port pin.
  void AddRow(const std::string& strSignal, const std::string& strPin, const std::string& strActive = "") {
    CScanObj& dev = *m_pDoc->m_listDevices.front();
    for (const CScanPin& pin : dev.m_ppPins) {
      if (pin.m_strName != strPin) continue;
      auto pRow = std::make_unique<CScanFlashSetupInfo>();
      pRow->m_strSignal = strSignal;
      pRow->m_strDevice = dev.m_strDutName;
      pRow->m_strDut = dev.m_strDeviceName;
      pRow->m_strPin = pin.m_strNumber;
      pRow->m_strCell = "OUT";
      pRow->m_nCellKind = 2;
      pRow->m_nInputCell = pin.m_nInputCell;
      pRow->m_nOutputCell = pin.m_nOutputCell;
      pRow->m_nControlCell = pin.m_nControlCell;
      pRow->m_nDisableValue = pin.m_nDisval;
      pRow->m_strActive = strActive;
      pRow->m_pDevice = &dev;
      Record().m_listFlashSignals.push_back(std::move(pRow));
      return;
    }
    ADD_FAILURE() << "no pin " << strPin;
  }
  void AddStrobes() {
    AddRow("CE0", "CS_N(0)", "0");
    AddRow("OE0", "OE_N", "0");
    AddRow("WE0", "WE_N", "0");
  }
  // The sheet's OK and a run's start: tables, check, then the idle bus scanned once.
  void StartRun() {
    Record().m_bFlashSetupAccepted = 1;
    Record().m_strFlashDataFile = "image.s19";
    CFlashEngine& engine = Engine();
    engine.AttachSetupRows();
    engine.m_nPromDataBusWidth = engine.m_nPromDataWidth = engine.m_nPromMaxDataWidth = 16;
    m_pView->BuildFlashPinTables();
    ASSERT_EQ(m_pView->CheckFlashSetup(0), 1);
    engine.m_nCmdAddressShift = WidthToShift(16) + WidthToShift(16) - WidthToShift(16);
    engine.m_nPromCount = 1;
    g_bFlashAbort = 0;
    engine.ApplyStaticPins();
    engine.DeassertEnableGroup(engine.m_aFlashWePins, CFlashEngine::kGroupWe);
    engine.DeassertEnableGroup(engine.m_aFlashOePins, CFlashEngine::kGroupOe);
    engine.DeassertEnableGroup(engine.m_aFlashCePins, CFlashEngine::kGroupCe);
    engine.EnableAddressBusOutputs();
    ASSERT_EQ(m_pView->ScanChainCapture(), 1);
  }
  void AmdCommand(std::uint32_t nCommand) {
    Engine().FlashCommandWrite(0x555, 0xAA);
    Engine().FlashCommandWrite(0x2AA, 0x55);
    Engine().FlashCommandWrite(0x555, nCommand);
  }
  // Autoselect ids, then the CFI query's "QRY", then the erased array.
  void ExpectAmdIds(std::uint32_t nMfr, std::uint32_t nDevice) {
    CFlashEngine& engine = Engine();
    AmdCommand(0x90);
    EXPECT_EQ(engine.FlashCommandRead(0x00), nMfr);
    EXPECT_EQ(engine.FlashCommandRead(0x01), nDevice);
    engine.FlashCommandWrite(0x000, 0xF0);
    engine.FlashCommandWrite(0x055, 0x98);
    EXPECT_EQ(engine.FlashCommandRead(0x10), 0x51u);
    EXPECT_EQ(engine.FlashCommandRead(0x11), 0x52u);
    EXPECT_EQ(engine.FlashCommandRead(0x12), 0x59u);
    engine.FlashCommandWrite(0x000, 0xF0);
    EXPECT_EQ(engine.FlashBusRead(0x100), 0xFFFFu);
    EXPECT_EQ(g_bFlashAbort.load(), 0);
  }
};

TEST_F(FlashEngineSim, ReadsTheAmdChipsIdsOnTheShippedBoard) {
  AddController();
  OpenPort(kDataDir + "boards/flash_amd_x16.board", 0x4D59A011);
  // The chip's A0 is the bus's A1: a 16-bit bus has no A0.
  for (int k = 1; k <= 20; ++k) AddRow("A" + std::to_string(k), "ADDR(" + std::to_string(k) + ")");
  for (int k = 0; k <= 15; ++k) AddRow("D" + std::to_string(k), "DATA(" + std::to_string(k) + ")");
  AddStrobes();
  StartRun();
  ExpectAmdIds(0x0001, 0x227E);
  // The extended device codes of the 7Eh part.
  AmdCommand(0x90);
  EXPECT_EQ(Engine().FlashCommandRead(0x0E), 0x2210u);
  EXPECT_EQ(Engine().FlashCommandRead(0x0F), 0x2200u);
}

TEST_F(FlashEngineSim, ReadsTheIdsThroughAnAddressLatch) {
  AddController();
  // Address and data share DATA(0..15); ALE latches the address for the chip.
  test::WriteFile(File("mux.board"),
                  "pod u1 0x1234\nfloat 1\nclock scans\ndevice CTL " + kController +
                      "\n"
                      "flash U3 amd x16 64K id 0x01 0x2249\n"
                      "latch L le CTL.ALE high\nlatch L d CTL.DATA(0..14)\nlatch L q LA(0..14)\n"
                      "flash U3 A0 LA(0..14)\nflash U3 D0 CTL.DATA(0..15)\n"
                      "flash U3 CE CTL.CS_N(0)\nflash U3 OE CTL.OE_N\nflash U3 WE CTL.WE_N\n"
                      "pullup CTL.CS_N(0)\npullup CTL.OE_N\npullup CTL.WE_N\npulldown CTL.ALE\n");
  OpenPort(File("mux.board"), 0x1234);
  for (int k = 1; k <= 15; ++k) AddRow("A" + std::to_string(k), "DATA(" + std::to_string(k - 1) + ")");
  for (int k = 0; k <= 15; ++k) AddRow("D" + std::to_string(k), "DATA(" + std::to_string(k) + ")");
  AddStrobes();
  AddRow("ALE", "ALE", "1");
  Record().m_bAleRequired = 1;
  StartRun();
  ExpectAmdIds(0x0001, 0x2249);
}

}  // namespace
}  // namespace tavrin
