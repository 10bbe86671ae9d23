#pragma once
// Texts that own their buffer and know their length: narrow texts are Windows-1252
// bytes, wide texts UTF-16 units. A string either has a buffer holding its text and
// a NUL, or none at all (length 0).

#include <cstdint>

namespace pvfiles {

template <typename Char>
class CountedString {
 public:
  CountedString() = default;
  CountedString(const CountedString& other) { AssignString(other); }
  explicit CountedString(const Char* text) { AssignText(text); }
  CountedString& operator=(const CountedString&) = delete;
  virtual ~CountedString() { delete[] text_; }

  virtual CountedString& AssignString(const CountedString& other);
  virtual CountedString& AssignText(const Char* text);
  virtual CountedString& AssignChar(Char c);

  CountedString& Append(const Char* text);
  CountedString& AppendString(const CountedString& other);

  int32_t Length() const { return length_; }
  const Char* Text() const { return text_; }

 private:
  void Take(const Char* first, int32_t firstLength, const Char* second, int32_t secondLength);

  Char* text_ = nullptr;
  int32_t length_ = 0;
};

using CountedNarrowString = CountedString<char>;
using CountedWideString = CountedString<char16_t>;

extern template class CountedString<char>;
extern template class CountedString<char16_t>;

// The length of a NUL-terminated text; 0 for none.
int32_t NarrowLength(const char* text);
int32_t WideLength(const char16_t* text);

// A new copy of a NUL-terminated text, or none; freed with delete[].
char16_t* NewWideCopy(const char16_t* text);

// The last occurrence of c in the text, or none.
const char16_t* FindLastWideChar(const char16_t* text, char16_t c);

// The folder of a program file: the path up to its last backslash, or the whole
// path without one.
CountedWideString* DirectoryOfModule(const char* modulePath);

// The folder where the program keeps its own files (the area code table among them),
// as the settings place it.
CountedWideString* ModuleDirectory();

}  // namespace pvfiles
