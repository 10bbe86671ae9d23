#pragma once
// "Set Directory" as the Options menu opens it for a default folder. The frame
// installs the dialog.

#include <functional>
#include <optional>
#include <string>

namespace vorn {

// The caption's suffix (" (Open File)") and the folder the list starts at; the folder
// chosen, none when cancelled.
using DirectoryChooser =
    std::function<std::optional<std::string>(const std::string& suffix, const std::string& folder)>;

// An empty chooser: every choice is cancelled.
void SetDirectoryChooser(DirectoryChooser chooser);
std::optional<std::string> ChooseDirectory(const std::string& suffix, const std::string& folder);

}  // namespace vorn
