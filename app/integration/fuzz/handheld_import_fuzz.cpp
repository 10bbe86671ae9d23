// Reads any bytes as a handheld file into a new sketch of the sketch window through the
// registered converter, as the program opens one; draws every page it made and writes
// the sketch back out as a handheld file.

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "app/integration/handheld_export.h"
#include "app/integration/handheld_import.h"
#include "app/model/drawable_page.h"
#include "app/model/drawing_releaser.h"
#include "app/model/fuzz/fuzz_sketch_window.h"
#include "platform/com/com.h"
#include "platform/stream/fuzz/scratch_file.h"
#include "platform/win/message_box.h"

namespace {

// Registers the converter in the fuzz process's own settings, as an installer would.
void registerConverter() {
  static const bool registered = [] {
    void* module = dlopen(PVFILES_MODULE, RTLD_NOW | RTLD_LOCAL);
    auto registerServer =
        module ? reinterpret_cast<DllRegisterServerFunction>(dlsym(module, "DllRegisterServer"))
               : nullptr;
    if (!registerServer || FAILED(registerServer())) std::abort();
    return true;
  }();
  (void)registered;
}

// A sketch of one empty page in the window, as a new window holds.
void newSketch(vorn::WindowInstance& instance) {
  delete instance.Block->SketchFile;
  // The pages' drawings are freed on a thread of their own; the leak check after each
  // input must not find them still waiting.
  vorn::DrawingReleaser::Program().Wait();
  auto* sketch = new vorn::TSketchFile();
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
