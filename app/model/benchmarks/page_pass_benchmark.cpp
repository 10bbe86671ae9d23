// The passes over a page's entities that look up each polyline's area, on pages of 25
// to 2,500 areas: their time should grow linearly with the page.

#include <benchmark/benchmark.h>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/drawable_page.h"
#include "app/model/sketch_page.h"
#include "database/kvdata.h"

namespace {

void pagePass(benchmark::State& state, void (*pass)(vorn::TSketchPage&)) {
  BenchmarkSketch sketch("vorn_page_pass_benchmark");
  vorn::TSketchPage& page = sketch.addPage();
  BenchmarkSketch::addAreas(page, static_cast<int>(state.range(0)));
  for (auto _ : state) pass(page);
  state.SetComplexityN(state.range(0));
}

void EntityPass(benchmark::State& state) { pagePass(state, vorn::DrawPageEntityPass); }

void FreeFormLineCount(benchmark::State& state) {
  pagePass(state, [](vorn::TSketchPage& page) {
    benchmark::DoNotOptimize(vorn::CountFreeFormLines(page, page.DataArea->entities));
  });
}

BENCHMARK(EntityPass)
    ->RangeMultiplier(10)
    ->Range(25, 2500)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FreeFormLineCount)
    ->RangeMultiplier(10)
    ->Range(25, 2500)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
