// The canvas repaints through these two calls on every tick that redraws all.
#include <benchmark/benchmark.h>

#include "platform/DrawSurface.h"

namespace surface_bench {

using tavrin::CDrawSurface;
using tavrin::CRect;
using tavrin::RGB;

// Times the two CDrawSurface calls. FillRect covers a whole 1024 x 768 surface, and Blt stretches
// a 64 x 64 patterned source into a 128 x 128 rectangle of a 256 x 256 target; each case reports
// pixels written.
void BM_SurfaceFill(benchmark::State& state) {
  CDrawSurface surface(1024, 768);
  const CRect all{0, 0, 1024, 768};
  int shade = 0;
  for (auto _ : state) {
    surface.FillRect(all, RGB(shade, 0x40, 0x80));
    // Masked to 0..255, so the fill colour changes on every iteration.
    shade = (shade + 1) & 0xFF;
    benchmark::DoNotOptimize(surface.Bits());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_SurfaceFill);

void BM_SurfaceBltStretch(benchmark::State& state) {
  CDrawSurface src(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) src.SetPixel(x, y, RGB(x * 4, y * 4, (x ^ y) * 4));
  CDrawSurface dst(256, 256);
  for (auto _ : state) {
    dst.Blt(CRect{16, 16, 144, 144}, src, CRect{0, 0, 64, 64});
    benchmark::DoNotOptimize(dst.Bits());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(BM_SurfaceBltStretch);

}  // namespace surface_bench
