#pragma once
// The glyph codes of a text string: "%%d", "%%p" and "%%c" (either case) stand
// for the codes 256 to 258 and "%%u" for nothing, when their letter lies in
// the string; every other byte is its own code.

#include "database/kventtypes.h"
#include "database/kvscreen.h"

#include <cstdint>
#include <cstring>

namespace kvview {

constexpr int32_t kNoGlyph = -1;

// The code at text[i] and the bytes it takes.
inline int32_t glyphAt(const char* text, std::size_t length, std::size_t i, std::size_t& taken) {
  taken = 1;
  if (text[i] == '%' && i + 2 < length && text[i + 1] == '%') {
    taken = 3;
    switch (text[i + 2]) {
      case 'd':
      case 'D': return 256;
      case 'p':
      case 'P': return 257;
      case 'c':
      case 'C': return 258;
      case 'u':
      case 'U': return kNoGlyph;
      default: taken = 1;
    }
  }
  return static_cast<unsigned char>(text[i]);
}

template <class Visit>
void forEachGlyph(const char* text, Visit visit) {
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0, taken; i < length; i += taken)
    if (const int32_t code = glyphAt(text, length, i, taken); code != kNoGlyph) visit(code);
}

// The text's glyph state: scale for the given height, width factor, pen
// down, rotation and oblique angle.
void setGlyphState(scrn_glb* context, const text_ent& text, double height);

}  // namespace kvview
