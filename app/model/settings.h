#pragma once
// The user settings of the program. They get their defaults, are loaded from the
// registry store of the current user when the object is made and written back when
// it is freed; everything else reads and changes them in between.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/model/settings_table.h"
#include "platform/settings/registry_store.h"

namespace vorn {

class TVornwinRegistry {
 public:
  TVornwinRegistry();
  ~TVornwinRegistry();
  TVornwinRegistry(const TVornwinRegistry&) = delete;
  TVornwinRegistry& operator=(const TVornwinRegistry&) = delete;

  void SetDefaults();
  void LoadSettings();
  void SaveSettings();
  void SetBaseKey(const std::string& baseKey);
  const std::string& BaseKey() const { return baseKey_; }

  // Settings by their keys.
  bool Boolean(Setting<bool> key) const { return Boolean(key.group, key.name); }
  std::int32_t Integer(Setting<std::int32_t> key) const { return Integer(key.group, key.name); }
  double Real(Setting<double> key) const { return Real(key.group, key.name); }
  const std::string& Text(Setting<std::string> key) const { return Text(key.group, key.name); }
  void SetBoolean(Setting<bool> key, bool value) { SetBoolean(key.group, key.name, value); }
  void SetInteger(Setting<std::int32_t> key, std::int32_t value) {
    SetInteger(key.group, key.name, value);
  }
  void SetReal(Setting<double> key, double value) { SetReal(key.group, key.name, value); }
  void SetText(Setting<std::string> key, std::string value) {
    SetText(key.group, key.name, std::move(value));
  }
  std::int32_t Number(NumberSetting key) const;
  void SetNumber(NumberSetting key, std::int32_t value);

  // A setting's value, for code that walks every setting of the table.
  using Value = std::variant<bool, std::int32_t, double, std::string>;
  const Value& ValueOf(const SettingDefinition& definition) const {
    return value(definition.group, definition.name);
  }

  std::vector<std::string> ReadHistoryList(const std::string& name) const;
  void WriteHistoryList(const std::string& name, const std::vector<std::string>& list);

  bool InsideEqualsClockwise() const;
  // Makes the folder when the path is not empty; a folder that cannot be made turns
  // the path into WindowsFolder, cut to `length` characters.
  void EnsureDirectory(std::string& path, std::size_t length) const;
  static std::string StripTrailingBackslash(std::string path);

  std::string WindowsFolder;
  std::string TempFolder;

 private:
  using Name = std::pair<std::string, std::string>;
  // Settings are looked up by views of their names, making no strings.
  struct NameOrder {
    using is_transparent = void;
    using View = std::pair<std::string_view, std::string_view>;
    static View view(const auto& name) { return {name.first, name.second}; }
    bool operator()(const auto& left, const auto& right) const { return view(left) < view(right); }
  };
  // Settings by group and value name, as the registry names them.
  bool Boolean(std::string_view group, std::string_view name) const;
  std::int32_t Integer(std::string_view group, std::string_view name) const;
  double Real(std::string_view group, std::string_view name) const;
  const std::string& Text(std::string_view group, std::string_view name) const;
  void SetBoolean(std::string_view group, std::string_view name, bool value);
  void SetInteger(std::string_view group, std::string_view name, std::int32_t value);
  void SetReal(std::string_view group, std::string_view name, double value);
  void SetText(std::string_view group, std::string_view name, std::string value);
  const Value& value(std::string_view group, std::string_view name) const;
  Value& value(std::string_view group, std::string_view name);
  std::string groupKey(std::string_view group) const;
  void loadDirectories();

  std::string baseKey_;
  std::map<Name, Value, NameOrder> values_;
  settings::RegistryStore store_{settings::Hive::CurrentUser};
};

// The folder holding the program's own files, ending in "/".
std::string ProgramFolder();

struct ProgramState;
// A switch of the state's settings; off while the state has none.
bool SettingOn(const ProgramState& state, Setting<bool> key);

}  // namespace vorn
