#pragma once
// Polygons as the polygon tests, operations and clippers read them: the x,y of
// the items of a point or vertex list, or of a point array.

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kv {

// The x,y of every item from the head, read by the datatype of the current
// item; empty for a null list or one that holds no points.
std::vector<pnt_2d> polygonOf(const list_hdr* list);

// The array as a span; empty for a null array or a count below 1.
std::span<const pnt_2d> polygonOf(const pnt_2d* points, int32_t count);

// The polygon without a last point that repeats the first (kv_samepnt).
std::span<const pnt_2d> withoutClosingVertex(std::span<const pnt_2d> polygon);

// Twice the signed area, positive counter-clockwise.
double twiceSignedArea(std::span<const pnt_2d> polygon);

// Twice the signed area of the triangle a, b, c: positive when c lies left of
// the directed line a->b. Inline, as the hull runs it for every point.
inline double twiceTriangleArea(const pnt_2d& a, const pnt_2d& b, const pnt_2d& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The parameter of the point's projection on the segment: 0 at its start, 1
// at its end; 0 for a segment without length.
double parameterAlong(const line_2d& segment, const pnt_2d& p);

// The edge from vertex i to the next, the last joining the first.
line_2d edgeOf(std::span<const pnt_2d> polygon, std::size_t i);

}  // namespace kv
