/*
 * Works out the user's folders anew at each call, from the override root if one is set and
 * otherwise from the environment, so a change to either shows at the next call.
 */
#include "platform/settings/locations.h"

#include <cstdlib>

namespace settings {
namespace {

constexpr const char* kProgramFolder = "vornwin";

// A static inside the function exists from the first call, so other static initialisers can use it
// too.
std::optional<std::filesystem::path>& overriddenRoot() {
  static std::optional<std::filesystem::path> root;
  return root;
}

// The XDG variable's folder, or the home folder's default when it is unset or relative.
std::filesystem::path xdgFolder(const char* variable, const char* homeDefault) {
  const char* value = std::getenv(variable);
  // An empty variable fails this test as well and gets the default.
  if (value && *value == '/') return std::filesystem::path(value) / kProgramFolder;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "/tmp") / homeDefault / kProgramFolder;
}

}  // namespace

std::filesystem::path configFolder() {
  if (overriddenRoot()) return *overriddenRoot() / "config";
  return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path dataFolder() {
  if (overriddenRoot()) return *overriddenRoot() / "data";
  return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path cacheFolder() {
  if (overriddenRoot()) return *overriddenRoot() / "cache";
  return xdgFolder("XDG_CACHE_HOME", ".cache");
}

void overrideLocations(std::optional<std::filesystem::path> root) {
  overriddenRoot() = std::move(root);
}

}  // namespace settings
