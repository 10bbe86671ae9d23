#pragma once
// What the non-uniform B-spline and NURBS builders share: the de Boor scheme
// over points, and the points of one knot span.

#include "kernel/curves/curve_support.h"

#include <cstdint>

namespace kv {

constexpr int32_t maxSplineDegree = 15;

// The point at u of one span from its degree + 1 control points and its
// window of 2 * degree knots (the span runs from window[degree - 1] to
// window[degree]). With one weight per point the rational scheme, else the
// plain one. False for u below -1e-7 or a degree outside 0..15.
bool deBoor(double u, int32_t degree, const pnt_3d* points, const double* weights,
            const double* window, pnt_3d& out);

// Appends the points at steps + 1 equal parameter steps from lo to hi, each
// with a statistics record holding its parameter, numbered on from seqnr.
// 0, also when steps is negative (no points); 5 when steps is 0 or a point
// cannot be evaluated; 80 when a record cannot be made.
template <class Evaluate>
int32_t appendSpanPoints(curve* c, int32_t dimension, double lo, double hi, int32_t steps,
                         int32_t& seqnr, Evaluate evaluate) {
  if (steps < 0) return 0;
  if (steps == 0) return 5;
  for (int64_t q = 0; q <= steps; ++q) {
    const double u = lo + (static_cast<double>(q) * (hi - lo)) / steps;
    pnt_3d point;
    if (!evaluate(u, point)) return 5;
    if (!appendCurvePoint(c, dimension, seqnr++, point, u)) return 80;
  }
  return 0;
}

// The first item the point builders use: `start` when start and its switch
// are both at least 1, else the head.
inline int32_t firstItem(int32_t start, int32_t startSwitch) {
  return start >= 1 && startSwitch >= 1 ? start : 0;
}

}  // namespace kv
