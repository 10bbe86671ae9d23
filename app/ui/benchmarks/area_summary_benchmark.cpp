// Drawing 100 or 400 areas one at a time on a page of the running program, whose status
// bar summary lists each area as it changes, against the same drawing while the summary
// is lent to a text and left alone: their ratio is what keeping the summary costs. Before
// timing, the summary must list every area as a fill of a box of its own lists them.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QStringList>

#include <string>

#include "app/ui/area_summary.h"
#include "app/ui/benchmarks/running_program.h"
#include "app/ui/frame_area_summary_box.h"
#include "app/ui/main_form.h"
#include "support/benchmark_ratios.h"

namespace {

// Made and ended by main, inside the application's life.
RunningProgram* running = nullptr;

QStringList linesOf(const QComboBox& box) {
  QStringList lines;
  for (int index = 0; index < box.count(); ++index) lines << box.itemText(index);
  return lines;
}

// Empty when the summary lists the page's `count` areas as a fill of its own box does.
std::string summaryFault(int count) {
  QComboBox filled;
  vorn::FillAreaComboBox(&filled, &running->page().AreaList);
  if (filled.count() != count) return "the page lacks areas";
  if (linesOf(*running->frame().AreaSummary().AreaComboBox()) != linesOf(filled))
    return "the summary differs from a fill of its own";
  return {};
}

void drawAreas(benchmark::State& state, bool summaryLent) {
  const int count = static_cast<int>(state.range(0));
  running->clearAreas();
  running->addAreas(count);
  if (const std::string fault = summaryFault(count); !fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  vorn::FrameAreaSummaryBox& summary = running->frame().AreaSummary();
  for (auto _ : state) {
    state.PauseTiming();
    running->clearAreas();
    if (summaryLent) summary.BorrowAreaSummary();
    state.ResumeTiming();
    running->addAreas(count);
    state.PauseTiming();
    if (summaryLent) summary.ReturnAreaSummary();
    state.ResumeTiming();
  }
}

void AreasDrawnWithTheSummary(benchmark::State& state) { drawAreas(state, false); }
void AreasDrawnWhileTheSummaryIsLent(benchmark::State& state) { drawAreas(state, true); }

BENCHMARK(AreasDrawnWithTheSummary)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(AreasDrawnWhileTheSummaryIsLent)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  vorn::TVornApplication application(argc, argv);
  RunningProgram program("vorn_area_summary_benchmark");
  running = &program;
  const int result = vorn::bench::runWithRatios(
      argc, argv,
      {{"AreasDrawnWithTheSummary/100", "AreasDrawnWhileTheSummaryIsLent/100"},
       {"AreasDrawnWithTheSummary/400", "AreasDrawnWhileTheSummaryIsLent/400"}});
  running = nullptr;
  return result;
}
