#pragma once
// Characters a record owns: heap copies made as the kernel makes character
// arrays, so that kv_purge_char_array frees them.

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kv {

constexpr int32_t kWholeText = std::numeric_limits<int32_t>::max();

// A copy of at most limit characters; null for a null text or after the
// memory-error box.
inline char* copyText(const char* text, int32_t limit = kWholeText) {
  if (!text) return nullptr;
  const int32_t length = std::min(kv_strlen(text), limit);
  char* copy = kv_create_char_array(length);
  if (!copy) return nullptr;
  std::memcpy(copy, text, static_cast<std::size_t>(length));
  copy[length] = '\0';
  return copy;
}

// Frees the field's characters and stores a copy of a non-empty text; a null
// or empty text leaves the field null.
inline void replaceText(char*& field, const char* text, int32_t limit = kWholeText) {
  kv::freeRecord(field);
  field = text && *text ? copyText(text, limit) : nullptr;
}

// Copies at most limit characters of the text, or nothing for none, with a
// terminator into the buffer; the length copied.
inline int32_t copyOut(char* buffer, const char* text, int32_t limit = kWholeText) {
  const int32_t length = text ? std::min(kv_strlen(text), limit) : 0;
  if (length > 0) std::memcpy(buffer, text, static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

}  // namespace kv
