#pragma once
// Texts written as one value of a line-based format: an INI file's key, a DDE text
// item's field, a zero-terminated slot of a record.

#include <string>
#include <string_view>

namespace win {

// The text with every control character (C0 and DEL, the zero included) and every one
// of the separators as a blank, so that none ends the value, starts a new line or
// field or, after one, a new section.
std::string oneValue(std::string_view text, std::string_view separators = {});

}  // namespace win
