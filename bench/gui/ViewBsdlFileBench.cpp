// The View BSDL File page of a device whose file holds 2,000 lines of 4,999
// characters, the longest a BSDL line may be (some 10 MB): opening the page
// until its list has painted, a repaint of the list, and a scroll by one line,
// each with the list at its left edge (0) and scrolled to the lines' ends (1).
// Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "DialogBuilder.h"
#include "ListBenchSupport.h"
#include "PropertySheetWindow.h"
#include "QtTextService.h"
#include "QtUi.h"
#include "devicedialogs/DeviceViewFileP4.h"
#include "platform/Dialog.h"
#include "platform/TextLines.h"

namespace view_bsdl_file_bench {

using namespace tavrin;
using list_bench_support::CPaintCounter;
using list_bench_support::IsOnScreen;

constexpr int kLines = 2000;
constexpr std::size_t kLineChars = 4999;

// Cell and pin-map lines as a BSDL file writes them, run on to the longest line.
const CTextLines& BsdlLines() {
  static const CTextLines lines = [] {
    CTextLines all;
    all.reserve(kLines, kLines * kLineChars);
    for (int n = 0; n < kLines; ++n) {
      std::string strLine = "   \"" + std::to_string(n) + " (BC_1, IO(" + std::to_string(n % 32) + "), output3, X, ";
      while (strLine.size() < kLineChars) strLine += "16, 0, Z), -- pin P" + std::to_string(strLine.size()) + " ";
      strLine.resize(kLineChars);
      all.push_back(strLine);
    }
    return all;
  }();
  return lines;
}

// Runs fnStep on the page's list once the page shows all its lines on its
// screen, then closes the sheet.
void WithViewBsdlFilePage(benchmark::State& state, const std::function<void(QListWidget*)>& fnStep) {
  CDeviceViewFileP4 page;
  page.m_astrBsdlLines = BsdlLines();
  page.m_nBsdlLines = kLines;
  CPropertySheet sheet("DUT1 Device Properties");
  sheet.AddPage(&page);
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
    auto* list = window ? qobject_cast<QListWidget*>(window->PageBuilder(0)->Widget(CDeviceViewFileP4::IDC_BSDL_LINES))
                        : nullptr;
    QElapsedTimer clock;
    clock.start();
    while (list && !(list->count() == kLines && IsOnScreen(list)) && clock.elapsed() < 60000) {
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (list && list->count() == kLines && IsOnScreen(list)) {
      CPaintCounter paints(list->viewport());
      fnStep(list);
      if (paints.m_nPaints == 0) state.SkipWithError("the list was never painted");
    } else {
      state.SkipWithError("the View BSDL File page did not show its lines");
    }
    if (window) window->close();
  });
  sheet.DoModal();
}

// Scrolls the list sideways to the left edge (0) or to the lines' ends (1).
void ScrollSideways(QListWidget* list, int nEnd) {
  QScrollBar* bar = list->horizontalScrollBar();
  bar->setValue(nEnd ? bar->maximum() : bar->minimum());
  list->viewport()->repaint();
}

void BM_ViewBsdlFileOpen(benchmark::State& state) {
  for (auto _ : state) WithViewBsdlFilePage(state, [](QListWidget* list) { list->viewport()->repaint(); });
}
BENCHMARK(BM_ViewBsdlFileOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ViewBsdlFileRepaint(benchmark::State& state) {
  WithViewBsdlFilePage(state, [&](QListWidget* list) {
    ScrollSideways(list, static_cast<int>(state.range(0)));
    for (auto _ : state) list->viewport()->repaint();
  });
}
BENCHMARK(BM_ViewBsdlFileRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Down a line and back up, each scroll painted before the next, as the
// list's arrow does it.
void BM_ViewBsdlFileScrollLine(benchmark::State& state) {
  WithViewBsdlFilePage(state, [&](QListWidget* list) {
    ScrollSideways(list, static_cast<int>(state.range(0)));
    QScrollBar* bar = list->verticalScrollBar();
    int nStep = 1;
    for (auto _ : state) {
      bar->triggerAction(nStep > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
      list->viewport()->repaint();
      nStep = -nStep;
    }
  });
}
BENCHMARK(BM_ViewBsdlFileScrollLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace view_bsdl_file_bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tavrin::CQtUi ui;
  tavrin::CQtTextService text;
  tavrin::SetUiBackend(&ui);
  tavrin::SetTextService(&text);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tavrin::SetTextService(nullptr);
  tavrin::SetUiBackend(nullptr);
  return 0;
}
