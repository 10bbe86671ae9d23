// Loading a sketch of 50 pages of 100 closed areas each into a new window,
// against zlib's raw inflate of the same file alone; and freeing such a sketch: the
// wait of the window that closes, and the whole work with the releaser's thread.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/model/drawing_releaser.h"
#include "app/model/raw_deflate.h"
#include "app/model/sketch_container.h"
#include "app/model/benchmarks/benchmark_sketch.h"
#include "platform/stream/streams.h"

namespace {

constexpr int kPages = 50, kAreasPerPage = 100;

// A sketch of kPages pages of kAreasPerPage areas, saved.
class SavedSketch : public BenchmarkSketch {
 public:
  SavedSketch() : BenchmarkSketch("vorn_sketch_load_benchmark") {
    for (int p = 0; p < kPages; ++p) addAreas(addPage(), kAreasPerPage);
    path_ = (folder() / "large.vn2").string();
    vorn::Save40File(instance(), path_);
  }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Opening a file gives it a new window; freeing the sketch a window held before
// is timed apart, in FreeSketch, and has ended before the load starts.
void LoadSketch(benchmark::State& state) {
  SavedSketch saved;
  for (auto _ : state) {
    state.PauseTiming();
    vorn::DestroyInstance(saved.instance());
    vorn::DrawingReleaser::Program().Wait();
    saved.newWindow();
    state.ResumeTiming();
    vorn::Load40File(saved.instance(), saved.path());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saved.path()));
}

// Each free starts with the releaser idle: the load waits for the sketch freed before,
// and the blank sketch that the load replaced is waited for here. Joined, the
// releaser's thread is waited for too.
template <bool Joined>
void FreeSketch(benchmark::State& state) {
  SavedSketch saved;
  for (auto _ : state) {
    state.PauseTiming();
    vorn::Load40File(saved.instance(), saved.path());
    vorn::DrawingReleaser::Program().Wait();
    state.ResumeTiming();
    vorn::DestroyInstance(saved.instance());
    if (Joined) vorn::DrawingReleaser::Program().Wait();
    state.PauseTiming();
    saved.newWindow();
    state.ResumeTiming();
  }
}

void InflateOnly(benchmark::State& state) {
  SavedSketch saved;
  const std::vector<std::uint8_t> bytes = vstream::loadFile(saved.path());
  for (auto _ : state) benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
}

BENCHMARK(LoadSketch)->Unit(benchmark::kMillisecond);
BENCHMARK(InflateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeSketch<false>)->Name("FreeSketch")->Unit(benchmark::kMillisecond);
// Joined twice: the main thread's CPU time, then the process's; their difference is
// the releaser's thread.
BENCHMARK(FreeSketch<true>)->Name("FreeSketchJoined")->Unit(benchmark::kMillisecond);
BENCHMARK(FreeSketch<true>)
    ->Name("FreeSketchJoined")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
