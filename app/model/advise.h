#pragma once
// The advise routine: the program's messages to the user or to a bound DDE client.

#include <string>

namespace vorn {

// To the bound DDE client when there is one, else in a message box.
void AdviseMessage(const std::string& text);

}  // namespace vorn
