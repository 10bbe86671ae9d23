#pragma once
// Drawing the engine's entities of a page, with the program's own rules for open
// polylines, icon backgrounds and eraser icons.

#include "database/kvscreen.h"

namespace vorn {

class ProgressMeter;

void BeginDrawPass(scrn_glb* drawing, HDC dc);
void EndDrawPass(scrn_glb* drawing);
// Draws the insert unrotated without output, which leaves its box in the entity.
void MeasureInsert(scrn_glb* drawing, entity* insert);
// Failures are swallowed: one bad entity does not stop a redraw.
void DrawEngineEntity(scrn_glb* drawing, entity* record);
// The grid, then every entity of the drawing's data area in order, the pass shown on the
// meter when there is one.
void DrawAllEntities(scrn_glb* drawing, ProgressMeter* meter);

}  // namespace vorn
