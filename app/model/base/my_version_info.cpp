// The version strings of a program file: this program's own from the build, else empty.

#include "app/model/my_version_info.h"

#include <array>
#include <filesystem>
#include <utility>

namespace vorn {
namespace {

// The program's one translation: U.S. English in the Windows-1252 code page.
constexpr const char* kStringFileInfo = "\\StringFileInfo\\040904E4";

// Pairs each key with the member that holds its string, so that reading and querying walk one
// table; a new property needs only its row here and its member.
constexpr std::array<std::pair<const char*, std::string VersionStrings::*>, 12> kProperties = {{
    {"Comments", &VersionStrings::Comments},
    {"CompanyName", &VersionStrings::CompanyName},
    {"FileDescription", &VersionStrings::FileDescription},
    {"FileVersion", &VersionStrings::FileVersion},
    {"InternalName", &VersionStrings::InternalName},
    {"LegalCopyright", &VersionStrings::LegalCopyright},
    {"LegalTrademarks", &VersionStrings::LegalTrademarks},
    {"OriginalFilename", &VersionStrings::OriginalFilename},
    {"PrivateBuild", &VersionStrings::PrivateBuild},
    {"ProductName", &VersionStrings::ProductName},
    {"ProductVersion", &VersionStrings::ProductVersion},
    {"SpecialBuild", &VersionStrings::SpecialBuild},
}};

}  // namespace

TMyVersionInfo::TMyVersionInfo(std::string fileName) : FileName(std::move(fileName)) {
  ReadVersionInfo();
}

void TMyVersionInfo::ReadVersionInfo() {
  std::error_code error;
  // Compares the files themselves, not the spelling of their paths, so a link to the program also
  // counts as its own. A missing file sets error and gives false instead of throwing.
  const bool own = std::filesystem::equivalent(FileName, "/proc/self/exe", error);
  // Cleared before the test, so a second reading after FileName has changed leaves no strings of
  // the former file.
  static_cast<VersionStrings&>(*this) = VersionStrings{};
  if (!own) return;
  for (const auto& [key, property] : kProperties)
    this->*property = QueryValue(ProgramVersionStrings(), kStringFileInfo, key);
}

std::string TMyVersionInfo::QueryValue(const VersionStrings& block, const std::string& prefix,
                                       const std::string& key) {
  // Prefix and key must match exactly, case included: "FileVersion" finds its string, while
  // "fileversion" or another translation's prefix gives an empty one.
  if (prefix != kStringFileInfo) return {};
  for (const auto& [name, property] : kProperties)
    if (key == name) return block.*property;
  return {};
}

}  // namespace vorn
