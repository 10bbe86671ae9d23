#pragma once
// A window's sketch for the model's benchmarks: the settings, code table and window a
// sketch needs, in a folder of its own, and pages filled with closed areas.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "platform/settings/locations.h"
#include "platform/ui/surface_widget.h"

class BenchmarkSketch {
 public:
  // The folder is the process's own: two runs of one benchmark at once would
  // remove each other's files.
  explicit BenchmarkSketch(const char* name)
      : folder_(std::filesystem::temp_directory_path() /
                (std::string(name) + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    settings::overrideLocations(folder_);
    registry_ = std::make_unique<vorn::TVornwinRegistry>();
    state_.VornwinRegistry = registry_.get();
    table_.LoadDefaults();
    state_.DDAList = &table_;
    widget_.resize(400, 300);
    newWindow();
  }
  ~BenchmarkSketch() {
    vorn::DestroyInstance(instance_);
    settings::overrideLocations(std::nullopt);
    std::filesystem::remove_all(folder_);
  }
  BenchmarkSketch(const BenchmarkSketch&) = delete;
  BenchmarkSketch& operator=(const BenchmarkSketch&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  vorn::WindowInstance& instance() { return instance_; }
  HWND window() { return widget_.hwnd(); }
  vorn::TSketchFile& sketch() { return *instance_.Block->SketchFile; }

  // Gives the instance a new blank sketch, as a new window has.
  void newWindow() {
    vorn::InitializeInstance(instance_, nullptr);
    instance_.Window = widget_.hwnd();
    vorn::InitializeWindow(instance_, nullptr);
    pages_ = 0;
  }

  // A new last page (the first page when the sketch has only its blank one), made
  // current.
  vorn::TSketchPage& addPage() {
    vorn::TSketchFile& file = sketch();
    vorn::TSketchPage* page = file.CurrentPage;
    if (pages_++ > 0) {
      page = new vorn::TSketchPage(&file, widget_.hwnd(), nullptr);
      file.Append(page);
    }
    vorn::CurrentPageScope::MakeCurrent(page);
    file.CurrentPage = page;
    return *page;
  }

  // Closed 10 x 8 rectangles in rows of ten, 12 feet apart; each drawn area is handed to
  // `beforeClose` with its centre, when given, before it is closed.
  static void addAreas(
      vorn::TSketchPage& page, int count,
      const std::function<void(vorn::TDrawableArea&, const pnt_2d&)>& beforeClose = {}) {
    for (int a = 0; a < count; ++a) {
      const double x = 12.0 * (a % 10), y = 12.0 * (a / 10);
      page.AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
      vorn::TDrawableArea* area = page.AreaList.CurrentArea;
      for (const pnt_2d& corner :
           {pnt_2d{x, y}, pnt_2d{x + 10, y}, pnt_2d{x + 10, y + 8}, pnt_2d{x, y + 8}})
        area->AddVertex(corner);
      if (beforeClose) beforeClose(*area, {x + 5, y + 4});
      area->CloseArea(page);
    }
  }

 private:
  std::filesystem::path folder_;
  vorn::ProgramState state_;
  std::unique_ptr<vorn::TVornwinRegistry> registry_;
  vorn::TDDAList table_{state_};
  ui::SurfaceWidget widget_;
  vorn::WindowInstance instance_{state_};
  int pages_ = 0;
};
