// Reads any bytes as the area code table file, from a settings folder in the process's
// scratch folder that is its table folder too.

#include "app/model/area_code_table.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "platform/settings/locations.h"
#include "platform/stream/fuzz/scratch_file.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>

namespace {

std::filesystem::path folder() {
  static const std::filesystem::path path = vfuzz::scratchFolder() / "table";
  return path;
}

vorn::ProgramState& state() {
  static vorn::ProgramState state;
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(folder());
  settings::overrideLocations(folder());
  static vorn::TVornwinRegistry registry;
  state().VornwinRegistry = &registry;
  registry.SetText(vorn::setting::directories::AreaCodeTableDirectory, folder().string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = vfuzz::scratchFile(std::span(data, size), ".dat");
  std::filesystem::rename(path, folder() / vorn::kAreaCodeTableFile);
  vorn::TDDAList table(state());
  table.FileName = vorn::kAreaCodeTableFile;
  try {
    table.LoadFromFile();
  } catch (const std::exception&) {
    // A damaged table is refused whole; what matters is how.
  }
  return 0;
}
