// Handles as hexadecimal text, independent of the process locale.

#include "database/kvdata.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Upper-case digits without leading zeros, terminated; returns the digit count.
int32_t writeHex(uint32_t value, char* buffer) {
  char* end = std::to_chars(buffer, buffer + 8, value, 16).ptr;
  std::transform(buffer, end, buffer,
                 [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
  *end = '\0';
  return static_cast<int32_t>(end - buffer);
}

}  // namespace

extern "C" {

int32_t kv_hexnum(int32_t character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  return -1;
}

// Only the first eight characters count, so that any text gives a 32-bit value.
uint32_t kv_hex2uint(const char* text) {
  if (!text) return 0;
  const std::size_t n = strnlen(text, 8);
  uint32_t value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int32_t digit = kv_hexnum(static_cast<unsigned char>(text[i]));
    if (digit < 0) return 0;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

int32_t kv_numhex(uint32_t number, char* buffer) { return writeHex(number, buffer); }

int32_t kv_get_hex_handle(uint32_t handle, char* buffer) {
  std::memcpy(buffer, "0x", 2);
  return 2 + writeHex(handle, buffer + 2);
}

}  // extern "C"
