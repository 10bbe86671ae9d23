#pragma once
// The kernel's relative comparisons under a tolerance t: a equals b when
// |a - b| <= (|b| + 1) * t, and the orderings move b by the same amount. The
// same tests as the kv_parm* exports, inline because they run in inner loops
// where a call into the kernel costs more than the test. The allowance always
// grows with b, the second argument.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"

#include <cmath>

namespace vorn {

struct Tolerance {
  double t;

  bool eq(double a, double b) const { return std::fabs(a - b) <= allowance(b); }
  bool le(double a, double b) const { return a <= b + allowance(b); }
  bool lt(double a, double b) const { return a < b - allowance(b); }
  bool gt(double a, double b) const { return a > b + allowance(b); }
  bool ge(double a, double b) const { return a >= b - allowance(b); }
  double allowance(double b) const { return (std::fabs(b) + 1.0) * t; }

  bool samePoint(const pnt_2d& a, const pnt_2d& b) const { return eq(a.x, b.x) && eq(a.y, b.y); }
  // Between the two ends, taken in either order.
  bool within(double a, double end1, double end2) const {
    return (le(end1, a) && le(a, end2)) || (le(end2, a) && le(a, end1));
  }

  // Bounds on every a that within(a, end1, end2) holds for, so that a loop
  // can pass over the ends with two comparisons; the whole line under a
  // tolerance that is no small positive number.
  struct Reach {
    double low, high;
    bool holds(double a) const { return low <= a && a <= high; }
  };
  Reach reachOf(double end1, double end2) const {
    // within needs a >= low - (|low| + 1) t / (1 - t) and a <= high + (|low| or
    // |high|, the larger, + 1) t; three times the tolerance covers both for t up
    // to a half, and their rounding.
    constexpr Reach kWholeLine{-HUGE_VAL, HUGE_VAL};
    if (!(t >= 0.0 && t <= 0.5)) return kWholeLine;
    const double low = std::fmin(end1, end2), high = std::fmax(end1, end2);
    const double widening = (std::fmax(std::fabs(low), std::fabs(high)) + 1.0) * 3.0 * t;
    const Reach reach{low - widening, high + widening};
    return reach.low <= reach.high ? reach : kWholeLine;
  }
};

// The kernel's own tolerance.
inline constexpr Tolerance kEngineTolerance{KV_TOLERANCE};

}  // namespace vorn
