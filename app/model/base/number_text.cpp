// Numbers as text with a period as decimal point and no grouping, whatever the locale.

#include "app/model/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vorn {
namespace {

// The decimal text cut to `decimals` decimals, its last kept digit raised when the first
// digit cut is 5 or more: halves go away from zero, as figures checked by hand do.
std::string roundText(std::string text, std::size_t decimals) {
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  const std::size_t end = point + 1 + decimals;
  if (text.size() <= end) {
    text.append(end - text.size(), '0');
  } else {
    const bool up = text[end] >= '5';
    text.resize(end);
    for (std::size_t at = end; up && at-- > 0;) {
      if (text[at] == '.') continue;
      if (text[at] == '-') {
        text.insert(at + 1, 1, '1');
        break;
      }
      if (text[at] != '9') {
        ++text[at];
        break;
      }
      text[at] = '0';
      if (at == 0) text.insert(0, 1, '1');
    }
  }
  if (decimals == 0) text.pop_back();
  return text;
}

}  // namespace

std::string FormatFixed(double value, std::int32_t decimals) {
  const auto kept = std::size_t(std::clamp(decimals, 0, 15));
  std::array<char, 400> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (error != std::errc()) return {};
  std::string text(buffer.data(), end);
  if (!std::isfinite(value)) return text;
  if (kept < std::size_t(kFigureDecimals)) text = roundText(std::move(text), kFigureDecimals);
  return roundText(std::move(text), kept);
}

double RoundFixed(double value, std::int32_t decimals) {
  const std::string text = FormatFixed(value, decimals);
  double rounded = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rounded);
  return error == std::errc() && end == text.data() + text.size() ? rounded : value;
}

}  // namespace vorn
