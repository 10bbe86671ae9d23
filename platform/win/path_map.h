#pragma once
// Paths read from files, settings and peers may be Windows paths. mapPath turns
// one into a path of this machine: backslashes become slashes, a drive letter is
// replaced by the root configured for it or dropped, and where a name does not
// exist exactly it is looked up without regard to case.

#include <string>
#include <string_view>

namespace win {

// Maps drive letter (A to Z, either case) to a folder; an empty root removes it.
void setDriveRoot(char drive, std::string root);
void clearDriveRoots();

// The path (UTF-8) as this machine names it. A name found nowhere, in any case,
// stays as given, so a path to a file about to be created maps cleanly too.
std::string mapPath(std::string_view windowsPath);

}  // namespace win
