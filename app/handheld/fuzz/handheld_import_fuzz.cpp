// Reads any bytes as a handheld file into a new sketch of the sketch window through the
// registered converter, as the program opens one; draws every page it made and writes
// the sketch back out as a handheld file.

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "app/handheld/handheld_export.h"
#include "app/handheld/handheld_import.h"
#include "app/model/drawable_page.h"
#include "app/model/drawing_releaser.h"
#include "app/model/environment.h"
#include "app/model/fuzz/fuzz_sketch_window.h"
#include "app/model/program_state.h"
#include "platform/com/com.h"
#include "platform/settings/locations.h"
#include "platform/stream/fuzz/scratch_file.h"
#include "platform/win/message_box.h"

namespace {

// Registers the converter as an installer would. The converter keeps a settings layer
// of its own, which knows nothing of the fuzz process's folder: it registers in, and
// keeps its own settings under, the XDG folders, pointed at a scratch folder; its
// classes are copied into the fuzz process's store, as the tests do.
void registerConverter() {
  static const bool registered = [] {
    const std::filesystem::path scratch = vfuzz::scratchFolder() / "converter";
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      setenv(variable, scratch.c_str(), 1);
    void* module = dlopen(PVFILES_MODULE, RTLD_NOW | RTLD_LOCAL);
    auto registerServer =
        module ? reinterpret_cast<DllRegisterServerFunction>(dlsym(module, "DllRegisterServer"))
               : nullptr;
    if (!registerServer || FAILED(registerServer())) std::abort();
    const std::filesystem::path classes = "registry/HKEY_CLASSES_ROOT.reg";
    std::filesystem::create_directories((settings::configFolder() / classes).parent_path());
    std::filesystem::copy_file(scratch / "vornwin" / classes, settings::configFolder() / classes,
                               std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)registered;
}

// A sketch of one empty page in the window, as a new window holds.
void newSketch(vorn::WindowInstance& instance) {
  delete instance.Block->SketchFile;
  // The pages' drawings are freed on a thread of their own; the leak check after each
  // input must not find them still waiting.
  vorn::DrawingReleaser::Global().Wait();
  auto* sketch = new vorn::TSketchFile(instance.State);
  instance.Block->SketchFile = sketch;
  instance.Block->WholeClientArea = 1;
  auto* page = new vorn::TSketchPage(sketch, instance.Window, nullptr);
  sketch->Append(page);
  sketch->CurrentPage = page;
  vorn::CurrentPageScope::MakeCurrent(page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorn::WindowInstance& instance = vfuzz::sketchWindow().instance;
  registerConverter();
  // The fonts and pens that area labels take, as the program's main window sets up.
  static vorn::TEnvironment environment;
  instance.State.EnvironmentObject = &environment;
  newSketch(instance);
  const auto path = vfuzz::scratchFile(std::span(data, size), ".pvn");
  if (vorn::ReadPvnFile(instance, path.string()) == 0) {
    for (vorn::TSketchPage* page : instance.Block->SketchFile->Pages()) {
      const vorn::CurrentPageScope scope(page);
      vorn::DrawPageOnScreen(*page);
    }
    vorn::WritePvnFile(instance, path.string() + ".out.pvn");
  }
  win::clearRecordedMessageBoxes();
  return 0;
}
