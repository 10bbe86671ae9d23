#pragma once
// A line of text drawn a character at a time at the line's own positions, each
// character a text object of its own, as a printer takes it.

#include "platform/gdi/fonts.h"

#include <QPainter>

namespace print {

// Draws the line's characters in the painter's transform, pen and the line's font. A
// character the font holds goes out as its one glyph, as shaping it alone would give;
// any other is shaped, so that it falls back to another font as drawn text does.
void drawCharacters(QPainter& painter, const gdi::TextLine& line);

}  // namespace print
