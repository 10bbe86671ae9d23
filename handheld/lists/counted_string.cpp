/*
 * Builds and copies NUL-terminated texts for both character widths. New contents go through Take,
 * which makes a fresh buffer of the exact size, so there is no spare capacity and every append
 * that adds text copies the whole string. A failed buffer allocation leaves the string with no
 * buffer and length 0. The free functions at the end hand new arrays or objects to the caller, who
 * must free them.
 */
#include "handheld/lists/counted_string.h"

#include <algorithm>
#include <new>
#include <string>

#include "handheld/lists/wide_text.h"
#include "platform/settings/locations.h"

namespace pvfiles {

namespace {

template <typename Char>
int32_t TextLength(const Char* text) {
  if (!text) return 0;
  int32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

int32_t NarrowLength(const char* text) { return TextLength(text); }
int32_t WideLength(const char16_t* text) { return TextLength(text); }

// Replaces the buffer by first followed by second; without memory the string ends empty.
template <typename Char>
void CountedString<Char>::Take(const Char* first, int32_t firstLength, const Char* second,
                               int32_t secondLength) {
  const int32_t length = firstLength + secondLength;
  Char* buffer = new (std::nothrow) Char[static_cast<std::size_t>(length) + 1];
  if (buffer) {
    std::copy_n(first, firstLength, buffer);
    std::copy_n(second, secondLength, buffer + firstLength);
    buffer[length] = 0;
  }
  // Freed after copying because first or second may point into this buffer, as when Append passes
  // text_.
  delete[] text_;
  text_ = buffer;
  length_ = buffer ? length : 0;
}

template <typename Char>
CountedString<Char>& CountedString<Char>::AssignString(const CountedString& other) {
  if (&other == this) return *this;
  // An empty source leaves no buffer at all, whereas AssignText keeps a buffer with just the NUL
  // for an empty text.
  if (other.text_ && other.length_ != 0) {
    Take(other.text_, other.length_, nullptr, 0);
  } else {
    delete[] text_;
    text_ = nullptr;
    length_ = 0;
  }
  return *this;
}

template <typename Char>
CountedString<Char>& CountedString<Char>::AssignText(const Char* text) {
  if (text && text == text_) return *this;
  if (!text) {
    delete[] text_;
    text_ = nullptr;
    length_ = 0;
    return *this;
  }
  Take(text, TextLength(text), nullptr, 0);
  return *this;
}

template <typename Char>
CountedString<Char>& CountedString<Char>::AssignChar(Char c) {
  Take(&c, 1, nullptr, 0);
  return *this;
}

template <typename Char>
CountedString<Char>& CountedString<Char>::Append(const Char* text) {
  if (!text) return *this;
  if (!text_) return AssignText(text);
  Take(text_, length_, text, TextLength(text));
  return *this;
}

template <typename Char>
CountedString<Char>& CountedString<Char>::AppendString(const CountedString& other) {
  if (!text_) return AssignString(other);
  if (other.length_ == 0) return *this;
  Take(text_, length_, other.text_, other.length_);
  return *this;
}

// The larger member bodies live here, so a further character type needs its own line to link.
template class CountedString<char>;
template class CountedString<char16_t>;

char16_t* NewWideCopy(const char16_t* text) {
  if (!text) return nullptr;
  const int32_t length = WideLength(text);
  auto* copy = new (std::nothrow) char16_t[static_cast<std::size_t>(length) + 1];
  // The extra unit copies the NUL.
  if (copy) std::copy_n(text, length + 1, copy);
  return copy;
}

const char16_t* FindLastWideChar(const char16_t* text, char16_t c) {
  const char16_t* found = nullptr;
  // Searching for 0 finds nothing, since the loop stops at the NUL.
  for (; text && *text; ++text)
    if (*text == c) found = text;
  return found;
}

CountedWideString* DirectoryOfModule(const char* modulePath) {
  std::u16string wide = Cp1252ToUtf16(modulePath ? modulePath : "");
  // The backslash goes too: C:\A\B.exe becomes C:\A.
  if (const auto cut = wide.rfind(u'\\'); cut != std::u16string::npos) wide.resize(cut);
  return new (std::nothrow) CountedWideString(wide.c_str());
}

CountedWideString* ModuleDirectory() {
  // Trailing slashes are dropped below, but a lone / is kept, since cutting it would leave no
  // path.
  std::string folder = settings::dataFolder().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return new (std::nothrow) CountedWideString(Utf8ToUtf16(folder).c_str());
}

}  // namespace pvfiles
