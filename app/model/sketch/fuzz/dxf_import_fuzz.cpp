// Reads any bytes as a DXF file into a new page of the sketch window, as a window opened
// for a DXF file reads it: the engine's reader, the rescaling, the layers given to the
// page's drawing and every entity's box measured through the blocks it inserts. The page
// goes after each input, so that inputs do not pile up.

#include "app/model/fuzz/fuzz_sketch_window.h"
#include "platform/stream/fuzz/scratch_file.h"
#include "platform/win/message_box.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorn::WindowInstance& instance = vfuzz::sketchWindow().instance;
  const auto path = vfuzz::scratchFile(std::span(data, size), ".dxf");
  try {
    auto page =
        std::make_unique<vorn::TSketchPage>(instance.Block->SketchFile, instance.Window, nullptr);
    const vorn::CurrentPageScope scope(page.get());
    vorn::ImportDxfDrawing(*page, path.string());
  } catch (const std::exception&) {
    // A damaged file is refused; what matters is how.
  }
  win::clearRecordedMessageBoxes();
  return 0;
}
