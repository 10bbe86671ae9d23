#pragma once
// Building the glyph matrix step by step: each step applies after those
// before it and switches the matrix on. Row vectors: (x, y, 1) * M.

#include "database/kvscreen.h"

namespace kvview {

void resetGlyphMatrix(scrn_glb* context);
void glyphTranslate(scrn_glb* context, double dx, double dy);
// x' = x + (y - o.y) * tan(degrees).
void glyphShear(scrn_glb* context, pnt_2d o, double degrees);
// Mirrored about the horizontal (upside down) or vertical (backward) line through o.
void glyphMirrorY(scrn_glb* context, pnt_2d o);
void glyphMirrorX(scrn_glb* context, pnt_2d o);
void glyphRotate(scrn_glb* context, pnt_2d o, double degrees);

}  // namespace kvview
