#pragma once
// What the pick tool draws: inverting rubber bands, and entities highlighted
// or drawn normally.

#include "database/kvscreen.h"

namespace kvtools {

// Drawn with R2_NOT on a window context: a second drawing erases the first.
void invertRectangle(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void invertLine(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The polyline through the context's fence points.
void invertFence(scrn_glb* context);

// In the highlight colour: the temporary colour, else colour 1, or 9001 where
// colour 1 would not show.
void highlightEntity(scrn_glb* context, entity* record);
void drawNormally(scrn_glb* context, entity* record);
// Drawn in the temporary colour given.
void drawInColour(scrn_glb* context, entity* record, int32_t colour);

}  // namespace kvtools
