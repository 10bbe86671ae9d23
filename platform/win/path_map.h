#pragma once
// Paths read from files, settings and peers may be Windows paths. mapPath turns
// one into a path of this machine: backslashes become slashes, a drive letter is
// replaced by the root configured for it or dropped, and where a name does not
// exist exactly it is looked up without regard to case. A path that starts
// with a backslash but names no drive lies on the current drive, whose root is
// the installation folder.

#include <string>
#include <string_view>

namespace win {

// Maps drive letter (A to Z, either case) to a folder; an empty root removes it.
void setDriveRoot(char drive, std::string root);
void clearDriveRoots();

// The folder standing for the root of the current drive; empty (the default)
// takes the folder the environment variable KVLINK names, and without it "/".
void setCurrentDriveRoot(std::string root);

// The path (UTF-8) as this machine names it. A name found nowhere, in any case,
// stays as given, so a path to a file about to be created maps cleanly too.
std::string mapPath(std::string_view windowsPath);
// The path as mapPath spells it before it asks the file system: what mapPath gives
// for a path that exists as written.
std::string mapPathAsWritten(std::string_view windowsPath);

}  // namespace win
