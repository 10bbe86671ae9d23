#pragma once
// The copy of one block entity placed as the insert being exploded shows it.

#include "database/kvscreen.h"

namespace kvview {

struct InsertPlacement {
  const entity& insert;
  const insert_ent& reference;
};

// The entity's colour resolved by the current colour rules with its layer
// current; the context's colour and layer stay as they were.
int32_t effectiveColor(scrn_glb& context, const entity& copy);

// Places the deep copy in place through the context's block transform;
// false for a type that is not copied.
bool placeCopy(scrn_glb& context, const InsertPlacement& placement, entity& copy);

}  // namespace kvview
