// The arc's turn, units and points, shared by the arc, circle and
// intersection functions.

#include "kernel/circles/arc_math.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace kv {

// Counts the periods at once rather than one by one, so that a huge value
// does not keep the loop turning.
double loweredToAtMost(double value, double bound, double period) {
  // Written as a negation so that a NaN, which fails every comparison, is returned unchanged here.
  if (!(value > bound)) return value;
  // With value 25, bound 10 and period 4 the quotient 3.75 rounds up to 4 periods, giving 9.
  value -= std::ceil((value - bound) / period) * period;
  // Rounding in the division can leave the result just above the bound, so one more period may
  // come off.
  return value > bound ? value - period : value;
}

// Negative angles pass through unchanged, and a full turn stays 2 pi rather than becoming 0.
double intoArcTurn(double radians) {
  return loweredToAtMost(radians, KV_TWO_PI + (KV_TWO_PI + 1.0) * eps, KV_TWO_PI);
}

void arcAnglesInRadians(const arc_2d& arc, double& start, double& end) {
  switch (arc.angle_unit) {
    case 1:
      start = arc.start_angle * KV_RADIANS_PER_DEGREE;
      end = arc.end_angle * KV_RADIANS_PER_DEGREE;
      return;
    case 2:
      start = kv_angleparmtan(1, arc.start_angle);
      end = kv_angleparmtan(1, arc.end_angle);
      return;
    default: start = arc.start_angle; end = arc.end_angle;
  }
}

void arcAnglesInDegrees(const arc_2d& arc, double& start, double& end) {
  switch (arc.angle_unit) {
    case 0:
      start = kv_degrees(arc.start_angle);
      end = kv_degrees(arc.end_angle);
      return;
    case 2:
      start = kv_angleparmtan(0, arc.start_angle);
      end = kv_angleparmtan(0, arc.end_angle);
      return;
    default: start = arc.start_angle; end = arc.end_angle;
  }
}

// The axis tests match only angles within one turn, so callers reduce larger ones with intoArcTurn
// first.
pnt_2d arcPointAtAngle(double cx, double cy, double radius, double radians) {
  if (kv_parmeq(radians, KV_TWO_PI, eps) || kv_parmzero(radians, eps)) return {cx + radius, cy};
  if (kv_parmeq(radians, KV_HALF_PI, eps)) return {cx, cy + radius};
  if (kv_parmeq(radians, KV_PI, eps)) return {cx - radius, cy};
  if (kv_parmeq(radians, KV_THREE_HALF_PI, eps)) return {cx, cy - radius};
  const pnt_2d origin{0.0, 0.0};
  pnt_2d offset;
  kv_pntangledist(1, &origin, radius, radians, &offset);
  return {cx + offset.x, cy + offset.y};
}

bool directionOnSweep(double direction, double start, double end) {
  const bool fromStart = kv_parmge(direction, start, eps);
  const bool toEnd = kv_parmle(direction, end, eps);
  // When start exceeds end the sweep crosses the zero direction and one bound is enough: from 350
  // to 10 degrees, 355 passes the first test, 5 the second and 180 neither.
  return kv_parmle(start, end, eps) ? fromStart && toEnd : fromStart || toEnd;
}

bool circleThroughPoints(const pnt_2d& p1, const pnt_2d& p2, const pnt_2d& p3, pnt_2d& centre,
                         double& radius) {
  const double ax = p2.x - p1.x, ay = p2.y - p1.y;
  const double bx = p3.x - p1.x, by = p3.y - p1.y;
  const double cross = ax * by - ay * bx;
  // The cross product is twice the triangle's area, so tiny triangles count as collinear too:
  // perpendicular legs of 1e-4 give 1e-8. Centre and radius are then left unwritten.
  if (kv_parmzero(cross, eps)) return false;
  const double k = kv_inverse(2.0 * cross);
  const double sa = kv_sumsqrdparms(ax, ay), sb = kv_sumsqrdparms(bx, by);
  // The centre relative to p1, equally far from all three points. For (0, 0), (2, 0) and (0, 2),
  // cross is 4 and k is 1/8, giving (1, 1).
  const double ux = (sa * by - sb * ay) * k, uy = (sb * ax - sa * bx) * k;
  centre = {p1.x + ux, p1.y + uy};
  radius = std::sqrt(ux * ux + uy * uy);
  return true;
}

}  // namespace kv
