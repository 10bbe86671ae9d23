/*
 * Holds a single replaceable callback in a function-local static, built on first use, and forwards
 * each folder request to it unless it is empty.
 */
#include "app/sketch/directory_choice.h"

#include <utility>

namespace vorn {
namespace {

DirectoryChooser& installedChooser() {
  static DirectoryChooser chooser;
  return chooser;
}

}  // namespace

void SetDirectoryChooser(DirectoryChooser chooser) { installedChooser() = std::move(chooser); }

std::optional<std::string> ChooseDirectory(const std::string& suffix, const std::string& folder) {
  if (!installedChooser()) return std::nullopt;
  return installedChooser()(suffix, folder);
}

}  // namespace vorn
