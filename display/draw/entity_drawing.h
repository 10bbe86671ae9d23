#pragma once
// Handing entities to their renderers, shared by the drawing calls.

#include "database/kvscreen.h"
#include "display/dispatch/renderers.h"

namespace kvview {

// Hands the entity to the renderer the call uses for its type; an insert
// receives what its block's entities record. False when the call has no
// renderer for the type.
bool render(scrn_glb* context, entity* record, DrawCall call);
// Every entity of the drawing in list order, drawn as a full draw draws it,
// or only the last one when the drawing asks for that; then the extents.
void walkEntities(scrn_glb* context);
// Writes the extents gathered while drawing into the drawing header.
void publishExtents(scrn_glb* context);

}  // namespace kvview
