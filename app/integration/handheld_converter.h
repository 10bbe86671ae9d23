#pragma once
// The handheld converter's two objects for one export or import, released together,
// and the text forms its records use.

#include <cstdint>
#include <string>

#include "handheld/pvfiles.h"

namespace vorn {

class HandheldConverter {
 public:
  // Null objects when the converter is not registered or cannot be made.
  HandheldConverter();
  ~HandheldConverter();
  HandheldConverter(const HandheldConverter&) = delete;
  HandheldConverter& operator=(const HandheldConverter&) = delete;

  IPVNFileConvert* File = nullptr;
  IPVNObjConv* Objects = nullptr;
};

// 8-bit text to a NUL-terminated wide text, each byte one character.
std::u16string WidenText(const std::string& text);
// A file name as the converter takes it.
std::u16string FileNameText(const std::string& fileName);
// Wide characters to bytes, each narrowed to 8 bits, up to the first NUL or `length`.
std::string NarrowText(const char16_t* text, std::size_t length);
std::string NarrowText(const std::uint16_t* text, std::size_t length);

}  // namespace vorn
