#pragma once
// Where a drawn point is certain to move a bound of an entity's bounds: the part of the
// tolerance rule (kv_set_entity_boundary) that needs neither the local origin nor the
// allowance, inline for the loops that book every drawn point.
//
// A coordinate more than kClearlyBeyond beyond a finite bound is beyond it under the
// tolerance too: measured from its origin a bound lies within half the grid, so its
// allowance is at most (grid / 2 + 1) * t, and the margin is twice that, well over what
// rounding the two subtractions may take. The gap as computed exceeds the margin only
// when the exact gap does. An infinite bound takes the rule, whose allowance there is no
// number, and so does a coordinate that is no number, which moves nothing.
//
// A coordinate beyond a finite bound by no more than kSurelyWithin, half the least
// allowance, leaves it under the rule: measured from the bound's origin both are exact
// (the origin is 0, or within a factor of two of each), and the rule's one rounding,
// taking the allowance off, is below 1e-13 there.

#include "kernel/kvmath.h"
#include "kernel/support/tolerance.h"
#include "support/local_origin.h"

#include <cmath>
#include <limits>

namespace vorn {

inline constexpr double kClearlyBeyond = 2 * (kLocalOriginGrid / 2 + 1) * KV_TOLERANCE;
static_assert(kEngineTolerance.t == KV_TOLERANCE);

inline constexpr double kSurelyWithin = KV_TOLERANCE / 2;

// Whether the coordinate lies clearly below a lower bound, or with `upper` above an upper
// one, where it becomes that bound.
inline bool clearlyBeyond(double coordinate, double bound, bool upper) {
  return (upper ? coordinate - bound : bound - coordinate) > kClearlyBeyond &&
         std::fabs(bound) <= std::numeric_limits<double>::max();
}

// Whether the coordinate, below a lower bound or with `upper` above an upper one, lies
// so near it that the bound stays.
inline bool surelyWithin(double coordinate, double bound, bool upper) {
  return (upper ? coordinate - bound : bound - coordinate) <= kSurelyWithin &&
         std::fabs(bound) <= std::numeric_limits<double>::max();
}

}  // namespace vorn
