#pragma once
// The version strings of this program, fixed by the build.

#include <string>

namespace vorn {

struct VersionStrings {
  std::string Comments, CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
      LegalTrademarks, OriginalFilename, PrivateBuild, ProductName, ProductVersion, SpecialBuild;
};

const VersionStrings& ProgramVersionStrings();

}  // namespace vorn
