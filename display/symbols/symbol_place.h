#pragma once
// Where a point's symbol is drawn.

#include "database/kventtypes.h"

namespace kvview {

// The point in world coordinates: taken from the entity's coordinate system
// when its extrusion leans out of the z axis.
pnt_3d symbolPosition(const entity& point, const pnt_ent& record);

}  // namespace kvview
