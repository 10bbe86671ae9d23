#pragma once
// The list of recently closed files, newest first, kept in the settings store.

#include <string>
#include <vector>

namespace vorn {

std::vector<std::string> RecentFiles();
// The file goes first; one in "Open File Directory" is listed by its name alone.
void AddToRecentFiles(const std::string& fileName);
void RemoveFromRecentFiles(const std::string& fileName);

}  // namespace vorn
