#pragma once
// The kernel geometry of a POLYLINE record, for the entity conversion.

#include "database/kventtypes.h"

namespace kv {

// A list of poly_2d outline points (2D), a list of poly_3d points (3D) or a
// surface (mesh, polyface), the planar outline mapped from the coordinate
// system of the extrusion into world coordinates. Null for a polyline without
// vertices or when memory runs out.
void* convertPolyline(polyline_ent& polyline, const pnt_3d& extrusion);

}  // namespace kv
