#pragma once
// Files and peers carry Windows-1252 text; the program works in UTF-8 and
// converts at its edges through these two functions.

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// Every byte has a character; the five bytes that code page 1252 leaves
// undefined become the control characters of the same number, as Windows does.
std::string cp1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 byte, and bytes that are not valid UTF-8,
// become the replacement byte.
std::string utf8ToCp1252(std::string_view text, char replacement = '?');

// The Windows-1252 byte of a character, or -1 when the page has none.
int cp1252Byte(char32_t character);

// Appends the UTF-8 sequence of the character.
void appendUtf8(std::string& text, char32_t character);

// The character of the UTF-8 sequence that starts at text[at], and the
// sequence's length; 0 when the bytes there are no valid UTF-8.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& character);

}  // namespace win
