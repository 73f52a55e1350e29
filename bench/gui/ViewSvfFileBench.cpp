// The script viewer showing ten script lines of 999,990 characters (some 10 MB):
// opening it until its list has painted, a repaint of the list, the selection
// moved a row down or up by the arrow keys, and a sideways scroll by the arrow of
// the scroll bar, each with the list at its left edge (0) and scrolled to the
// lines' ends (1). Each step is shown before the next, as the event loop shows it.
// Runs in the program of the View BSDL benchmark, which sets up Qt.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWindow>

#include "DialogBuilder.h"
#include "ListBenchSupport.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"

namespace view_svf_file_bench {

using namespace tavrin;
using list_bench_support::CPaintCounter;
using list_bench_support::IsOnScreen;

constexpr int kLines = 10;
constexpr std::size_t kLineChars = 999990;

// Scan statements with long hex data, run on to the line length.
const std::vector<std::string>& ScriptLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> all;
    for (int n = 0; n < kLines; ++n) {
      std::string strLine = "SDR " + std::to_string(4 * kLineChars) + " TDI (";
      while (strLine.size() < kLineChars) strLine += "0123456789ABCDEF" + std::to_string(n);
      strLine.resize(kLineChars - 2);
      all.push_back(strLine + ");");
    }
    return all;
  }();
  return lines;
}

// Shows what the last step changed: the builder's queued changes, then the list.
void ShowNow(QTreeWidget* tree) {
  QCoreApplication::sendPostedEvents();
  tree->viewport()->repaint();
}

// Opens the viewer on the script, runs fnStep on its list once the list shows
// every line on its screen, then closes it.
void WithViewSvfFile(benchmark::State& state, const std::function<void(QTreeWidget*)>& fnStep) {
  CDlgViewSvfFile viewer;
  viewer.m_strFile = "long.svf";
  viewer.m_astrLines = ScriptLines();
  viewer.m_nLines = kLines;
  viewer.m_anMarks.assign(kLines, kMarkPlain);
  viewer.m_anMarks[0] = kMarkCurrent;
  viewer.Create(nullptr);
  viewer.InitList();
  viewer.ShowWindow(SW_SHOW);
  auto* builder = dynamic_cast<CDialogBuilder*>(viewer.Window());
  auto* tree = builder ? qobject_cast<QTreeWidget*>(builder->Widget(CDlgViewSvfFile::IDC_SVF_LINES)) : nullptr;
  QElapsedTimer clock;
  clock.start();
  while (tree && !(tree->topLevelItemCount() == kLines && IsOnScreen(tree)) && clock.elapsed() < 60000) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (tree && tree->topLevelItemCount() == kLines && IsOnScreen(tree)) {
    tree->setFocus();
    CPaintCounter paints(tree->viewport());
    fnStep(tree);
    if (paints.m_nPaints == 0) state.SkipWithError("the list was never painted");
  } else {
    state.SkipWithError("View SVF File did not show its lines");
  }
  viewer.DestroyWindow();
  QCoreApplication::sendPostedEvents();
}

// Scrolls the list sideways to the left edge (0) or to the lines' ends (1).
void ScrollSideways(QTreeWidget* tree, int nEnd) {
  QScrollBar* bar = tree->horizontalScrollBar();
  bar->setValue(nEnd ? bar->maximum() : bar->minimum());
  ShowNow(tree);
}

void BM_ViewSvfFileOpen(benchmark::State& state) {
  for (auto _ : state) WithViewSvfFile(state, [](QTreeWidget* tree) { ShowNow(tree); });
}
BENCHMARK(BM_ViewSvfFileOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ViewSvfFileRepaint(benchmark::State& state) {
  WithViewSvfFile(state, [&](QTreeWidget* tree) {
    ScrollSideways(tree, static_cast<int>(state.range(0)));
    for (auto _ : state) tree->viewport()->repaint();
  });
}
BENCHMARK(BM_ViewSvfFileRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Down a row and back up, as the arrow keys move the selection between two rows.
void BM_ViewSvfFileSelectionMove(benchmark::State& state) {
  WithViewSvfFile(state, [&](QTreeWidget* tree) {
    tree->setCurrentItem(tree->topLevelItem(4));
    ScrollSideways(tree, static_cast<int>(state.range(0)));
    bool bDown = true;
    for (auto _ : state) {
      QKeyEvent press(QEvent::KeyPress, bDown ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
      QApplication::sendEvent(tree, &press);
      ShowNow(tree);
      bDown = !bDown;
    }
  });
}
BENCHMARK(BM_ViewSvfFileSelectionMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Right by the scroll bar's arrow and back.
void BM_ViewSvfFileScrollSideways(benchmark::State& state) {
  WithViewSvfFile(state, [&](QTreeWidget* tree) {
    ScrollSideways(tree, static_cast<int>(state.range(0)));
    QScrollBar* bar = tree->horizontalScrollBar();
    bool bRight = state.range(0) == 0;
    for (auto _ : state) {
      bar->triggerAction(bRight ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
      ShowNow(tree);
      bRight = !bRight;
    }
  });
}
BENCHMARK(BM_ViewSvfFileScrollSideways)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace view_svf_file_bench
