#pragma once
// The current layer made from a slot already found, so that a renderer looks its
// entity's layer name up once for both the locked-layer test and the current layer.

#include "database/kvscreen.h"

namespace kvview {

// The first of the 256 layer slots holding a layer of that name (names compared within
// the record's field); -1 when none does.
int32_t firstLayerSlotNamed(const scrn_glb* context, const char* name);

// kv_set_current_layer(context, name) for slot = firstLayerSlotNamed(context, name).
void makeLayerCurrent(scrn_glb* context, const char* name, int32_t slot);

}  // namespace kvview
