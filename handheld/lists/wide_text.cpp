/*
 * Converts text between UTF-16, UTF-8 and Windows-1252 by way of whole code points. Going out,
 * surrogate pairs are joined before PutUtf8 encodes them; coming in, code points above U+FFFF are
 * split again. Windows-1252 text is first turned into UTF-8 and then takes the same way in.
 */
#include "handheld/lists/wide_text.h"

#include "platform/win/cp1252.h"

namespace pvfiles {

namespace {

// Picks one to four bytes by the size of c: U+00E9 gives C3 A9. Surrogates are not filtered here,
// so the caller replaces them first.
void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = kReplacement;
    }
    PutUtf8(out, c);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    std::size_t length = win::decodeUtf8(text, at, c);
    if (length == 0) {
      // A length of zero would stall the loop, so one bad byte is skipped and decoding resumes at
      // the next.
      c = kReplacement;
      length = 1;
    }
    at += length;
    if (c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::u16string Cp1252ToUtf16(std::string_view text) { return Utf8ToUtf16(win::cp1252ToUtf8(text)); }

}  // namespace pvfiles
