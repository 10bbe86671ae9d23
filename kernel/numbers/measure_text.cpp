/*
 * Turns doubles into text through std::to_chars, which ignores the process locale; the fixed and
 * scientific writers share one helper and differ in the format they pass.
 */
#include "kernel/numbers/measure_text.h"

#include <charconv>

namespace kv {

namespace {

// Room for the 309 integer digits of the largest double, its sign and point.
constexpr std::size_t integerRoom = 320;

std::string charsText(double value, int precision, std::chars_format format) {
  if (precision < 0) precision = 6;
  // The decimals come on top of integerRoom, so to_chars has room for the whole number and its end
  // pointer is all that is read.
  std::string text(integerRoom + static_cast<std::size_t>(precision), '\0');
  char* end = std::to_chars(text.data(), text.data() + text.size(), value, format, precision).ptr;
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

}  // namespace

std::string fixedText(double value, int precision) {
  return charsText(value, precision, std::chars_format::fixed);
}

std::string scientificText(double value, int precision) {
  std::string text = charsText(value, precision, std::chars_format::scientific);
  // This also turns inf and nan into INF and NAN, as "%E" does.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace kv
