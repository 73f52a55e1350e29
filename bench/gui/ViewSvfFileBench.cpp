// The script viewer showing ten script lines of 999,990 characters (some 10 MB):
// opening it until its list has painted, a repaint of the list, the selection
// moved a row down or up by the arrow keys, and a sideways scroll by the arrow of
// the scroll bar, each with the list at its left edge (0) and scrolled to the
// lines' ends (1). Then a script of 100,000 steps (300,000 lines, some 12.5 MB):
// the viewer opened on it until its list has painted, with what the program grew
// by (MB), and the list refilled with the viewer open, as every command that
// changes the script refills it; and a block of a document's script deleted in
// the viewer, and the deletion undone. Each step is shown before the next, as the
// event loop shows it. Runs in the program of the View BSDL benchmark, which
// sets up Qt.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QWindow>

#include "DialogBuilder.h"
#include "ListBenchSupport.h"
#include "ListViewTree.h"
#include "document/ZelvorDoc.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"

namespace view_svf_file_bench {

using namespace tavrin;
using list_bench_support::CPaintCounter;
using list_bench_support::IsOnScreen;
using list_bench_support::ResidentMB;
using list_bench_support::WaitUntil;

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
void ShowNow(QAbstractItemView* tree) {
  QCoreApplication::sendPostedEvents();
  tree->viewport()->repaint();
}

// Opens the viewer on the lines, as the document hands its script over, the
// first line current; its list, or null.
QAbstractItemView* OpenViewer(CDlgViewSvfFile& viewer, const char* strFile, const std::vector<std::string>& lines) {
  viewer.m_strFile = strFile;
  viewer.m_astrLines = lines;
  viewer.m_nLines = static_cast<int>(lines.size());
  viewer.m_anMarks.assign(lines.size(), kMarkPlain);
  viewer.m_anMarks[0] = kMarkCurrent;
  viewer.Create(nullptr);
  viewer.InitList();
  viewer.ShowWindow(SW_SHOW);
  auto* builder = dynamic_cast<CDialogBuilder*>(viewer.Window());
  return builder ? qobject_cast<QAbstractItemView*>(builder->Widget(CDlgViewSvfFile::IDC_SVF_LINES)) : nullptr;
}

// Opens the viewer on the script, runs fnStep on its list once the list shows
// every line on its screen, then closes it.
void WithViewSvfFile(benchmark::State& state, const std::function<void(QAbstractItemView*)>& fnStep) {
  CDlgViewSvfFile viewer;
  QAbstractItemView* tree = OpenViewer(viewer, "long.svf", ScriptLines());
  QElapsedTimer clock;
  clock.start();
  while (tree && !(tree->model()->rowCount() == kLines && IsOnScreen(tree)) && clock.elapsed() < 60000) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (tree && tree->model()->rowCount() == kLines && IsOnScreen(tree)) {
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
void ScrollSideways(QAbstractItemView* tree, int nEnd) {
  QScrollBar* bar = tree->horizontalScrollBar();
  bar->setValue(nEnd ? bar->maximum() : bar->minimum());
  ShowNow(tree);
}

void BM_ViewSvfFileOpen(benchmark::State& state) {
  for (auto _ : state) WithViewSvfFile(state, [](QAbstractItemView* tree) { ShowNow(tree); });
}
BENCHMARK(BM_ViewSvfFileOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ViewSvfFileRepaint(benchmark::State& state) {
  WithViewSvfFile(state, [&](QAbstractItemView* tree) {
    ScrollSideways(tree, static_cast<int>(state.range(0)));
    for (auto _ : state) tree->viewport()->repaint();
  });
}
BENCHMARK(BM_ViewSvfFileRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Down a row and back up, as the arrow keys move the selection between two rows.
void BM_ViewSvfFileSelectionMove(benchmark::State& state) {
  WithViewSvfFile(state, [&](QAbstractItemView* tree) {
    tree->setCurrentIndex(tree->model()->index(4, 0));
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
  WithViewSvfFile(state, [&](QAbstractItemView* tree) {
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

constexpr int kSteps = 100000;

// A recorded script's steps: the step's marker, its instruction scan and its
// data scan, some 42 characters a line.
const std::vector<std::string>& LongScript() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> all;
    all.reserve(3 * kSteps);
    for (int n = 0; n < kSteps; ++n) {
      char data[9];
      std::snprintf(data, sizeof data, "%08X", static_cast<unsigned>(n) * 2654435761u);
      all.push_back(std::string(kStepMarker) + " " + std::to_string(n + 1) + ":");
      all.push_back("\tSIR 10 TDI (3FF) TDO (001) MASK (3FF);");
      all.push_back(std::string("\tSDR 32 TDI (") + data + ") TDO (" + data + ") MASK (FFFFFFFF);");
    }
    return all;
  }();
  return lines;
}

// Whether the list shows the script's rows on its screen and has painted them.
bool ShowsLongScript(QAbstractItemView* list, const CPaintCounter& paints, int nPainted) {
  return list->model()->rowCount() == 3 * kSteps && IsOnScreen(list) && paints.m_nPaints > nPainted;
}

void BM_ViewSvfFileOpenLongScript(benchmark::State& state) {
  LongScript();
  double dGrewMB = 0;
  for (auto _ : state) {
    const double dBefore = ResidentMB();
    CDlgViewSvfFile viewer;
    QAbstractItemView* list = OpenViewer(viewer, "steps.svf", LongScript());
    if (!list) {
      state.SkipWithError("no list");
      break;
    }
    const CPaintCounter paints(list->viewport());
    if (!WaitUntil([&] { return ShowsLongScript(list, paints, 0); })) state.SkipWithError("the list never showed");
    dGrewMB = std::max(dGrewMB, ResidentMB() - dBefore);
    state.PauseTiming();
    viewer.DestroyWindow();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
  }
  state.counters["MB"] = dGrewMB;
}
BENCHMARK(BM_ViewSvfFileOpenLongScript)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ViewSvfFileRefillLongScript(benchmark::State& state) {
  CDlgViewSvfFile viewer;
  QAbstractItemView* list = OpenViewer(viewer, "steps.svf", LongScript());
  std::optional<CPaintCounter> paints;
  if (list) paints.emplace(list->viewport());
  if (!list || !WaitUntil([&] { return ShowsLongScript(list, *paints, 0); })) {
    state.SkipWithError("the list never showed");
  } else {
    int nStep = 0;
    for (auto _ : state) {
      // The current line moves on, as after a recorded step.
      viewer.m_anMarks[static_cast<size_t>(nStep)] = kMarkPlain;
      nStep = (nStep + 3) % (3 * kSteps);
      viewer.m_anMarks[static_cast<size_t>(nStep)] = kMarkCurrent;
      viewer.m_astrLines = LongScript();
      viewer.FillList();
      viewer.ShowRow(nStep);
      const int nPainted = paints->m_nPaints;
      ShowNow(list);
      if (paints->m_nPaints == nPainted) state.SkipWithError("the list was never painted");
    }
  }
  viewer.DestroyWindow();
  QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_ViewSvfFileRefillLongScript)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first lines of the long script as a document's, shown in its viewer.
class CDocScript {
 public:
  explicit CDocScript(int nLines) : m_doc(TAVRIN_BENCH_DATA_DIR "/"), m_nLines(nLines) {}
  ~CDocScript() {
    m_doc.m_pSvfViewer->DestroyWindow();
    QCoreApplication::sendPostedEvents();
  }
  CDlgViewSvfFile& Viewer() { return *m_doc.m_pSvfViewer; }

  // Gives the document its script, the first line current, and shows it; false
  // when the list never painted it.
  bool Show() {
    m_doc.m_astrScript.assign(LongScript().begin(), LongScript().begin() + m_nLines);
    m_doc.m_anLineMark.assign(static_cast<size_t>(m_nLines), kMarkPlain);
    m_doc.m_anLineMark[0] = kMarkCurrent;
    m_doc.m_nScriptLines = m_nLines;
    m_doc.m_nCurrentLine = 0;
    m_doc.m_strScriptPath = "steps.svf";
    if (!m_pList) {
      m_doc.OnViewSvfFile();
      auto* builder = dynamic_cast<CDialogBuilder*>(Viewer().Window());
      m_pList = builder ? qobject_cast<QAbstractItemView*>(builder->Widget(CDlgViewSvfFile::IDC_SVF_LINES)) : nullptr;
      if (!m_pList) return false;
      m_paints.emplace(m_pList->viewport());
      return WaitUntil([&] { return m_pList->model()->rowCount() == m_nLines && IsOnScreen(m_pList); });
    }
    return Take([&] { m_doc.RefreshSvfViewer(); }, m_nLines);
  }
  // Selects nCount rows from nFirst on, as a click and a Shift+click do.
  bool Select(int nFirst, int nCount) {
    for (int i = nFirst; i < nFirst + nCount; ++i) Viewer().UserSetSelected(CDlgViewSvfFile::IDC_SVF_LINES, i, true);
    const QModelIndex last = m_pList->model()->index(nFirst + nCount - 1, 0);
    return WaitUntil([&] { return m_pList->selectionModel()->isSelected(last); });
  }
  // Runs fnEdit and has the document take the viewer's edits, as its tick
  // does; false when the list never painted nRows rows after it.
  bool Take(const std::function<void()>& fnEdit, int nRows) {
    const int nPainted = m_paints->m_nPaints;
    fnEdit();
    m_doc.TakeSvfViewerEdits();
    return WaitUntil([&] { return m_pList->model()->rowCount() == nRows && m_paints->m_nPaints > nPainted; });
  }
  bool Delete() {
    return Take([&] { Viewer().UserClick(CDlgViewSvfFile::IDC_DELETE_LINES); }, m_nLines - m_nDeleted);
  }

  int m_nDeleted = 0;

 private:
  CZelvorDoc m_doc;
  int m_nLines;
  QAbstractItemView* m_pList = nullptr;
  std::optional<CPaintCounter> m_paints;
};

// The first line deleted, as in a script after its header.
constexpr int kFirstDeleted = 13;

// Arg(0) lines, Arg(1) of them deleted from one row on, until the document
// has taken them and the list has painted the rows that stay; or, with
// bUndo, the same deletion undone until the lines are back on the list.
void DeleteLines(benchmark::State& state, bool bUndo) {
  LongScript();
  const int nLines = static_cast<int>(state.range(0));
  CDocScript script(nLines);
  script.m_nDeleted = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    if (!script.Show() || !script.Select(kFirstDeleted, script.m_nDeleted) || (bUndo && !script.Delete())) {
      state.SkipWithError("the script never showed");
      break;
    }
    state.ResumeTiming();
    const bool bShown =
        bUndo ? script.Take([&] { script.Viewer().UserClick(CDlgViewSvfFile::IDC_UNDO_DELETE); }, nLines)
              : script.Delete();
    if (!bShown) state.SkipWithError("the list never showed the change");
  }
}

// 5,000 of 30,000 lines and 50,000 of 300,000: the cost should grow with the lines.
void DeletionSizes(benchmark::internal::Benchmark* bench) {
  bench->Args({30000, 5000})->Args({300000, 50000})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

void BM_ViewSvfFileDeleteLines(benchmark::State& state) { DeleteLines(state, false); }
BENCHMARK(BM_ViewSvfFileDeleteLines)->Apply(DeletionSizes);

void BM_ViewSvfFileUndoDelete(benchmark::State& state) { DeleteLines(state, true); }
BENCHMARK(BM_ViewSvfFileUndoDelete)->Apply(DeletionSizes);

}  // namespace view_svf_file_bench
