#pragma once
// The user's recent documents: the desktop's shared list of recently used files
// ("recently-used.xbel" in the user's data folder), which file choosers and launchers
// show.

#include <filesystem>

namespace vorn {

std::filesystem::path RecentDocumentsFile();

// Enters the file in the list, titled by its name without the folder, or marks it used
// again. A list that cannot be read is left as it is.
void AddToRecentDocuments(const std::filesystem::path& document,
                          const std::filesystem::path& list = RecentDocumentsFile());

}  // namespace vorn
