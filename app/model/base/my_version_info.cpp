// The version strings of a program file: this program's own from the build, else empty.

#include "app/model/my_version_info.h"

#include <filesystem>

namespace vorn {

TMyVersionInfo::TMyVersionInfo(std::string fileName) : FileName(std::move(fileName)) {
  ReadVersionInfo();
}

void TMyVersionInfo::ReadVersionInfo() {
  std::error_code error;
  bool own = std::filesystem::equivalent(FileName, "/proc/self/exe", error);
  static_cast<VersionStrings&>(*this) = own ? ProgramVersionStrings() : VersionStrings{};
}

}  // namespace vorn
