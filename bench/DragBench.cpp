// A drag among many labelled LEDs: one LED grabbed and carried past the canvas's
// right edge by 100 motions of 4 pixels, the canvas growing as it goes, and let
// go, with 10 and with 10,000 other labelled LEDs on the canvas. A motion
// measures only what it moved, so the two cost about the same. The press and the
// drag's first motion, which take the grab's hit and hover tests over every
// object as any click and mouse move on the canvas do, are not timed. Zoom 2,
// the fixed-metrics text service.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/support/QuietViewHost.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanLED.h"
#include "platform/QuietUi.h"
#include "platform/Ui.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace drag_bench {

constexpr int kMotions = 100;
constexpr int kStep = 4;
// Inside the canvas, clear of the others, which fill its top-left corner.
constexpr CPoint kStart{904, 904};

// Installed for the benchmark's life; shows nothing.
class CBenchUi : public CQuietUi {
 public:
  CBenchUi() { SetUiBackend(this); }
  ~CBenchUi() override { SetUiBackend(nullptr); }
};

CScanLED& AddLed(CZelvorDoc& doc, int x, int y, const std::string& strLabel) {
  auto led = std::make_unique<CScanLED>();
  led->m_nX = x;
  led->m_nY = y;
  led->m_strLabel = strLabel;
  doc.m_listLeds.push_back(std::move(led));
  return *doc.m_listLeds.back();
}

void BM_DragOneLedAmongLabelledLeds(benchmark::State& state) {
  CBenchUi ui;
  CZelvorDoc doc(TAVRIN_BENCH_DATA_DIR "/");
  test::CQuietViewHost host;
  // Rows of 100 at a pitch of 8: 10,000 of them cover the canvas to (800, 800).
  const int nOthers = static_cast<int>(state.range(0));
  for (int n = 0; n < nOthers; ++n) AddLed(doc, 8 * (n % 100), 8 * (n / 100), "LED_" + std::to_string(n));
  CScanLED& carried = AddLed(doc, kStart.x, kStart.y, "CARRIED");
  CZelvorView view(doc, host);
  view.OnInitialUpdate();
  const CPoint grab{kStart.x + 4, kStart.y + 4};
  view.OnLButtonDown(MK_LBUTTON, grab);
  view.OnLButtonUp(0, grab);
  for (auto _ : state) {
    state.PauseTiming();
    carried.m_nX = kStart.x;
    doc.m_nCanvasWidth = 1000;
    view.OnLButtonDown(MK_LBUTTON, grab);
    view.OnMouseMove(MK_LBUTTON, grab);
    state.ResumeTiming();
    for (int n = 1; n <= kMotions; ++n) view.OnMouseMove(MK_LBUTTON, CPoint{grab.x + n * kStep, grab.y});
    view.OnLButtonUp(0, CPoint{grab.x + kMotions * kStep, grab.y});
  }
  if (carried.m_nX <= 1000 || doc.m_nCanvasWidth <= carried.m_nX)
    state.SkipWithError("the LED did not reach past the edge");
  state.counters["others"] = nOthers;
}
BENCHMARK(BM_DragOneLedAmongLabelledLeds)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace drag_bench
}  // namespace tavrin
