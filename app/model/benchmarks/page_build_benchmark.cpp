// A page built area by area, as a user draws it: each area added, its four corners placed
// and the area closed, on pages of 1,000 to 16,000 areas, with and without a size label
// on every area as sketches' areas carry them. Its time should grow no faster than
// n log n. Before it is timed, a page built so must hold every area, closed and measured,
// and every size label must show its area's value.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/drawable_text.h"
#include "app/model/label_helpers.h"
#include "app/model/number_text.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"

namespace {

// Whether the page holds `count` areas, each closed and of the 80 square feet it was drawn,
// and, when labelled, each with a size label that shows that size as the settings write it.
bool builtWhole(vorn::TSketchPage& page, int count, bool labelled) {
  const vorn::TVornwinRegistry& settings = *page.State().VornwinRegistry;
  std::string suffix;
  vorn::PrefixBlankIfLetter(settings.Text(vorn::setting::cad::AreaSqftSuffix), suffix);
  const std::string value =
      vorn::FormatFixed(80, settings.Integer(vorn::setting::survey::SurveyUnitOfPrecision)) +
      suffix;
  int areas = 0, measured = 0, shown = 0;
  page.AreaList.ForEach([&](void* item) {
    auto* area = static_cast<vorn::TDrawableArea*>(item);
    ++areas;
    measured += area->GetClosed() && std::fabs(area->SqFt - 80) < 1e-9;
    shown +=
        area->SizeLabel && static_cast<vorn::TWindowsText*>(area->SizeLabel->Data)->Text == value;
  });
  return areas == count && measured == count && shown == (labelled ? count : 0);
}

// Each area drawn as BenchmarkSketch::addAreas draws them; when labelled, its size label is
// placed before it is closed, so that each close writes the labels of the page.
void addAreas(vorn::TSketchPage& page, int count, bool labelled) {
  if (!labelled) {
    BenchmarkSketch::addAreas(page, count);
    return;
  }
  BenchmarkSketch::addAreas(page, count, [&](vorn::TDrawableArea& area, const pnt_2d& centre) {
    auto* label = new vorn::TDrawableWindowsText;
    label->SetPosition(centre);
    area.SizeLabel = page.TextList.Append(label);
  });
}

void buildPages(benchmark::State& state, bool labelled) {
  const int count = static_cast<int>(state.range(0));
  BenchmarkSketch sketch("vorn_page_build_benchmark");
  {
    vorn::TSketchPage& checked = sketch.addPage();
    addAreas(checked, count, labelled);
    if (!builtWhole(checked, count, labelled)) {
      state.SkipWithError(
          "a page built area by area lacks areas, some are not measured, or a size label does "
          "not show its area's value");
      return;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    vorn::TSketchPage& page = sketch.addPage();
    state.ResumeTiming();
    addAreas(page, count, labelled);
  }
  state.SetComplexityN(count);
}

void PageBuiltAreaByArea(benchmark::State& state) { buildPages(state, false); }
void PageOfLabelledAreasBuiltAreaByArea(benchmark::State& state) { buildPages(state, true); }

// 1,000 to 16,000 areas, one page built each.
void pageSizes(benchmark::internal::Benchmark* rows) {
  for (const int count : {1000, 2000, 4000, 8000, 16000}) rows->Arg(count);
  rows->Iterations(1)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
}

BENCHMARK(PageBuiltAreaByArea)->Apply(pageSizes);
BENCHMARK(PageOfLabelledAreasBuiltAreaByArea)->Apply(pageSizes);

}  // namespace
