#pragma once
// The advise routine, the program's messages to the user or to a bound DDE client, and
// the string-list look-up.

#include <string>
#include <vector>

namespace vorn {

// To the bound DDE client when there is one, else in a message box.
void AdviseMessage(const std::string& text);

// Exact, case and all.
bool StringListContains(const std::string& text, const std::vector<std::string>& list);

}  // namespace vorn
