// A page built area by area, as a user draws it: each area added, its four corners placed
// and the area closed, on pages of 1,000 to 16,000 areas. Its time should grow no faster
// than n log n. Before it is timed, a page
// built so must hold every area, closed and measured.

#include <benchmark/benchmark.h>

#include <cmath>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/sketch_page.h"

namespace {

// Whether the page holds `count` areas, each closed and of the 80 square feet it was drawn.
bool builtWhole(vorn::TSketchPage& page, int count) {
  int areas = 0, measured = 0;
  page.AreaList.ForEach([&](void* item) {
    auto* area = static_cast<vorn::TDrawableArea*>(item);
    ++areas;
    measured += area->GetClosed() && std::fabs(area->SqFt - 80) < 1e-9;
  });
  return areas == count && measured == count;
}

void PageBuiltAreaByArea(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchmarkSketch sketch("vorn_page_build_benchmark");
  {
    vorn::TSketchPage& checked = sketch.addPage();
    BenchmarkSketch::addAreas(checked, count);
    if (!builtWhole(checked, count)) {
      state.SkipWithError("a page built area by area lacks areas, or some are not measured");
      return;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    vorn::TSketchPage& page = sketch.addPage();
    state.ResumeTiming();
    BenchmarkSketch::addAreas(page, count);
  }
  state.SetComplexityN(count);
}

BENCHMARK(PageBuiltAreaByArea)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Iterations(1)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
