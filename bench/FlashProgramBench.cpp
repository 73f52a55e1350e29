// The Program command writing 64 KiB into the AMD-style x16 board, with a
// device of 1,000 boundary cells added to the chain: erase skipped, verify on,
// turbo off. The counter ns_per_scan is the run's wall time over the
// simulator's scan count, so that the software's share of a scan stays far
// below what the wire takes.
#include <benchmark/benchmark.h>

#include "FlashBenchBoard.h"
#include "flash/engine/FlashEngine.h"
#include "view/ZelvorView.h"

namespace flash_program_bench {

using namespace tavrin;

struct CFlashBoard : bench::CBenchBoard {
  CFlashBoard() : CBenchBoard("flashbench", "flash_amd_x16.board", "CTL", "TVB100.bsd", 0x4D59A011) {
    CFlashSetupRecord& record = pDoc->m_flashSetup;
    if (!test::AddFlashBusRows(record.m_listFlashSignals, First(), 1, 16)) bReady = false;
    record.m_nPromDataBusWidth = record.m_nPromDataWidth = record.m_nPromMaxDataWidth = 16;
    record.m_strFlashDataFile = ImageFile();
    record.m_bFlashSetupAccepted = 1;
    record.m_bSkipErase = 1;
    record.m_bSkipVerify = 0;
    record.m_bTurboProgram = 0;
    // The big device stays in the chain with its whole register.
    record.m_bAutoBypassUnused = 0;
    record.m_bVerboseInfo = 0;
    CFlashEngine& engine = pView->GetFlashEngine();
    engine.AttachSetupRows();
    engine.TakeRunSettings(record);
    engine.m_bSkipProgram = 0;
    pView->BuildFlashPinTables();
    bReady = bReady && pView->CheckFlashSetup(1) == 1;
  }
};

void BM_FlashProgram64KiB(benchmark::State& state) {
  CFlashBoard board;
  if (!board.bReady) {
    state.SkipWithError("the flash setup of the benchmark board does not check");
    return;
  }
  board.Measure(state, [&board] { board.pView->OnFlashProgram(); }, "the program run failed");
}
BENCHMARK(BM_FlashProgram64KiB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace flash_program_bench
