#pragma once
// A list of wide texts kept in a text library file: version 1, the count, then per
// text its character size (2), its length and its UTF-16 characters.

#include "handheld/lists/counted_string.h"
#include "handheld/lists/cursor_list.h"

namespace pvfiles {

class TextLibrary {
 public:
  TextLibrary() = default;
  TextLibrary(const TextLibrary&) = delete;
  TextLibrary& operator=(const TextLibrary&) = delete;
  ~TextLibrary();

  // The texts are replaced only by a whole file of this version; entries of another
  // character size are passed over.
  void LoadTextLibrary(bool showMessages);
  void SaveTextLibrary();
  void ClearTexts();

  CountedWideString FileName;  // set by the caller
  CursorList Texts;            // nodes own NUL-terminated texts (delete[])
};

}  // namespace pvfiles
