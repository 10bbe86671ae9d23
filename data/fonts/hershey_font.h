#pragma once
// Reading a Hershey font in the .jhf form.

#include "data/fonts/glyph_outline.h"

#include <vector>

constexpr int kFirstHersheyCode = 32;

// The font's glyphs in file order, the first for the code 32, each advancing
// by its width between its margins.
std::vector<Outline> readHersheyFont(const char* path);
