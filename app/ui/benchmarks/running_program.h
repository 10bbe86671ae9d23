#pragma once
// The program of a benchmark, started on a folder of its own (its settings and its DDE
// services) with its first window, and
// the closed 10 x 8 ft areas, in rows of ten 12 ft apart, that its page is given.

#include <QCoreApplication>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/drawable_area.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/program_start.h"
#include "platform/dde/service_folder.h"
#include "platform/settings/locations.h"

class RunningProgram {
 public:
  explicit RunningProgram(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / (name + std::to_string(getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    settings::overrideLocations(folder_);
    dde::overrideServiceFolder(folder_ / "dde");
    setenv("KVLINK", VORN_BINARY_DIR "/data", 1);
    vorn::TVornwinRegistry().SetBoolean(vorn::setting::cad::ShowDefineAreaDialogOnStartup, false);
    // The readme's offer would wait for a click before the window opens.
    vorn::TVornwinRegistry().SetBoolean(vorn::setting::always_show::Readme, false);
    program_ = std::make_unique<vorn::ProgramStart>(std::vector<std::string>{});
    QCoreApplication::processEvents();
    form_ = vorn::GetActiveSketchForm();
  }
  ~RunningProgram() {
    program_.reset();
    dde::overrideServiceFolder(std::nullopt);
    settings::overrideLocations(std::nullopt);
    std::filesystem::remove_all(folder_);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  vorn::TMainForm& frame() { return program_->MainWindow(); }
  vorn::TSketchForm& form() { return *form_; }
  vorn::TSketchPanel& panel() { return *form_->Panel(); }
  vorn::TSketchPage& page() { return *panel().Instance.Block->SketchFile->CurrentPage; }

  // Takes every area off the page.
  void clearAreas() {
    vorn::TSketchPage& current = page();
    vorn::CurrentPageScope::MakeCurrent(&current);
    for (vorn::TDrawableArea* area : current.AreaList.Areas()) current.AreaList.DeleteArea(area);
  }
  // Draws `count` areas after those the page holds, one at a time.
  void addAreas(int count) {
    vorn::TSketchPage& current = page();
    vorn::CurrentPageScope::MakeCurrent(&current);
    BenchmarkSketch::addAreas(current, count);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<vorn::ProgramStart> program_;
  vorn::TSketchForm* form_ = nullptr;
};
