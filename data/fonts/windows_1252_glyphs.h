#pragma once
// The glyphs a font gets for the Windows-1252 codes above 127: the letters
// of western European languages and the signs of measurements, composed from
// the font's own glyphs of the codes 32 to 126 and small marks.

#include "data/fonts/glyph_outline.h"

#include <utility>
#include <vector>

// ascii[k] is the font's glyph of the code 32 + k.
std::vector<std::pair<int, Outline>> windows1252Glyphs(const std::vector<Outline>& ascii);
