#pragma once
// UTF-16 text, where a file says so: code units of either byte order, converted to and
// from the UTF-8 the program works in.

#include <string>
#include <string_view>

namespace win {

enum class ByteOrder { LittleEndian, BigEndian };

// Unpaired surrogates become U+FFFD; an odd last byte is dropped.
std::string utf16ToUtf8(std::string_view bytes, ByteOrder order);
// Bytes that are not valid UTF-8 become U+FFFD.
std::string utf8ToUtf16(std::string_view text, ByteOrder order);

}  // namespace win
