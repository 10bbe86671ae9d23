#pragma once
// The choice of the cut that splits a polygon of the breakdown in two: every
// vertex offers a perpendicular into the polygon and, at an inward corner, the
// prolongations of its sides; the cuts are scored under the cut-scoring flags
// and the best one wins.

#include "breakdown/ring.h"
#include "kernel/support/tolerance.h"

#include <cstdint>
#include <optional>

namespace areasplit {

struct Cut {
  pnt_2d start;       // the vertex the cut starts from
  pnt_2d side_start;  // the start of the side the cut ends on
  pnt_2d end;         // where the cut ends
  Ring cut_off;       // the part the cut takes off
};

// The best cut of the polygon (bulges 0), or nothing.
std::optional<Cut> findBestCut(const Ring& polygon, int32_t flags, const vorn::Tolerance& tol);

// Takes the cut-off part away from the polygon the cut was found on; the
// cut's start becomes the head. Leaves a polygon without the cut's vertices
// as it was.
void applyCut(Ring& polygon, const Cut& cut, const vorn::Tolerance& tol);

}  // namespace areasplit
