#pragma once
// Bounding boxes of engine entities: six doubles, minimum corner then maximum corner.

#include <array>

#include "database/kventity.h"
#include "kernel/kvlist.h"

namespace vorn {

using Extents = std::array<double, 6>;

// Minimum (2147483647, 2147483647, 0), maximum (0, 0, 0).
extern const Extents EmptyExtents;

void UpdateBoundary(Extents& box, const pnt_3d& point);
// Entities on the UCS icon's layer and hatch-fill inserts add nothing; a text adds the
// box the engine writes it in.
void ExtendBoundaryByEntity(Extents& box, entity* record);
// Every entity, into the entities of block items; the box is not reset first.
void GetEntityListExtents(Extents& box, const list_hdr* list);
// Resets each entity's own box and extends it by the entity.
void RecomputeEntityBoundaries(const list_hdr* list);

}  // namespace vorn
