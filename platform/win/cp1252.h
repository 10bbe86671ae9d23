#pragma once
// Files and peers carry Windows-1252 text; the program works in UTF-8 and
// converts at its edges through these two functions.

#include <string>
#include <string_view>

namespace win {

// Every byte has a character; the five bytes that code page 1252 leaves
// undefined become the control characters of the same number, as Windows does.
std::string cp1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 byte, and bytes that are not valid UTF-8,
// become the replacement byte.
std::string utf8ToCp1252(std::string_view text, char replacement = '?');

}  // namespace win
