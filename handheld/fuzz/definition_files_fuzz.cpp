// Reads any bytes as the program's area code table, as an area-define file and as a
// text library; a table that reads writes itself out and reads back.

#include <cstdint>
#include <filesystem>
#include <span>

#include "handheld/definitions/area_definition_store.h"
#include "handheld/definitions/text_library.h"
#include "handheld/lists/wide_text.h"
#include "platform/settings/locations.h"
#include "platform/stream/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path input = vfuzz::scratchFile(std::span(data, size), ".dat");
  // The store finds its two files in the program's folder, which is the input's.
  settings::overrideLocations(std::filesystem::path(input.string() + ".folder"));
  const std::filesystem::path folder = settings::dataFolder();
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(input, folder / "VNWDDA1.DAT",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(input, folder / "AreaDefines.dat",
                             std::filesystem::copy_options::overwrite_existing);

  pvfiles::AreaDefinitionStore store;
  if (store.LoadAreaCodeTable() && store.LoadAllLevels()) {
    store.SaveAreaCodeTable();
    store.LoadAreaCodeTable();
  }
  store.LoadAreaDefines(false);

  pvfiles::TextLibrary library;
  library.FileName.AssignText(pvfiles::Utf8ToUtf16(input.string()).c_str());
  library.LoadTextLibrary(false);
  return 0;
}
