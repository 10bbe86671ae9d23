#pragma once
// The vector fonts read in this run, one for each font file, shared by every
// screen context: a file is read and parsed the first time a text needs it.

#include "database/kvshape.h"

#include <cstdint>
#include <string>

namespace kvview {

// A font's glyph tables and the values 1 to 3 of its glyph 0.
struct StoredFont {
  list_hdr* shapes[KV_SHAPE_CODES] = {};
  char* names[KV_SHAPE_CODES] = {};
  int32_t above = 0;
  int32_t below = 0;
  int32_t modes = 0;
};

// Whether the font of the file a Windows path names has been read in this run.
bool isFontStored(const std::string& path);
// The font of the file, read now if it has not been. Null when the file does
// not load or has no glyph 0 with a height above the baseline; result is the
// loader's, 1 for a file that does not open.
const StoredFont* storedFont(const std::string& path, int32_t& result);

}  // namespace kvview
