// Reads any bytes as the exchange file a forms program starts the program with: the
// sketch it names and the subject it puts into the sketch; then writes the answer into
// it as the close of that sketch does, and reads the file again.

#include <cstdint>
#include <exception>
#include <span>

#include "app/integration/ini_exchange.h"
#include "app/model/fuzz/fuzz_sketch_window.h"
#include "platform/settings/ini_file.h"
#include "platform/stream/fuzz/scratch_file.h"
#include "platform/gdi/fuzz/font_library_leaks.h"
#include "platform/win/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorn::WindowInstance& instance = vfuzz::sketchWindow().instance;
  const auto path = vfuzz::scratchFile(std::span(data, size), ".ini");
  const settings::IniFile exchange(path);
  exchange.readString("ImportData", "SketchfileName", "");
  exchange.readString("ImportData", "SketchDBRecord", "");
  vorn::IniExchange files;
  files.ReadIniImportSubject(instance, path.string());
  try {
    files.WriteIniExport(instance, path.string());
  } catch (const std::exception&) {
    // A file that cannot be written is reported by the close that asked.
  }
  exchange.readString("Subject", "Owner", "");
  exchange.readString("Area1", "Name", "");
  win::clearRecordedMessageBoxes();
  return 0;
}
