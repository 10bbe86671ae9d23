#include "platform/win/value_text.h"

#include <algorithm>

namespace win {

std::string oneValue(std::string_view text) {
  std::string value(text);
  std::replace_if(
      value.begin(), value.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
  return value;
}

}  // namespace win
