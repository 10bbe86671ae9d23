#pragma once
// Pieces of measurement texts. Numbers are written as the C library's "%.*f"
// and "%.*E" write them in the "C" locale, whatever locale the process has set.

#include "kernel/kvlist.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace kv {

// "%.*f"; a negative precision means 6.
std::string fixedText(double value, int precision);

// "%.*E"; a negative precision means 6.
std::string scientificText(double value, int precision);

// The text padded on the left with blanks to the width, as a field width pads it.
std::string rightAligned(std::string text, std::size_t width);

// Copies the text that makeText builds into the caller's buffer and answers its
// length. A failed allocation is reported like every other in the kernel and
// leaves the empty text.
template <typename MakeText>
int32_t writeMeasure(char* buffer, const char* location, MakeText makeText) {
  if (!buffer) return 0;
  try {
    const std::string text = makeText();
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int32_t>(text.size());
  } catch (...) {
    kv_memerr(location);
    buffer[0] = '\0';
    return 0;
  }
}

}  // namespace kv
