#pragma once
// Side labels and line attributes for an area that was built without being drawn,
// as an area read from a handheld file: what drawing it would have given it.

#include "app/model/drawable_area.h"
#include "database/kventity.h"

namespace vorn {

struct ProgramState;

// One label per side of the outline, the last for the side from the last vertex back to
// the first whether or not the outline is closed; each owned by its side's end vertex
// and appended to the current page's texts, in the font and words of the state.
void CreateAreaDimensions(TDrawableArea& area, ProgramState& state);
// Places and turns the label of the side from `start` to `end` as the state's settings
// ask.
void UpdateLineDim(entity* end, entity* start, ProgramState& state);
// "GLA" and "GBA" become their first numbered codes; the outline takes its first
// vertex's line type, CONTINUOUS vertices the definition's width (0 without a
// definition), all others 0.
void NormalizeAreaType(TDrawableArea& area);

}  // namespace vorn
