// Reads any bytes as a registry store and as an INI file, and walks what was read:
// every key's values and subkeys, and a section's keys.

#include "platform/settings/ini_file.h"
#include "platform/settings/registry_store.h"
#include "platform/stream/fuzz/scratch_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace {

void walk(const settings::RegistryTree& tree, const std::string& path, int depth) {
  if (depth > 64) return;
  for (const std::string& name : tree.valueNames(path)) tree.value(path, name);
  for (const std::string& key : tree.subKeyNames(path))
    walk(tree, path.empty() ? key : path + "\\" + key, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const settings::RegistryTree tree = settings::RegistryTree::parse(text);
  walk(tree, "", 0);
  settings::RegistryTree::parse(tree.serialise());

  const settings::IniFile ini(vfuzz::scratchFile(std::span(data, size), ".ini"));
  ini.readString("KVCAD", "FONTS", "");
  ini.readInteger("Settings", "Units", 0);
  return 0;
}
