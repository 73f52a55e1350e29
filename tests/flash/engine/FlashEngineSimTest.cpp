// The engine's bus cycles against the simulated NOR flash: identifiers read
// through real EXTEST cycles on a bus controller, as a run reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "device/ScanObj.h"
#include "flash/engine/FlashBoardFixture.h"
#include "flash/engine/FlashEngine.h"

namespace tavrin {
namespace flash_engine_sim_test {

const std::string& kDataDir = test::kFlashDataDir;
const std::string& kController = test::kFlashController;

class FlashEngineSim : public test::FlashBoardFixture {
 protected:
  CClockSource* TestClock() override { return nullptr; }
  CFlashSetupRecord& Record() { return m_pDoc->m_flashSetup; }

  void AddStrobes() {
    AddRow("CE0", "CS_N(0)", "0");
    AddRow("OE0", "OE_N", "0");
    AddRow("WE0", "WE_N", "0");
  }
  // The sheet's OK and a run's start on a 16-bit bus of one PROM.
  void StartRun() { StartBus(16, 16, 16); }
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
  // The bus controller, already in EXTEST as a run puts it.
  ASSERT_NO_FATAL_FAILURE(AddController(CScanObj::kModeExtest));
  ASSERT_NO_FATAL_FAILURE(OpenPod(kDataDir + "boards/flash_amd_x16.board", 0x4D59A011, 1));
  // The chip's A0 is the bus's A1: a 16-bit bus has no A0.
  ASSERT_TRUE(test::AddFlashBusRows(Record().m_listFlashSignals, Controller(), 1, 16));
  StartRun();
  ExpectAmdIds(0x0001, 0x227E);
  // The extended device codes of the 7Eh part.
  AmdCommand(0x90);
  EXPECT_EQ(Engine().FlashCommandRead(0x0E), 0x2210u);
  EXPECT_EQ(Engine().FlashCommandRead(0x0F), 0x2200u);
}

TEST_F(FlashEngineSim, ReadsTheIdsThroughAnAddressLatch) {
  ASSERT_NO_FATAL_FAILURE(AddController(CScanObj::kModeExtest));
  // Address and data share DATA(0..15); ALE latches the address for the chip.
  test::WriteFile(File("mux.board"),
                  "pod u1 0x1234\nfloat 1\nclock scans\ndevice CTL " + kController +
                      "\n"
                      "flash U3 amd x16 64K id 0x01 0x2249\n"
                      "latch L le CTL.ALE high\nlatch L d CTL.DATA(0..14)\nlatch L q LA(0..14)\n"
                      "flash U3 A0 LA(0..14)\nflash U3 D0 CTL.DATA(0..15)\n"
                      "flash U3 CE CTL.CS_N(0)\nflash U3 OE CTL.OE_N\nflash U3 WE CTL.WE_N\n"
                      "pullup CTL.CS_N(0)\npullup CTL.OE_N\npullup CTL.WE_N\npulldown CTL.ALE\n");
  ASSERT_NO_FATAL_FAILURE(OpenPod(File("mux.board"), 0x1234, 1));
  for (int k = 1; k <= 15; ++k) AddRow("A" + std::to_string(k), "DATA(" + std::to_string(k - 1) + ")");
  for (int k = 0; k <= 15; ++k) AddRow("D" + std::to_string(k), "DATA(" + std::to_string(k) + ")");
  AddStrobes();
  AddRow("ALE", "ALE", "1");
  Record().m_bAleRequired = 1;
  StartRun();
  ExpectAmdIds(0x0001, 0x2249);
}

}  // namespace flash_engine_sim_test
}  // namespace tavrin
