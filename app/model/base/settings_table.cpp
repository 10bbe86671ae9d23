// The table of every user setting: group key, value name, kind and default.

#include "app/model/settings_table.h"

namespace vorn {

const std::vector<SettingDefinition>& SettingDefinitions() {
#define VORN_SETTING_DEFINITION(space, key, group, name, kind, text, number) \
  {group, name, SettingKind::kind, text, number},
  static const std::vector<SettingDefinition> definitions = {
      VORN_SETTINGS(VORN_SETTING_DEFINITION)};
#undef VORN_SETTING_DEFINITION
  return definitions;
}

}  // namespace vorn
