/*
 * Escapes text for one field of a settings line and reads it back: "a=b" becomes "a%3Db". Both
 * directions share needsEscape(), so the reader refuses exactly the raw characters the writer
 * would have escaped. Bytes from 0x80 up pass unchanged, which keeps UTF-8 intact.
 */
#include "platform/settings/text_escapes.h"

#include <charconv>

namespace settings {
namespace {

bool needsEscape(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']';
}

}  // namespace

std::string escapeText(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : text) {
    if (needsEscape(c)) {
      escaped += '%';
      escaped += kDigits[c >> 4];
      escaped += kDigits[c & 15];
    } else {
      escaped += static_cast<char>(c);
    }
  }
  return escaped;
}

std::optional<std::string> unescapeText(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '%') {
      if (needsEscape(c)) return std::nullopt;
      plain += static_cast<char>(c);
      continue;
    }
    unsigned value = 0;
    // Two digits must follow: in "50%" i is 2 and the size 3, so the result is none.
    if (i + 2 >= text.size()) return std::nullopt;
    auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    // from_chars stops at the first character that is no hex digit, so "%4G" ends early and is
    // refused.
    if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
    plain += static_cast<char>(value);
    i += 2;
  }
  return plain;
}

std::string foldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = foldCase(c);
  return folded;
}

}  // namespace settings
