// Finding the folder of the engine's run-time data: KVLINK's folder, else the one beside
// the program.

#include "app/model/engine_data.h"

#include "app/model/program_state.h"
#include "platform/win/message_box.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace vorn {
namespace {

constexpr const char* kVariable = "KVLINK";

// The folders of a build tree and of an installed tree, from the program's.
constexpr const char* kBesideTheProgram[] = {"../data", "../share/vornwin2"};

constexpr const char* kIconLibrary = "ICONS";

bool holdsEngineData(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "MSG" / "KVMSG.DAT", error);
}

}  // namespace

std::optional<std::filesystem::path> FindEngineData(const std::filesystem::path& programFolder) {
  if (const char* link = std::getenv(kVariable)) {
    if (holdsEngineData(link)) return std::filesystem::path(link);
    return std::nullopt;
  }
  for (const char* relative : kBesideTheProgram) {
    const std::filesystem::path folder = (programFolder / relative).lexically_normal();
    if (holdsEngineData(folder)) return folder;
  }
  return std::nullopt;
}

void LocateEngineData(const std::filesystem::path& programFolder) {
  if (const auto folder = FindEngineData(programFolder)) {
    setenv(kVariable, folder->c_str(), 0);
    return;
  }
  const char* where =
      std::getenv(kVariable) ? "where KVLINK points" : "beside the program, and KVLINK is not set";
  const std::string text = std::string("The engine's data folder (with MSG and KVCAD98) was not ") +
                           "found " + where +
                           ": texts, symbols and the engine's messages cannot be shown.";
  MessageBoxA(nullptr, text.c_str(), kApplicationTitle, MB_OK | MB_ICONWARNING);
}

bool CopyInstalledIconLibrary(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const char* link = std::getenv(kVariable);
  std::error_code error;
  if (!link || fs::exists(folder, error)) return false;
  const fs::path library = fs::path(link) / kIconLibrary;
  if (!fs::is_directory(library, error)) return false;
  // Copied aside and renamed, so that a copy cut short leaves no half library that
  // would keep the whole one out at the next start.
  const fs::path partial = folder.string() + ".partial";
  fs::remove_all(partial, error);
  fs::create_directories(folder.parent_path(), error);
  fs::copy(library, partial, fs::copy_options::recursive, error);
  if (!error) fs::rename(partial, folder, error);
  if (!error) return true;
  fs::remove_all(partial, error);
  return false;
}

}  // namespace vorn
