#pragma once
// The measures of a polygon through its vertices (the chord polygon: bulges
// are ignored), taken for the whole outline and for every piece of the split.

#include "breakdown/ring.h"
#include "kernel/support/tolerance.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace areasplit {

// Orientation of a ring: -1 counter-clockwise (y up), +1 clockwise, 0 when the
// shoelace sum is exactly 0.
int32_t orientationOf(std::span<const RingVertex> vertices);

// The orientation as orientationOf gives it and the area of the polygon
// through the vertices (0 for fewer than three).
struct ChordArea {
  int32_t orientation = 0;
  double area = 0.0;
};
ChordArea chordArea(std::span<const RingVertex> vertices);

struct Measures {
  int32_t orientation = 0;
  // 0, 1 and 2 for as many vertices, then the piece kinds: a triangle, a
  // four-corner polygon, and a polygon of five or more vertices.
  int32_t kind = 0;
  double area = 0.0;
  double longest_side = 0.0;
  std::size_t longest_start = 0;  // the vertex where the first longest side begins
  // A triangle's height onto its longest side; for a four-corner polygon the
  // side that ends where the longest side begins; otherwise 0.
  double second_measure = 0.0;
};

Measures measure(const Ring& ring, const vorn::Tolerance& tol);

}  // namespace areasplit
