#pragma once
// The renderer of each entity type a block draws; images, rays, construction
// lines, splines and boxes are not drawn inside blocks, and inserts nest
// through the insert renderer itself.

#include "database/kvscreen.h"

namespace kvview {

using MemberRenderer = int32_t (*)(scrn_glb* context, entity* record);

// Null for a type not drawn inside a block.
MemberRenderer blockMemberRenderer(int32_t type);

}  // namespace kvview
