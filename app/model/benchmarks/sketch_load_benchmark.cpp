// Loading a sketch of 50 pages of 100 closed areas each into a new window,
// against zlib's raw inflate of the same file alone; and freeing such a sketch.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/program_state.h"
#include "app/model/raw_deflate.h"
#include "app/model/settings.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "platform/settings/locations.h"
#include "platform/stream/streams.h"
#include "platform/ui/surface_widget.h"

namespace {

constexpr int kPages = 50, kAreasPerPage = 100;

// The settings, code table and window a sketch needs, and the saved file.
class SavedSketch {
 public:
  SavedSketch() : folder_(std::filesystem::temp_directory_path() / "vorn_sketch_load_benchmark") {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    settings::overrideLocations(folder_);
    registry_ = std::make_unique<vorn::TVornwinRegistry>();
    vorn::VornwinRegistry = registry_.get();
    table_.LoadDefaults();
    vorn::DDAList = &table_;
    widget_.resize(400, 300);
    newWindow();
    vorn::TSketchFile& sketch = *instance_.Block->SketchFile;
    for (int p = 0; p < kPages; ++p) {
      vorn::TSketchPage* page = p == 0 ? sketch.CurrentPage : new vorn::TSketchPage(&sketch, widget_.hwnd(), nullptr);
      if (p > 0) sketch.Append(page);
      vorn::CurrentPageScope::MakeCurrent(page);
      sketch.CurrentPage = page;
      for (int a = 0; a < kAreasPerPage; ++a) {
        const double x = 12.0 * (a % 10), y = 12.0 * (a / 10);
        page->AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
        vorn::TDrawableArea* area = page->AreaList.CurrentArea;
        for (const pnt_2d& corner : {pnt_2d{x, y}, pnt_2d{x + 10, y}, pnt_2d{x + 10, y + 8}, pnt_2d{x, y + 8}})
          area->AddVertex(corner);
        area->CloseArea();
      }
    }
    path_ = (folder_ / "large.vn2").string();
    vorn::Save40File(instance_, path_);
  }
  ~SavedSketch() {
    vorn::DestroyInstance(instance_);
    vorn::DDAList = nullptr;
    vorn::VornwinRegistry = nullptr;
    settings::overrideLocations(std::nullopt);
    std::filesystem::remove_all(folder_);
  }

  const std::string& path() const { return path_; }
  vorn::WindowInstance& instance() { return instance_; }

  // Gives the instance a new blank sketch, as a new window has.
  void newWindow() {
    vorn::InitializeInstance(instance_, nullptr);
    instance_.Window = widget_.hwnd();
    vorn::InitializeWindow(instance_, nullptr);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<vorn::TVornwinRegistry> registry_;
  vorn::TDDAList table_;
  ui::SurfaceWidget widget_;
  vorn::WindowInstance instance_;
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
