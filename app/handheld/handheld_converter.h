#pragma once
// The handheld converter's two objects for one export or import, released together,
// and the text forms its records use.

#include <cstdint>
#include <string>

#include "handheld/pvfiles.h"

namespace vorn {

// Handheld page numbers run from 1 to this.
inline constexpr std::int32_t kHandheldPages = 100;

class HandheldConverter {
 public:
  // Null objects when the converter is not registered or cannot be made; Failure then
  // says which, and how to register it.
  HandheldConverter();
  ~HandheldConverter();
  HandheldConverter(const HandheldConverter&) = delete;
  HandheldConverter& operator=(const HandheldConverter&) = delete;

  IPVNFileConvert* File = nullptr;
  IPVNObjConv* Objects = nullptr;
  std::string Failure;
};

// The model's UTF-8 text as the converter's UTF-16.
std::u16string WidenText(const std::string& text);
// Windows-1252 text of the drawing layer (font face names) as the converter's UTF-16.
std::u16string WidenWindowsText(const std::string& text);
// A file name as the converter takes it.
std::u16string FileNameText(const std::string& fileName);
// The converter's UTF-16, up to the first NUL or `length` units, as the model's UTF-8.
std::string NarrowText(const char16_t* text, std::size_t length);
std::string NarrowText(const std::uint16_t* text, std::size_t length);
// The same as Windows-1252 for the drawing layer; characters it lacks become "?".
std::string NarrowWindowsText(const std::uint16_t* text, std::size_t length);

}  // namespace vorn
