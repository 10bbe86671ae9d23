// The backup of a window that opened an architect's DXF plan of about 4 or 16 MB (rooms on
// a grid, each a closed outline, a wall line, a door's arc, a column's circle and its name,
// each kind on a layer of its own): the sketch written as the backup timer writes it, with
// Save40File while auto-saving, each round timed in turns with zlib's raw deflate of the
// same content at the same level alone, which every write of that file must do; the middle
// round's ratio of the two is counted as "x deflate". Before timing, the backup must read
// back into a new window with every entity the plan imported, of the same types in the same
// order.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/benchmarks/middle_ratio.h"
#include "app/model/drawing_releaser.h"
#include "app/model/raw_deflate.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_page.h"
#include "database/kvdata.h"
#include "display/benchmarks/plan_file.h"
#include "platform/stream/streams.h"
#include "support/benchmark_ratios.h"

namespace {

// The types of the page's entities in their order.
std::vector<std::int32_t> entityTypes(const vorn::TSketchPage& page) {
  std::vector<std::int32_t> types;
  if (!page.DataArea) return types;
  for (const list_item* item = page.DataArea->entities ? page.DataArea->entities->head : nullptr;
       item; item = item == page.DataArea->entities->tail ? nullptr : item->next)
    types.push_back(static_cast<const entity*>(item->data)->entity_type);
  return types;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The plan opened in a window, as File > Open opens a DXF file, with its backup's name.
class OpenedPlan : public BenchmarkSketch {
 public:
  explicit OpenedPlan(int megabytes) : BenchmarkSketch("vorn_plan_save_benchmark") {
    const std::filesystem::path plan = folder() / "plan.dxf";
    if (!vorn::bench::writePlanFile(plan.string(), megabytes, vorn::bench::Styles::one)) return;
    vorn::TSketchPage& page = addPage();
    page.EnsureDrawing();
    vorn::ImportDxfDrawing(page, plan.string());
    types_ = entityTypes(page);
    backup_ = (folder() / "plan.VNB").string();
  }

  const std::string& backup() const { return backup_; }

  // Writes the backup as the timer writes one.
  void writeBackup() {
    instance().State.AutoSaving = true;
    vorn::Save40File(instance(), backup_);
    instance().State.AutoSaving = false;
  }

  // Whether the backup reads back into a new window holding the plan's entities; the
  // plan's window is back as it was.
  bool backupReadsBack() {
    if (types_.empty()) return false;
    vorn::WindowInstance reread(instance().State);
    vorn::InitializeInstance(reread, nullptr);
    reread.Window = window();
    vorn::InitializeWindow(reread, nullptr);
    const bool read = vorn::Load40File(reread, backup_) == 0 &&
                      reread.Block->SketchFile->Pages().size() == 1 &&
                      entityTypes(*reread.Block->SketchFile->Pages().front()) == types_;
    vorn::DestroyInstance(reread);
    vorn::DrawingReleaser::Global().Wait();
    vorn::CurrentPageScope::MakeCurrent(sketch().CurrentPage);
    return read;
  }

  // The uncompressed content the backup holds.
  std::vector<std::uint8_t> content() {
    instance().State.AutoSaving = true;
    vstream::MemoryStream stream;
    vorn::SaveSketchToStream(instance(), stream);
    instance().State.AutoSaving = false;
    return stream.bytes();
  }

 private:
  std::vector<std::int32_t> types_;
  std::string backup_;
};

// Wall time: the backup compresses on a thread of its own while the sketch is written.
void PlanBackup(benchmark::State& state) {
  OpenedPlan plan(static_cast<int>(state.range(0)));
  plan.writeBackup();
  if (!plan.backupReadsBack()) {
    state.SkipWithError("the plan's backup does not read back with every entity imported");
    return;
  }
  const std::vector<std::uint8_t> content = plan.content();
  std::vector<double> ratios;
  for (auto _ : state) {
    // The deflate is timed warm, as a run of deflates alone keeps it.
    benchmark::DoNotOptimize(vorn::DeflateRaw(content));
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(vorn::DeflateRaw(content));
    const double deflated = secondsSince(start);
    const auto saving = std::chrono::steady_clock::now();
    plan.writeBackup();
    const double saved = secondsSince(saving);
    ratios.push_back(saved / deflated);
    state.SetIterationTime(saved);
  }
  state.counters["content MB"] = static_cast<double>(content.size()) / 1e6;
  state.counters["x deflate"] = middleRatio(std::move(ratios));
}

BENCHMARK(PlanBackup)
    ->Arg(4)
    ->Arg(16)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return vorn::bench::runWithRatios(argc, argv, {});
}
