// Reads any bytes as a sketch file into the sketch window, and writes what was read
// back as a save would: a damaged file is refused whole, and a file read is one the
// program can write again (a sketch that opens and cannot be saved stops the run).

#include "app/model/fuzz/fuzz_sketch_window.h"
#include "app/model/sketch_container.h"
#include "platform/stream/fuzz/scratch_file.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorn::WindowInstance& instance = vfuzz::sketchWindow().instance;
  const auto path = vfuzz::scratchFile(std::span(data, size), ".vn2");
  bool read = false;
  try {
    vorn::Load40File(instance, path.string());
    read = true;
    vstream::MemoryStream written;
    vorn::SaveSketchToStream(instance, written);
  } catch (const std::exception& error) {
    // A damaged file is refused; what matters is how. A sketch that opened must save.
    if (read) {
      std::fprintf(stderr, "a sketch that opened is not saved: %s\n", error.what());
      std::abort();
    }
  }
  win::clearRecordedMessageBoxes();
  return 0;
}
