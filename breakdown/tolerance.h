#pragma once
// The geometric comparisons of one call, under the tolerance of the options in
// force when the call began: a equals b when |a - b| <= (|b| + 1) * t.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"

namespace areasplit {

struct Tolerance {
  double t;

  bool eq(double a, double b) const { return kv_parmeq(a, b, t) != 0; }
  bool le(double a, double b) const { return kv_parmle(a, b, t) != 0; }
  bool lt(double a, double b) const { return kv_parmlt(a, b, t) != 0; }
  bool gt(double a, double b) const { return kv_parmgt(a, b, t) != 0; }

  bool samePoint(const pnt_2d& a, const pnt_2d& b) const { return eq(a.x, b.x) && eq(a.y, b.y); }
  // Between the two ends, taken in either order.
  bool within(double a, double end1, double end2) const {
    return (le(end1, a) && le(a, end2)) || (le(end2, a) && le(a, end1));
  }
};

}  // namespace areasplit
