// Program the PROM on the SPI board writing and verifying 64 KiB, with a
// device of 1,000 boundary cells added to the chain: erase skipped, verify on.
// Every clock edge is a scan of the whole chain, so the counter ns_per_scan
// (the run's wall time over the simulator's scan count) is the software's
// share of one edge.
#include <benchmark/benchmark.h>

#include <string>

#include "FlashBenchBoard.h"
#include "flash/spi/SpiFlashEngine.h"
#include "view/ZelvorView.h"

namespace spi_program_bench {

using namespace tavrin;

struct CSpiBoard : bench::CBenchBoard {
  CSpiBoard() : CBenchBoard("spibench", "spi_flash.board", "MCU", "TVM144.bsd", 0x4D59A031) {
    CSpiFlashSetupRecord& setup = pDoc->m_spiSetup;
    AddSpiRow(setup.m_listSpiSignals, "SI", "PA(0)");
    AddSpiRow(setup.m_listSpiSignals, "SCK", "PA(1)");
    AddSpiRow(setup.m_listSpiSignals, "CE", "PA(2)");
    AddSpiRow(setup.m_listSpiSignals, "SO", "PB(0)");
    // WP# and HOLD# are pulled low on the board.
    AddSpiRow(setup.m_listSpiStatics, "", "PA(3)");
    AddSpiRow(setup.m_listSpiStatics, "", "PA(4)");
    setup.m_strSpiDataFile = ImageFile();
    setup.m_bSpiSetupAccepted = 1;
    setup.m_bSpiSkipErase = 1;
    setup.m_bSpiSkipVerify = 0;
    // The big device stays in the chain with its whole register.
    setup.m_bSpiAutoBypass = 0;

    CSpiFlashEngine& spi = pView->GetSpiFlashEngine();
    spi.m_pSpiSignals = &setup.m_listSpiSignals;
    spi.m_pSpiStatics = &setup.m_listSpiStatics;
    spi.BuildSpiSignalTable();
    spi.TakeSpiRunSettings(setup);
    // The board's part: 4 MiB, 256-byte pages.
    CScanFlashSpiInfo& part = spi.m_spiDevice;
    part.m_strMfr = "BENCH";
    part.m_nMfrId = 0xEF;
    part.m_nDeviceSizeBits = 4u << 23;
    part.m_nPageSize = 256;
    part.m_nCmdWriteEnable = 0x06;
    part.m_nCmdWriteDisable = 0x04;
    part.m_nCmdReadStatus = 0x05;
    part.m_nCmdWriteStatus = 0x01;
    part.m_nCmdReadData = 0x03;
    part.m_nCmdPageProgram = 0x02;
    part.m_nCmdBulkErase = 0xC7;
    part.m_nProtectionBitMask = 0x1C;
    bReady = bReady && pView->CheckSpiSetup(0) == 1;
  }
  // Every row active and idle low; a static one is driven high.
  void AddSpiRow(CSpiFlashSetupRecord::RowList& rows, const std::string& strSignal, const std::string& strPin) {
    if (CScanFlashSetupInfo* pRow = AddRow(rows, strSignal, strPin, "0")) {
      pRow->m_strIdle = "0";
      pRow->m_strValue = "1";
    }
  }
};

void BM_SpiProgram64KiB(benchmark::State& state) {
  CSpiBoard board;
  if (!board.bReady) {
    state.SkipWithError("the SPI setup of the benchmark board does not check");
    return;
  }
  board.Measure(state, [&board] { board.pView->OnSpiFlashProgram(); }, "the SPI program run failed");
}
BENCHMARK(BM_SpiProgram64KiB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace spi_program_bench
