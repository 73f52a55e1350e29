// The status path of a verify against a wrong file, without scanning: 16 Mi
// mismatches reported by a worker through the verify's mismatch log and the
// run's ring into the Programming Status window's list, ticked as fast as it
// will go. One case per programmer: the parallel one's 16-bit words, the SPI
// one's bytes. The figures to reach are under 10 s and a peak under 100 MB
// (the counter peak_MB, the process's high-water mark from the case's start).
// StatusListLines pushes 1 Mi lines of 76 characters, all of them listed: the
// list's peak growth (grown_MB) stays near their text, 76 MB and a little.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/engine/VerifyMismatchLog.h"
#include "platform/QuietUi.h"

namespace tavrin {
namespace status_flood_bench {

constexpr std::uint32_t kMismatches = 16u << 20;
constexpr std::uint32_t kListLines = 1u << 20;

// The process's peak resident size, in kB; ResetPeak starts it afresh from now.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string strKey;
  while (status >> strKey) {
    long nKb = 0;
    if (strKey == "VmHWM:" && status >> nKb) return nKb;
    status.ignore(1 << 10, '\n');
  }
  return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The worker's lines through the ring into the window's list, the window ticked
// until the worker is done and the ring empty. Returns the list's row count.
int RunThroughStatusWindow(const std::function<void()>& worker) {
  CQuietUi ui;
  SetUiBackend(&ui);
  ResetStatusRingForRun();
  CDlgProgrammingStatus dlg;
  dlg.PrepareModal();
  std::thread thread([&worker] {
    worker();
    g_bFlashRunDone = 1;
  });
  for (;;) {
    dlg.OnTimer(CDlgProgrammingStatus::kTimerId);
    if (g_bFlashRunDone && IsStatusRingEmpty()) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  thread.join();
  const int nRows = dlg.GetListCtrl(CDlgProgrammingStatus::IDC_STATUS_LIST).GetItemCount();
  ResetStatusRingForRun();
  SetUiBackend(nullptr);
  return nRows;
}

// nStep: the address step of one compared unit; nMask: its data width.
void BM_MismatchFlood(benchmark::State& state, std::uint32_t nStep, std::uint32_t nMask) {
  ResetPeak();
  int nRows = 0;
  for (auto _ : state) {
    nRows = RunThroughStatusWindow([nStep, nMask] {
      CVerifyMismatchLog mismatches;
      for (std::uint32_t n = 0; n < kMismatches; ++n) mismatches.Log(n * nStep, n & nMask, nMask);
      mismatches.Finish();
      PushStatusMessage("Verify FAILED");
    });
  }
  state.counters["rows"] = nRows;
  state.counters["peak_MB"] = static_cast<double>(PeakKb()) / 1024.0;
}
BENCHMARK_CAPTURE(BM_MismatchFlood, Parallel16, 2u, 0xFFFFu)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MismatchFlood, Spi, 1u, 0xFFu)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StatusListLines(benchmark::State& state) {
  // As long as a mismatch line.
  const std::string strLine = "    Verify error at Address: 0x1234567  File Data: 0x5a5a  Prom Data: 0xffff";
  ResetPeak();
  const long nBeforeKb = PeakKb();
  int nRows = 0;
  for (auto _ : state)
    nRows = RunThroughStatusWindow([&strLine] {
      for (std::uint32_t n = 0; n < kListLines; ++n) PushStatusMessage(strLine);
    });
  state.counters["rows"] = nRows;
  state.counters["peak_MB"] = static_cast<double>(PeakKb()) / 1024.0;
  state.counters["grown_MB"] = static_cast<double>(PeakKb() - nBeforeKb) / 1024.0;
}
BENCHMARK(BM_StatusListLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace status_flood_bench
}  // namespace tavrin
