#pragma once
// The program's DDE service as the model uses it: its instance identifier (0 while
// the program serves no DDE) and the text of the SketchFile item.

#include <cstdint>
#include <string>

namespace vorn {

extern std::uint32_t DdeInstanceId;

// Keeps the first 150 characters as the SketchFile item's text and advises the client.
void SetDdeStatusText(const std::string& text);
const std::string& DdeStatusText();

}  // namespace vorn
