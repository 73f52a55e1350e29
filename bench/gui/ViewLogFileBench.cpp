// The log viewer over a long run: 20,000 log lines appended through the
// document with the viewer open, shown as the event loop shows them; and the
// viewer opened on a log of 300,000 lines until its list has painted, with
// what the program grew by (MB). Runs in the program of the View BSDL benchmark, which sets up Qt.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractItemView>

#include "DialogBuilder.h"
#include "ListBenchSupport.h"
#include "document/ZelvorDoc.h"
#include "script/DlgViewLogFile.h"

namespace view_log_file_bench {

using namespace tavrin;
using list_bench_support::CPaintCounter;
using list_bench_support::IsOnScreen;
using list_bench_support::ResidentMB;
using list_bench_support::WaitUntil;

// A failing step's line of the log.
std::string FailLine(int n) {
  return "Step " + std::to_string(n / 10 + 1) + ": (Pin CPU.D" + std::to_string(n % 10) +
         " is high) Expected: '1' Actual: '0' FAIL";
}

QAbstractItemView* LogList(CDlgViewLogFile& viewer) {
  auto* builder = dynamic_cast<CDialogBuilder*>(viewer.Window());
  return builder ? qobject_cast<QAbstractItemView*>(builder->Widget(CDlgViewLogFile::IDC_LOG_LINES)) : nullptr;
}

// The lines come a failing step's ten at a time, and the event loop runs each
// Arg lines, as between the player's steps (10), or less often (100).
void BM_ViewLogFileAppend(benchmark::State& state) {
  constexpr int kAppended = 20000;
  const int nShownEvery = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    CZelvorDoc doc(TAVRIN_BENCH_DATA_DIR "/");
    doc.StartLogSession();
    doc.OnViewLogFile();
    QAbstractItemView* list = LogList(*doc.m_pLogViewer);
    if (!list || !WaitUntil([&] { return IsOnScreen(list) && list->model()->rowCount() == 1; })) {
      state.SkipWithError("the log viewer never showed");
      break;
    }
    const CPaintCounter paints(list->viewport());
    state.ResumeTiming();
    for (int n = 1; n <= kAppended; ++n) {
      doc.AppendLogLine(FailLine(n));
      if (n % nShownEvery == 0) QCoreApplication::processEvents();
    }
    // Until the list has followed to the last line and painted it.
    const QModelIndex last = list->model()->index(kAppended, 0);
    const bool bShown = WaitUntil([&] {
      return last.isValid() && list->viewport()->rect().contains(list->visualRect(last)) && paints.m_nPaints > 0;
    });
    state.PauseTiming();
    if (!bShown) {
      state.SkipWithError("the last line was never shown");
      break;
    }
    doc.m_pLogViewer->DestroyWindow();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ViewLogFileAppend)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ViewLogFileOpenLongLog(benchmark::State& state) {
  constexpr int kLines = 300000;
  CZelvorDoc doc(TAVRIN_BENCH_DATA_DIR "/");
  doc.StartLogSession();
  for (int n = 1; n < kLines; ++n) doc.AppendLogLine(FailLine(n));
  double dGrewMB = 0;
  for (auto _ : state) {
    const double dBefore = ResidentMB();
    doc.OnViewLogFile();
    QAbstractItemView* list = LogList(*doc.m_pLogViewer);
    if (!list) {
      state.SkipWithError("no list");
      break;
    }
    const CPaintCounter paints(list->viewport());
    if (!WaitUntil([&] { return IsOnScreen(list) && list->model()->rowCount() == kLines && paints.m_nPaints > 0; }))
      state.SkipWithError("the list never showed");
    dGrewMB = std::max(dGrewMB, ResidentMB() - dBefore);
    state.PauseTiming();
    doc.m_pLogViewer->DestroyWindow();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
  }
  state.counters["MB"] = dGrewMB;
}
BENCHMARK(BM_ViewLogFileOpenLongLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace view_log_file_bench
