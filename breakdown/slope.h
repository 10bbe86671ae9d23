#pragma once
// Slopes of sides, with the vertical sides flagged, and the vertices that the
// split drops because their two sides run straight on.

#include "breakdown/ring.h"
#include "kernel/support/tolerance.h"

#include <cstddef>

namespace areasplit {

struct Slope {
  double value;  // 9999 for a vertical side
  bool vertical;
};

// The slope of the side from p to q.
Slope slopeOf(const pnt_2d& p, const pnt_2d& q, const vorn::Tolerance& tol);

// Both sides at vertex i vertical, or of equal slopes. The split's polygons
// carry no bulges, so the bulges of the two sides need no test.
bool isRedundant(const Ring& ring, std::size_t i, const vorn::Tolerance& tol);

// Removes the head when it is redundant, then the vertex that followed it
// when that one is.
void removeRedundantHeadPair(Ring& ring, const vorn::Tolerance& tol);

}  // namespace areasplit
