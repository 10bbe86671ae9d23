// The user settings: defaults, loading from and saving to the current user's registry store,
// typed reads and writes, history lists and the folders the settings name.

#include "app/model/settings.h"

#include <QDir>
#include <bit>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "app/model/engine_data.h"
#include "app/model/settings_table.h"
#include "app/model/trace.h"
#include "app/model/program_state.h"
#include "platform/settings/locations.h"

namespace vorn {
namespace {

// Keeps the settings in memory as a map from group and name to a typed value, driven by the table
// SettingDefinitions returns. The constructor fills in defaults and then overlays what the
// registry store holds; the destructor writes the map back, so a changed setting reaches the store
// only through SaveSettings. Loading relies on the defaults being there, because held values
// supply fallbacks and the variant type that std::get expects. Folder settings get a further pass
// that creates or replaces missing folders. History lists bypass the map and go straight to the
// store.
constexpr const char* kBaseKey = "Software\\Vornay Software\\Configuration\\";
// The length in bytes to which EnsureDirectory cuts the fallback folder; the path it is asked to
// create is not cut.
constexpr std::size_t kFolderLength = 255;

// Every group key this object makes, including those other parts of the program fill.
constexpr std::string_view kGroups[] = {"v2",
                                        "deftextfont_reserved",
                                        "defdimfont_reserved",
                                        "defcomment_reserved",
                                        "defcmnttbl_reserved",
                                        "CAD",
                                        "rosette",
                                        "Restricted",
                                        "Printing",
                                        "textlibrary_reserved",
                                        "Survey",
                                        "Always Show Toggles",
                                        "Assessor",
                                        "Integration",
                                        "Form Prompts",
                                        "Subject Information",
                                        "Directories",
                                        "Sound",
                                        "Handheld",
                                        "DDA"};

constexpr std::string_view kHistoryGroup = "DDA";
constexpr std::string_view kRestrictedGroup = "Restricted";

// Both tests are needed: a Path setting may name a file, and loadDirectories would create a folder
// in its place.
bool isDirectory(const SettingDefinition& definition) {
  return definition.kind == SettingKind::Path && definition.name.ends_with("Directory");
}

std::string withTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Lowest byte first, whatever the machine's own order: 1.0 has the bits 3FF0000000000000 and
// becomes 00 00 00 00 00 00 F0 3F.
std::vector<std::uint8_t> doubleBytes(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::vector<std::uint8_t> bytes(8);
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return bytes;
}

// The reverse of doubleBytes. A length other than eight, such as the empty result for a missing
// value, gives nullopt so that the caller can fall back.
std::optional<double> bytesDouble(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != 8) return std::nullopt;
  std::uint64_t bits = 0;
  // Runs from byte 7 down to byte 0; testing before the decrement ends the loop without the
  // unsigned index wrapping into the body.
  for (std::size_t i = 8; i-- > 0;) bits = (bits << 8) | bytes[i];
  return std::bit_cast<double>(bits);
}

std::string historyValueName(std::size_t number) { return "H" + std::to_string(number); }

}  // namespace

std::string ProgramFolder() { return withTrailingSlash(settings::dataFolder().string()); }

// The order matters: groupKey needs the base key, and LoadSettings needs values of the right type
// already held. SetDefaults passes over the restricted group, so its entries are seeded here as
// empty strings; a Boolean or Integer entry in that group would make std::get throw during
// loading.
TVornwinRegistry::TVornwinRegistry() {
  SetBaseKey(kBaseKey);
  for (const SettingDefinition& definition : SettingDefinitions())
    if (definition.group == kRestrictedGroup)
      values_[{std::string(definition.group), std::string(definition.name)}] = std::string();
  SetDefaults();
  LoadSettings();
}

// An exception leaving a destructor would end the program, so a failed save is only reported.
TVornwinRegistry::~TVornwinRegistry() {
  try {
    SaveSettings();
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Vnreg.TVornwinRegistry.Destroy: ") + error.what());
  }
}

// Later loads, saves and history calls use the new key; values already held stay as they are.
void TVornwinRegistry::SetBaseKey(const std::string& baseKey) { baseKey_ = baseKey; }

std::string TVornwinRegistry::groupKey(std::string_view group) const {
  return baseKey_ + std::string(group) + "\\";
}

// Resets held values in memory only. Restricted settings keep what they have, and their table
// defaults come in as fallbacks in LoadSettings.
void TVornwinRegistry::SetDefaults() {
  std::string programFolder = ProgramFolder();
  for (const SettingDefinition& d : SettingDefinitions()) {
    if (d.group == kRestrictedGroup) continue;
    Value& held = values_[{std::string(d.group), std::string(d.name)}];
    switch (d.kind) {
      case SettingKind::Boolean: held = d.number != 0; break;
      case SettingKind::Integer: held = static_cast<std::int32_t>(d.number); break;
      case SettingKind::Real: held = d.number; break;
      case SettingKind::Text: held = std::string(d.text); break;
      // Path defaults in the table are relative to the program folder, whose trailing slash is
      // already in place.
      case SettingKind::Path: held = programFolder + std::string(d.text); break;
    }
  }
  // Set before loading because EnsureDirectory falls back to this folder; LoadSettings adds the
  // trailing slash afterwards.
  WindowsFolder = settings::configFolder().string();
  TempFolder = withTrailingSlash(QDir::tempPath().toStdString());
}

void TVornwinRegistry::LoadSettings() {
  store_.update([&](settings::RegistryTree& tree) {
    for (std::string_view group : kGroups) tree.createKey(groupKey(group));
  });
  const auto tree = store_.read();
  for (const SettingDefinition& d : SettingDefinitions()) {
    std::string key = groupKey(d.group);
    Value& held = values_[{std::string(d.group), std::string(d.name)}];
    switch (d.kind) {
      case SettingKind::Boolean:
        held = tree->dword(key, d.name, std::get<bool>(held) ? 1 : 0) != 0;
        break;
      case SettingKind::Integer:
        // Integers are stored as unsigned 32-bit values and cast back, so -1 is saved as
        // 4294967295 and read as -1 again.
        held = static_cast<std::int32_t>(
            tree->dword(key, d.name, static_cast<std::uint32_t>(std::get<std::int32_t>(held))));
        break;
      case SettingKind::Real:
        // Missing or wrongly sized bytes give the table default, where the other kinds fall back
        // to the value held.
        held = bytesDouble(tree->binary(key, d.name, {})).value_or(d.number);
        break;
      case SettingKind::Text:
      case SettingKind::Path: {
        // A restricted setting may still hold the empty string from the constructor, so its
        // fallback comes from the table.
        std::string fallback =
            d.group == kRestrictedGroup ? std::string(d.text) : std::get<std::string>(held);
        held = tree->text(key, d.name, fallback);
        break;
      }
    }
  }
  loadDirectories();
  WindowsFolder = withTrailingSlash(settings::configFolder().string());
}

// Runs after all values are read. For example, a missing "/data/pics" is created and held as
// "/data/pics/"; if it cannot be created, the setting becomes WindowsFolder with a trailing slash.
void TVornwinRegistry::loadDirectories() {
  for (const SettingDefinition& d : SettingDefinitions()) {
    if (!isDirectory(d)) continue;
    auto& held = std::get<std::string>(values_[{std::string(d.group), std::string(d.name)}]);
    std::string asRead = held;
    std::string path = StripTrailingBackslash(held);
    bool exists = std::filesystem::is_directory(path);
    // The icon folder is first offered to the installed library; if that copy succeeds, the folder
    // counts as existing and EnsureDirectory is passed over.
    if (!exists && d.name == "Icons Directory") exists = CopyInstalledIconLibrary(path);
    // A missing program folder is replaced by the actual one, not created.
    if (!exists && d.name == "Program Directory")
      path = ProgramFolder();
    else if (!exists)
      EnsureDirectory(path, kFolderLength);
    // This one setting gets no slash added: an existing folder keeps the exact text read, and a
    // missing one takes the stripped path from EnsureDirectory.
    if (d.name == "Auto-Save Directory")
      held = exists ? asRead : path;
    else
      held = withTrailingSlash(path);
  }
}

// Changes path in place: stripped if the folder exists or could be made, otherwise the stripped
// WindowsFolder. An empty path is left empty. Creation errors go into the error code, and the
// check that follows decides the outcome.
void TVornwinRegistry::EnsureDirectory(std::string& path, std::size_t length) const {
  if (path.empty()) return;
  path = StripTrailingBackslash(path);
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (!std::filesystem::is_directory(path, error))
    path = StripTrailingBackslash(WindowsFolder).substr(0, length);
}

// Removes a single '/' and no other character: "/a/" becomes "/a", and "/a//" becomes "/a/".
std::string TVornwinRegistry::StripTrailingBackslash(std::string path) {
  if (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// Writes inside one store update, choosing the stored form by the type each value holds and not by
// the table's kind. A table entry absent from the map makes value throw.
void TVornwinRegistry::SaveSettings() {
  store_.update([&](settings::RegistryTree& tree) {
    for (std::string_view group : kGroups) tree.createKey(groupKey(group));
    for (const SettingDefinition& d : SettingDefinitions()) {
      std::string key = groupKey(d.group);
      const Value& held = value(d.group, d.name);
      if (auto* flag = std::get_if<bool>(&held))
        tree.setValue(key, d.name, std::uint32_t{*flag ? 1u : 0u});
      else if (auto* number = std::get_if<std::int32_t>(&held))
        tree.setValue(key, d.name, static_cast<std::uint32_t>(*number));
      else if (auto* real = std::get_if<double>(&held))
        tree.setValue(key, d.name, doubleBytes(*real));
      else
        tree.setValue(key, d.name, std::get<std::string>(held));
      // This value comes from TempFolder and not from the map; writing it beside this setting puts
      // it under the same group key.
      if (d.name == "Auto Save Extension") tree.setValue(key, "Working Directory", TempFolder);
    }
  });
}

// An unknown group or name throws instead of adding an entry, so a misspelt name cannot pass for a
// setting.
const TVornwinRegistry::Value& TVornwinRegistry::value(std::string_view group,
                                                       std::string_view name) const {
  const auto found = values_.find(NameOrder::View{group, name});
  if (found == values_.end())
    throw std::out_of_range("No setting \"" + std::string(name) + "\" in " + std::string(group) +
                            ".");
  return found->second;
}

TVornwinRegistry::Value& TVornwinRegistry::value(std::string_view group, std::string_view name) {
  // The const overload does the search. Dropping const is defined here because this overload is
  // chosen only for a non-const object.
  return const_cast<Value&>(std::as_const(*this).value(group, name));
}

// As in the other typed reads, asking for a type the setting does not hold throws
// std::bad_variant_access.
bool TVornwinRegistry::Boolean(std::string_view group, std::string_view name) const {
  return std::get<bool>(value(group, name));
}
std::int32_t TVornwinRegistry::Integer(std::string_view group, std::string_view name) const {
  return std::get<std::int32_t>(value(group, name));
}
double TVornwinRegistry::Real(std::string_view group, std::string_view name) const {
  return std::get<double>(value(group, name));
}
const std::string& TVornwinRegistry::Text(std::string_view group, std::string_view name) const {
  return std::get<std::string>(value(group, name));
}

// Assigns through std::get, so a setter can change a value but never its type; a mismatch throws.
// LoadSettings and SaveSettings rely on types staying fixed.
void TVornwinRegistry::SetBoolean(std::string_view group, std::string_view name, bool value_) {
  std::get<bool>(value(group, name)) = value_;
}
void TVornwinRegistry::SetInteger(std::string_view group, std::string_view name,
                                  std::int32_t value_) {
  std::get<std::int32_t>(value(group, name)) = value_;
}
void TVornwinRegistry::SetReal(std::string_view group, std::string_view name, double value_) {
  std::get<double>(value(group, name)) = value_;
}
void TVornwinRegistry::SetText(std::string_view group, std::string_view name, std::string value_) {
  std::get<std::string>(value(group, name)) = std::move(value_);
}

// Lets callers treat flags and integers alike: a flag reads as 0 or 1.
std::int32_t TVornwinRegistry::Number(NumberSetting key) const {
  if (const auto* flag = std::get_if<Setting<bool>>(&key)) return Boolean(*flag);
  return Integer(std::get<Setting<std::int32_t>>(key));
}
// Any nonzero number turns a flag on, so setting 5 reads back as 1; an integer setting keeps the
// 5.
void TVornwinRegistry::SetNumber(NumberSetting key, std::int32_t value) {
  if (const auto* flag = std::get_if<Setting<bool>>(&key))
    SetBoolean(*flag, value != 0);
  else
    SetInteger(std::get<Setting<std::int32_t>>(key), value);
}

// Reads H1, H2 and so on until a value is missing or empty, so items stored after a gap are not
// returned. A missing key gives an empty list.
std::vector<std::string> TVornwinRegistry::ReadHistoryList(const std::string& name) const {
  std::vector<std::string> list;
  const auto tree = store_.read();
  std::string key = groupKey(kHistoryGroup) + name;
  if (!tree->keyExists(key)) return list;
  for (std::size_t number = 1;; ++number) {
    std::string item = tree->text(key, historyValueName(number), "");
    if (item.empty()) return list;
    list.push_back(std::move(item));
  }
}

// The old key is deleted first: if two items replaced three without that, the old H3 would still
// be read as part of the new list.
void TVornwinRegistry::WriteHistoryList(const std::string& name,
                                        const std::vector<std::string>& list) {
  std::string key = groupKey(kHistoryGroup) + name;
  store_.update([&](settings::RegistryTree& tree) {
    tree.deleteKey(key);
    tree.createKey(key);
    for (std::size_t i = 0; i < list.size(); ++i)
      tree.setValue(key, historyValueName(i + 1), list[i]);
  });
}

// True when both flags are on or both are off.
bool TVornwinRegistry::InsideEqualsClockwise() const {
  return Boolean(setting::cad::DimensionsInside) == Boolean(setting::cad::Clockwise);
}

// Without a registry object every flag counts as off, so callers need no null check of their own.
bool SettingOn(const ProgramState& state, Setting<bool> key) {
  return state.VornwinRegistry && state.VornwinRegistry->Boolean(key);
}

}  // namespace vorn
