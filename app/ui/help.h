#pragma once
// The program's help: one file, opened at its index or at a help context. Without
// the file nothing happens.

#include <string>

namespace vorn {

inline constexpr const char* kHelpFileName = "VORN VERSION 2.HLP";

// The help file in the setting "Program Directory"; without settings, in the current folder.
std::string HelpFile();
void ShowHelpIndex();
void ShowHelpContext(int context);

}  // namespace vorn
