// Numbers as text with a period as decimal point and no grouping, whatever the locale.

#include "app/model/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace vorn {

// A figure checked by hand rounds its halves up, 128.625 to 128.63, where the library
// rounds them to even. A value is such a half when its shortest exact text ends in a 5 just
// past the last decimal kept; moved one step away from zero, it rounds away as well.
std::string FormatFixed(double value, std::int32_t decimals) {
  decimals = std::clamp(decimals, 0, 15);
  std::array<char, 400> buffer{};
  const auto shortest =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (shortest.ec == std::errc()) {
    const std::string_view text(buffer.data(), shortest.ptr);
    const std::size_t point = text.find('.');
    if (point != std::string_view::npos && text.size() == point + std::size_t(decimals) + 2 &&
        text.back() == '5')
      value = std::nextafter(value, std::copysign(std::numeric_limits<double>::infinity(), value));
  }
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

}  // namespace vorn
