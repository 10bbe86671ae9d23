#include "app/sketch/directory_choice.h"

#include <utility>

namespace vorn {
namespace {

DirectoryChooser& installed() {
  static DirectoryChooser chooser;
  return chooser;
}

}  // namespace

void SetDirectoryChooser(DirectoryChooser chooser) { installed() = std::move(chooser); }

std::optional<std::string> ChooseDirectory(const std::string& suffix, const std::string& folder) {
  if (!installed()) return std::nullopt;
  return installed()(suffix, folder);
}

}  // namespace vorn
