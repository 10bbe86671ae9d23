#pragma once
// A line of text drawn at the line's own positions, as a printer takes it: its
// characters a text object each, or, where the font holds each character's own glyph,
// the whole line as one run of those glyphs, which reads and looks the same on paper.

#include "platform/gdi/fonts.h"

#include <QPainter>

namespace print {

// Draws the line's characters in the painter's transform, pen and the line's font. A
// character the font holds goes out as its one glyph, as shaping it alone would give;
// any other is shaped, so that it falls back to another font as drawn text does.
void drawCharacters(QPainter& painter, const gdi::TextLine& line);

// Draws the line as drawCharacters does; a line whose characters all go out as their
// own glyphs goes out as one text object, so that a page of text is written and read
// a line at a time rather than a character at a time.
void drawLine(QPainter& painter, const gdi::TextLine& line);

}  // namespace print
