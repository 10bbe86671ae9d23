// Numbers as text with a period as decimal point and no grouping, whatever the locale.

#include "app/model/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vorn {

std::string FormatFixed(double value, std::int32_t decimals) {
  std::array<char, 400> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, std::clamp(decimals, 0, 15));
  return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

}  // namespace vorn
