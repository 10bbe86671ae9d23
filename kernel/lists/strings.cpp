// Bounded copies into the engine's fixed character fields, and the other small
// text services of the engine libraries.

#include "kernel/kvlist.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// How many characters of the source a field of the size may take. The field
// reads as cleared before the source is read: a source inside the field is
// empty, and one running into the field ends where the field begins.
std::size_t copyLimit(const char* destination, std::size_t size, const char* source) {
  const auto field = reinterpret_cast<std::uintptr_t>(destination);
  const auto text = reinterpret_cast<std::uintptr_t>(source);
  if (text >= field) return text < field + size ? 0 : size - 1;
  return std::min(size - 1, field - text);
}

}  // namespace

extern "C" {

// Writes each byte of the field once: the characters, then zeros to its end.
// The names copied are short, so a loop beats measuring them first.
void kv_strcpy(char* destination, int32_t n, const char* source) {
  if (!destination || n <= 0) return;
  const auto size = static_cast<std::size_t>(n);
  std::size_t count = 0;
  if (source) {
    const std::size_t limit = copyLimit(destination, size, source);
    for (; count < limit && source[count] != '\0'; ++count) destination[count] = source[count];
  }
  std::memset(destination + count, 0, size - count);
}

void kv_strcpyvb1(char* destination, int32_t n, const char* source)
    __attribute__((alias("kv_strcpy")));
void kv_strcpyvb2(char* destination, int32_t n, const char* source)
    __attribute__((alias("kv_strcpy")));

void kv_strfill(char* destination, int32_t n, int32_t character) {
  if (!destination || n <= 0) return;
  std::memset(destination, character, static_cast<std::size_t>(n));
}

int32_t kv_strcmp(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0 ? 1 : 0; }

int32_t kv_strlen(const char* text) { return text ? static_cast<int32_t>(std::strlen(text)) : 0; }

int32_t kv_strcat(char* destination, const char* source) {
  if (!destination || !source) return 0;
  std::strcat(destination, source);
  return static_cast<int32_t>(std::strlen(destination));
}

// Mode 1 fills the text with blanks to n - 1 characters; any other mode cuts it
// to n characters and then at its first blank.
int32_t kv_strmake(char* text, int32_t n, int32_t mode) {
  if (!text) return 0;
  if (n <= 0) {
    text[0] = '\0';
    return 0;
  }
  const auto size = static_cast<std::size_t>(n);
  const std::size_t length = std::strlen(text);
  if (mode == 1) {
    if (length > size) {
      text[size] = '\0';
      return n;
    }
    if (length + 1 < size) std::memset(text + length, ' ', size - 1 - length);
    text[size - 1] = '\0';
    return static_cast<int32_t>(length);
  }
  if (length > size) text[size] = '\0';
  if (char* blank = std::strchr(text, ' ')) *blank = '\0';
  return static_cast<int32_t>(std::min(length, size));
}

}  // extern "C"
