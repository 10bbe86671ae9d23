/*
 * Builds a shown panel with one current page, so that a benchmark can draw through the real sketch
 * classes. The constructor works from the settings folder up to the page, and what is built later
 * reads the earlier parts through the shared program state. Between construction and destruction,
 * world turns panel pixels into the coordinates of the current drawing.
 */
#pragma once
// A sketch panel of 1600 x 1200 pixels showing one page, with the settings in a folder
// of their own, for the benchmarks of what is drawn over the page.

#include <QPoint>

#include <filesystem>
#include <memory>

#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_panel.h"
#include "platform/settings/locations.h"

struct BenchmarkPanel {
  static constexpr int kWidth = 1600;
  static constexpr int kHeight = 1200;

  explicit BenchmarkPanel(const char* name) {
    const auto root = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(root);
    // Done before the registry and environment are made, so that settings they look up while being
    // built come from this folder.
    settings::overrideLocations(root);
    registry = std::make_unique<vorn::TVornwinRegistry>();
    program.VornwinRegistry = registry.get();
    environment = std::make_unique<vorn::TEnvironment>();
    program.EnvironmentObject = environment.get();
    panel = std::make_unique<vorn::TSketchPanel>(nullptr, program);
    panel->resize(kWidth, kHeight);
    panel->show();
    sketch = std::make_unique<vorn::TSketchFile>(program);
    page = new vorn::TSketchPage(sketch.get(), panel->hwnd(), nullptr);
    sketch->Append(page);
    sketch->CurrentPage = page;
    vorn::CurrentPageScope::MakeCurrent(page);
  }
  ~BenchmarkPanel() {
    // The sketch goes first, while the window whose handle its page was given still exists.
    sketch.reset();
    vorn::CurrentPageScope::MakeCurrent(nullptr);
    panel.reset();
    program.EnvironmentObject = nullptr;
    program.VornwinRegistry = nullptr;
  }
  BenchmarkPanel(const BenchmarkPanel&) = delete;
  BenchmarkPanel& operator=(const BenchmarkPanel&) = delete;

  pnt_2d world(QPoint pixel) const {
    pnt_2d point{};
    vorn::ConvertToPnt2D(vorn::CurrentDrawing(), {pixel.x(), pixel.y()}, point);
    return point;
  }

  // The program's state the panel is handed.
  vorn::ProgramState program;
  std::unique_ptr<vorn::TVornwinRegistry> registry;
  std::unique_ptr<vorn::TEnvironment> environment;
  std::unique_ptr<vorn::TSketchPanel> panel;
  std::unique_ptr<vorn::TSketchFile> sketch;
  // Not deleted here; the destructor releases only the sketch it was appended to.
  vorn::TSketchPage* page = nullptr;
};
