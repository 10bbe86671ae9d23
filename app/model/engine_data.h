#pragma once
// The engine's run-time data (its message file, vector fonts and settings
// file) lie in one folder, which the engine finds through the environment
// variable KVLINK. Without the variable the program finds the folder beside
// itself: the build tree's "data" next to the program's folder, or an
// installed tree's "share/vornwin2" next to its "bin". The icon library that
// the program ships lies there too, in "ICONS".

#include <filesystem>
#include <optional>

namespace vorn {

// KVLINK's folder when the variable is set, else the first folder beside the
// program that holds the engine's message file; none when the folder found
// holds no such file.
std::optional<std::filesystem::path> FindEngineData(const std::filesystem::path& programFolder);

// Points KVLINK at the folder found for the program, or tells the user that
// texts and the engine's messages will be missing. Called once at start-up.
void LocateEngineData(const std::filesystem::path& programFolder);

// Makes the user's icon folder, when it does not exist yet, as a copy of the icon
// library in KVLINK's folder; false when it made nothing.
bool CopyInstalledIconLibrary(const std::filesystem::path& folder);

}  // namespace vorn
