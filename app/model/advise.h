#pragma once
// Small program-wide services: the advise routine, string-list and node-list helpers,
// the version strings of a program file, and the breakdown library hooks.

#include <string>
#include <vector>

namespace vorn {

// To the bound DDE client when there is one, else in a message box.
void AdviseMessage(const std::string& text);

bool StringListContains(const std::string& text, const std::vector<std::string>& list);

// The breakdown library is bound when the program loads; these have nothing to do.
void LoadBreakdownLibrary();
void UnloadBreakdownLibrary();

}  // namespace vorn
