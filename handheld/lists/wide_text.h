#pragma once
// The converter's texts are UTF-16; the system names files in UTF-8 and the
// handheld's narrow texts are Windows-1252. These convert at those edges.

#include <string>
#include <string_view>

namespace pvfiles {

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Bytes that are not valid UTF-8 become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::u16string Cp1252ToUtf16(std::string_view text);

}  // namespace pvfiles
