/*
 * Converts between UTF-16 bytes and UTF-8 one code point at a time. Reading joins a surrogate pair
 * into one code point; writing splits a code point from 0x10000 up into a pair. Input that cannot
 * be decoded yields U+FFFD and the loop goes on, so neither direction reports an error.
 */
#include "platform/win/utf16.h"

#include "platform/win/cp1252.h"

namespace win {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Also reads the byte after `at`, so the caller must keep both inside the view. Without the
// unsigned casts, a negative char would spill ones into the other byte.
char16_t unitAt(std::string_view bytes, std::size_t at, ByteOrder order) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return order == ByteOrder::LittleEndian ? char16_t(first | second << 8)
                                          : char16_t(first << 8 | second);
}

void appendUnit(std::string& bytes, char16_t unit, ByteOrder order) {
  const char low = char(unit & 0xFF);
  const char high = char(unit >> 8);
  bytes += order == ByteOrder::LittleEndian ? low : high;
  bytes += order == ByteOrder::LittleEndian ? high : low;
}

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

std::string utf16ToUtf8(std::string_view bytes, ByteOrder order) {
  std::string text;
  const std::size_t units = bytes.size() / 2;
  for (std::size_t at = 0; at < units; ++at) {
    const char16_t unit = unitAt(bytes, 2 * at, order);
    // The bound comes before the look ahead, so a high surrogate in the last unit is replaced, not
    // paired.
    if (isHigh(unit) && at + 1 < units && isLow(unitAt(bytes, 2 * at + 2, order))) {
      const char16_t low = unitAt(bytes, 2 * ++at, order);
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      appendUtf8(text, 0x10000 + (char32_t(unit - 0xD800) << 10) + (low - 0xDC00));
    } else {
      appendUtf8(text, isHigh(unit) || isLow(unit) ? kReplacement : unit);
    }
  }
  return text;
}

std::string utf8ToUtf16(std::string_view text, ByteOrder order) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const std::size_t length = decodeUtf8(text, at, c);
    if (length == 0) c = kReplacement;
    // A length of 0 still moves on one byte; otherwise the loop would never end.
    at += length > 0 ? length : 1;
    if (c >= 0x10000) {
      appendUnit(bytes, char16_t(0xD800 + ((c - 0x10000) >> 10)), order);
      appendUnit(bytes, char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)), order);
    } else {
      appendUnit(bytes, char16_t(c), order);
    }
  }
  return bytes;
}

}  // namespace win
