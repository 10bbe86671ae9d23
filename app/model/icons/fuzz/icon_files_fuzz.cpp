// Reads any bytes as an icon file, both as a native drawing file inserted as a block
// and as an older icon stream file, into the sketch window's page, then writes the page
// as an icon. The page's blocks go after each input, so that inputs do not pile up.

#include "app/model/entity_tables.h"
#include "app/model/fuzz/fuzz_sketch_window.h"
#include "app/model/icon_files.h"
#include "platform/stream/fuzz/scratch_file.h"
#include "platform/win/message_box.h"

#include <cstdint>
#include <exception>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vfuzz::FuzzSketchWindow& window = vfuzz::sketchWindow();
  vorn::TSketchPage& page = *window.instance.Block->SketchFile->CurrentPage;
  const auto path = vfuzz::scratchFile(std::span(data, size), ".vni");
  block_ent* block = nullptr;
  vorn::Extents extents{};
  try {
    vorn::InsertIconFileAsBlock(path.string(), block, extents, page.DataArea);
    vorn::LoadVfiFile(window.instance, path.string(), block, true, extents);
    vorn::WriteNativeDrawing(vfuzz::scratchFile({}, ".out.vni").string(), page.ScreenContext,
                             false);
  } catch (const std::exception&) {
    // A damaged file is refused; what matters is how.
  }
  vorn::PurgeUnusedBlocks(page.DataArea);
  win::clearRecordedMessageBoxes();
  return 0;
}
