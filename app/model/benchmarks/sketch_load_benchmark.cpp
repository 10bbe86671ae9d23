// Loading a sketch of 50 pages of 100 closed areas each into a new window,
// against zlib's raw inflate of the same file alone; and freeing such a sketch.

#include <benchmark/benchmark.h>

#include <filesystem>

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
// is timed apart, in FreeSketch.
void LoadSketch(benchmark::State& state) {
  SavedSketch saved;
  for (auto _ : state) {
    state.PauseTiming();
    vorn::DestroyInstance(saved.instance());
    saved.newWindow();
    state.ResumeTiming();
    vorn::Load40File(saved.instance(), saved.path());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saved.path()));
}

void FreeSketch(benchmark::State& state) {
  SavedSketch saved;
  for (auto _ : state) {
    state.PauseTiming();
    vorn::Load40File(saved.instance(), saved.path());
    state.ResumeTiming();
    vorn::DestroyInstance(saved.instance());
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
BENCHMARK(FreeSketch)->Unit(benchmark::kMillisecond);

}  // namespace
