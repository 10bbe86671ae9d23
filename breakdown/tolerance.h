#pragma once
// The geometric comparisons of one call, under the tolerance of the options in
// force when the call began: a equals b when |a - b| <= (|b| + 1) * t. The
// same comparisons as the kernel's, made here because they run in every inner
// loop of the breakdown and a call into the kernel costs more than the test.

#include "kernel/kvrecord.h"

#include <cmath>

namespace areasplit {

struct Tolerance {
  double t;

  bool eq(double a, double b) const { return std::fabs(a - b) <= allowance(b); }
  bool le(double a, double b) const { return a <= b + allowance(b); }
  bool lt(double a, double b) const { return a < b - allowance(b); }
  bool gt(double a, double b) const { return a > b + allowance(b); }

  bool samePoint(const pnt_2d& a, const pnt_2d& b) const { return eq(a.x, b.x) && eq(a.y, b.y); }
  // Between the two ends, taken in either order.
  bool within(double a, double end1, double end2) const {
    return (le(end1, a) && le(a, end2)) || (le(end2, a) && le(a, end1));
  }

 private:
  double allowance(double b) const { return (std::fabs(b) + 1.0) * t; }
};

}  // namespace areasplit
