#pragma once
// The geometry of a bulged side: its direction angles, its arc and the area
// of the circular segment between the arc and its chord.

#include "kernel/support/tolerance.h"
#include "kernel/kvrecord.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace areasplit {

// The kernel's kv_distance, the same arithmetic made inline: each bulged side
// takes several.
inline double distance(const pnt_2d& a, const pnt_2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The point at the distance from base in the direction, in degrees.
pnt_2d polarPoint(const pnt_2d& base, double distance, double degrees);

// A bulge that is 0 within the tolerance has no arc to measure from: the side
// is straight, its bulge exactly 0.
inline double sideBulge(double bulge, const vorn::Tolerance& tol) {
  return tol.eq(bulge, 0.0) ? 0.0 : bulge;
}

// The direction from p to q in degrees, 0 to under 360; 0 for equal points.
double directionAngle(const pnt_2d& p, const pnt_2d& q, const vorn::Tolerance& tol);

// The circle that arcOfBulge puts the arc of the side from a to b on, the
// included angle of the arc, in radians, from the bulge, and the length of
// the chord from a to b.
struct BulgeCircle {
  pnt_2d centre{0.0, 0.0};
  double radius = 0.0;
  double included = 0.0;
  double chord = 0.0;
};
BulgeCircle circleOfBulge(const pnt_2d& a, const pnt_2d& b, double bulge,
                          const vorn::Tolerance& tol);

// The included angle of the arc of a bulge, in radians, and the tangent of its
// half, which set how far the centre lies off the chord; both depend on the
// size of the bulge alone.
struct BulgeAngle {
  double included = 0.0;
  double halfTangent = 0.0;
};
BulgeAngle bulgeAngle(double bulge);
// circleOfBulge with the angle of the bulge already taken.
BulgeCircle circleOfBulge(const pnt_2d& a, const pnt_2d& b, double bulge, const BulgeAngle& angle,
                          const vorn::Tolerance& tol);

// Where the arc that arcOfBulge makes on the circle surely runs
// counter-clockwise from a to b for a positive bulge and from b to a for a
// negative one, and is no whole circle: how far its end angles may lie off the
// directions of a and b from the centre, in radians, and the least of its
// sweep and the rest of the circle, in degrees, before those slips. Nothing
// where that is not sure.
struct ArcEnds {
  double slip;
  double leastTurn;
};
std::optional<ArcEnds> arcEnds(const BulgeCircle& circle, const pnt_2d& a, const pnt_2d& b,
                               double bulge, const vorn::Tolerance& tol);

// The arc of the side from a to b with the bulge, in degrees and running
// counter-clockwise from its start to its end angle; all zero for a bulge of 0.
arc_2d arcOfBulge(const pnt_2d& a, const pnt_2d& b, double bulge, const vorn::Tolerance& tol);
// The same on the side's circle, already made by circleOfBulge.
arc_2d arcOfBulge(const BulgeCircle& circle, const pnt_2d& a, const pnt_2d& b, double bulge,
                  const vorn::Tolerance& tol);

// The area between the arc of the side from a to b and its chord, negative
// when the arc bulges into a polygon of that orientation.
double circularSegmentArea(const pnt_2d& a, const pnt_2d& b, double bulge, int32_t orientation,
                           const vorn::Tolerance& tol);
// The same on the side's circle, already made by circleOfBulge.
double circularSegmentArea(const BulgeCircle& circle, double bulge, int32_t orientation);

}  // namespace areasplit
