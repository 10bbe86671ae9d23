#include "platform/win/value_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace win {

std::string oneValue(std::string_view text, std::string_view separators) {
  std::string value(text);
  std::replace_if(
      value.begin(), value.end(),
      [separators](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ||
               separators.find(c) != std::string_view::npos;
      },
      ' ');
  return value;
}

std::string twoDecimals(double value) {
  // A sign, the digits of the largest double, the point and two decimals: room for any.
  constexpr std::size_t kLongest = 1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + 2;
  char text[kLongest];
  const auto end = std::to_chars(text, text + kLongest, value, std::chars_format::fixed, 2).ptr;
  return std::string(text, end);
}

}  // namespace win
