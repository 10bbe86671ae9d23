#pragma once
// What the sketch and icon readers find around them in the program, for their fuzz
// targets: an application on the offscreen platform, the settings of a folder of the
// process's own, the default area code table, and a sketch window holding a sketch of
// one page, current and active. Made on the first call and kept for the process's life.

#include <QApplication>
#include <QByteArray>

#include <filesystem>
#include <memory>
#include <string>

#include "app/model/area_code_table.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/model/version_header.h"
#include "platform/settings/locations.h"
#include "platform/stream/fuzz/scratch_file.h"
#include "platform/ui/surface_widget.h"

namespace vfuzz {

class FuzzSketchWindow final : public vorn::SketchWindow {
 public:
  explicit FuzzSketchWindow(vorn::ProgramState& state) : instance(state) {}
  vorn::WindowInstance* Instance() override { return &instance; }
  void RefreshScreen2Click() override {}

  vorn::WindowInstance instance;
};

inline FuzzSketchWindow& sketchWindow() {
  static FuzzSketchWindow* const window = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // The application and its widget are never destroyed: at exit, after the fuzzer's
    // last input, Qt's own globals may already be gone beneath them.
    new QApplication(argc, argv);
    const std::filesystem::path folder = scratchFolder() / "settings";
    std::filesystem::create_directories(folder);
    settings::overrideLocations(folder);
    static vorn::ProgramState state;
    static vorn::TVornwinRegistry registry;
    state.VornwinRegistry = &registry;
    static vorn::TDDAList table(state);
    table.LoadDefaults();
    state.DDAList = &table;
    auto& widget = *new ui::SurfaceWidget;
    widget.resize(400, 300);
    widget.show();
    QApplication::processEvents();

    auto* made = new FuzzSketchWindow(state);
    vorn::WindowInstance& instance = made->instance;
    instance.Window = widget.hwnd();
    instance.Block = std::make_unique<vorn::InstanceBlock>();
    instance.Block->Header = std::make_unique<vorn::TVersionInfo>();
    auto* sketch = new vorn::TSketchFile(state);
    instance.Block->SketchFile = sketch;
    auto* page = new vorn::TSketchPage(sketch, widget.hwnd(), nullptr);
    sketch->Append(page);
    sketch->CurrentPage = page;
    vorn::CurrentPageScope::MakeCurrent(page);
    vorn::SetActiveSketchWindow(made);
    return made;
  }();
  return *window;
}

}  // namespace vfuzz
