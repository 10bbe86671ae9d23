#pragma once
// The version strings of a program file: this program's own from the build, empty
// for any other file.

#include <string>

#include "app/model/program_version.h"

namespace vorn {

class TMyVersionInfo : public VersionStrings {
 public:
  explicit TMyVersionInfo(std::string fileName);
  void ReadVersionInfo();
  // The string of the block at prefix + "\" + key; empty when there is none.
  static std::string QueryValue(const VersionStrings& block, const std::string& prefix,
                                const std::string& key);

  std::string FileName;
};

}  // namespace vorn
