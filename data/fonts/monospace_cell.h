#pragma once
// The cell of a monospaced font, which every glyph advances by and keeps its
// strokes in, so that the letters of a text stand in columns.

#include "data/fonts/glyph_outline.h"

// The glyph centred in the cell; one wider than the cell (its advance, or its
// strokes where they reach out further) is first squeezed across to fit.
Outline fittedToCell(const Outline& glyph, int cell);
