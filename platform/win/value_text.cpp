/*
 * Swaps single bytes for blanks, so the value keeps its length.
 */
#include "platform/win/value_text.h"

#include <algorithm>

namespace win {

std::string oneValue(std::string_view text, std::string_view separators) {
  std::string value(text);
  std::replace_if(
      value.begin(), value.end(),
      [separators](char c) {
        // Where char is signed, bytes from 0x80 up would otherwise count as below 0x20.
        return static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ||
               separators.find(c) != std::string_view::npos;
      },
      ' ');
  return value;
}

}  // namespace win
