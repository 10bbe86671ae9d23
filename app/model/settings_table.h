#pragma once
// Every user setting of the program: its group key, value name, kind and default.

#include <string_view>
#include <vector>

namespace vorn {

enum class SettingKind {
  Boolean,  // DWORD 0 or 1
  Integer,  // DWORD
  Real,     // 8-byte binary double
  Text,     // string
  Path,     // string; the default lies in the program's folder
};

struct SettingDefinition {
  std::string_view group;
  std::string_view name;
  SettingKind kind;
  std::string_view text;
  double number;
};

const std::vector<SettingDefinition>& SettingDefinitions();

}  // namespace vorn
