/*
 * Maps a Windows path in two stages. mapPathAsWritten works on the text alone: it turns the
 * slashes, then puts the current drive's root or a drive letter's root in front. mapPath returns
 * that result if it exists, and otherwise walks it name by name, swapping in the spelling found on
 * disk. The roots are process-wide state shared by all callers.
 */
#include "platform/win/path_map.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace win {
namespace {

std::map<char, std::string>& driveRoots() {
  static std::map<char, std::string> roots;
  return roots;
}

std::string& currentDriveRoot() {
  static std::string root;
  return root;
}

// A root and the rest of a path joined by one slash.
std::string underRoot(std::string base, const std::string& rest) {
  if (!base.ends_with('/') && !rest.starts_with('/')) base += '/';
  return base + rest;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The characters are taken as unsigned because std::tolower is undefined for negative values,
  // which UTF-8 bytes can be in a plain char. Bytes are compared singly, so the lengths must match
  // too.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The entry of folder whose name matches name without regard to case, or name itself.
std::string findEntry(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  // An exact name is preferred over one that differs in case. An error while reading the folder
  // ends the search and leaves the name as given.
  if (fs::exists(folder / name, ec)) return name;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (equalsIgnoringCase(candidate, name)) return candidate;
  }
  return name;
}

}  // namespace

void setDriveRoot(char drive, std::string root) {
  char key = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  if (root.empty())
    driveRoots().erase(key);
  else
    driveRoots()[key] = std::move(root);
}

void clearDriveRoots() { driveRoots().clear(); }

void setCurrentDriveRoot(std::string root) { currentDriveRoot() = std::move(root); }

std::string mapPathAsWritten(std::string_view windowsPath) {
  std::string path(windowsPath);
  // This has to be decided before the slashes are turned, since afterwards "\Msg" looks like an
  // absolute path of this machine. Two leading backslashes do not count as the current drive.
  const bool onCurrentDrive = path.starts_with('\\') && !path.starts_with("\\\\");
  std::replace(path.begin(), path.end(), '\\', '/');
  if (onCurrentDrive) {
    std::string root = currentDriveRoot();
    // The environment variable counts only while no root has been set.
    if (const char* link = std::getenv("KVLINK"); root.empty() && link) root = link;
    if (!root.empty()) path = underRoot(root, path);
  }

  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    std::string rest = path.substr(2);
    auto root = driveRoots().find(drive);
    if (root == driveRoots().end()) {
      path = rest;
    } else {
      path = underRoot(root->second, rest);
    }
  }
  return path;
}

std::string mapPath(std::string_view windowsPath) {
  std::string path = mapPathAsWritten(windowsPath);
  std::error_code ec;
  if (path.empty() || fs::exists(path, ec)) return path;

  // Resolve component by component; stop matching at the first name found nowhere.
  fs::path resolved = path.starts_with('/') ? fs::path("/") : fs::path();
  std::string_view remaining(path);
  bool matching = true;
  while (!remaining.empty()) {
    std::size_t slash = remaining.find('/');
    std::string name(remaining.substr(0, slash));
    remaining = slash == std::string_view::npos ? std::string_view() : remaining.substr(slash + 1);
    if (name.empty()) continue;
    if (matching && name != "." && name != "..") {
      std::string found = findEntry(resolved, name);
      // After the first missing name nothing below it can exist, so the remaining names are
      // appended without searching.
      matching = fs::exists(resolved / found, ec);
      name = found;
    }
    resolved /= name;
  }
  // The loop skips empty names and so loses a final slash; appending an empty component restores
  // it.
  if (path.ends_with('/')) resolved /= "";
  return resolved.string();
}

}  // namespace win
