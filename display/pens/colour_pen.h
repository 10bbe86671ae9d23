#pragma once
// The colour pen: made for the current colour, kept selected between the
// primitives of one entity, released after it.

#include "database/kvscreen.h"

namespace kvview {

// The pen colour of a colour number's palette slot.
COLORREF slotColor(const scrn_glb* context, int32_t color);
// Whether the colour pen draws in the current colour at the current pen width.
bool colourPenFits(const scrn_glb* context);
// Selects the displaced pen back and deletes the colour pen.
void releaseColourPen(scrn_glb* context);

}  // namespace kvview
