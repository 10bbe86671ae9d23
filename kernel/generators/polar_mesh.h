#pragma once
// The faces of a mesh of rings between two poles, shared by the sphere and
// the ellipsoid: vertex 0 the top pole, then `rings` rings of `around`
// points running counter-clockwise seen from above (point j of ring k is
// vertex (k - 1) around + 1 + j), then the bottom pole.

#include "kernel/generators/primitive_frame.h"

#include <cstdint>

namespace kv {

// The top triangles, the quads from each ring to the next and the bottom
// triangles, numbered from 0 and running counter-clockwise seen from outside.
// A top triangle starts at the pole, or ends at it when apexLast. False when
// a face cannot be made.
bool addPolarMeshFaces(SolidBuilder& builder, int32_t around, int32_t rings, bool apexLast);

}  // namespace kv
