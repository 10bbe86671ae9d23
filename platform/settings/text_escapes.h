#pragma once
// Text kept in the line-based settings files: characters that would end a line or
// split a field are written as %XX.

#include <optional>
#include <string>
#include <string_view>

namespace settings {

std::string escapeText(std::string_view text);
// None when an escape is malformed.
std::optional<std::string> unescapeText(std::string_view text);

// ASCII letters folded to lower case, the way Windows matches key and value names.
inline char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string foldCase(std::string_view text);

}  // namespace settings
