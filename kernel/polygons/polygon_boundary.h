#pragma once
// Where a point lies against a closed polygon: the crossing rule of the
// point-in-polygon tests and the boundary test.

#include "kernel/kvrecord.h"

#include <cstddef>
#include <span>

namespace kv {

// The index of the vertex with the largest x; a later vertex within the
// tolerance of the largest so far takes its place.
std::size_t largestXIndex(std::span<const pnt_2d> polygon);

// The crossing rule: the ray runs from the point to xmax + 1000 at the point's
// y, and the point is inside when the boundary crosses it an odd number of
// times. Vertices on the ray's line (within the tolerance) are taken in runs:
// a run counts once, where the boundary leaves the line, when the boundary
// passes from one side of the line to the other there and that vertex is not
// left of the point; a run the boundary returns from to the side it came from
// counts nothing. A point on the boundary comes out by the edges the ray meets
// at or right of it.
bool insideByCrossings(std::span<const pnt_2d> polygon, const pnt_2d& point, double xmax);

// The point lies on an edge (kv_pointonline), the closing edge tried first.
bool onBoundary(std::span<const pnt_2d> polygon, const pnt_2d& point);

enum class Place { kOutside, kOnBoundary, kInside };

// On the boundary, else by the crossing rule; a polygon of fewer than 3
// vertices (a repeated closing vertex not counted) holds no point.
Place placeIn(std::span<const pnt_2d> polygon, const pnt_2d& point);

}  // namespace kv
