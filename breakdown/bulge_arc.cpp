#include "breakdown/bulge_arc.h"

#include "kernel/kvanalytic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace areasplit {
namespace {

// The circle constants of the outline measures, kept as they have always
// been: the doubles of 2 pi and pi with their low 32 bits cleared.
constexpr double kTwoPi = 6.283184051513672;
constexpr double kPi = 3.141592025756836;

// The direction angle's own tolerance, finer than the options'.
constexpr double kDirectionTolerance = 1e-6;

double includedAngle(double bulge) { return 4.0 * std::atan(std::fabs(bulge)); }

double degreesFromRadians(double radians) { return radians * 360.0 / kTwoPi; }

double radiansFromDegrees(double degrees) { return degrees * kTwoPi / 360.0; }

// How far directionAngle's answer may lie off the direction from p to q, in
// radians: the snap onto an axis, or the slight difference of the circle
// constants above from pi in the arctangent's conversion to degrees. Nothing
// near the edge of a snap, where the answer may lie in another quadrant or on
// its edge, nor where 360 less the angle may round to 360.
std::optional<double> directionSlip(const pnt_2d& p, const pnt_2d& q, const vorn::Tolerance& tol) {
  constexpr double kConversionSlip = 1e-6;  // against 3.2e-7 at most
  const vorn::Tolerance fine{kDirectionTolerance};
  const double sizeX = std::fabs(q.x - p.x), sizeY = std::fabs(q.y - p.y);
  // Clear of the snaps, the arctangent's angle in the quadrant of the signs;
  // a millionth more than the snaps' allowances covers their rounding.
  const double clearX = (std::max(std::fabs(p.x), std::fabs(q.x)) + 1.0) * kDirectionTolerance,
               clearY = (std::max(std::fabs(p.y), std::fabs(q.y)) + 1.0) * kDirectionTolerance;
  if (sizeX > 1.000001 * clearX && sizeY > 1.000001 * clearY)
    return !tol.eq(sizeX, 0.0) && std::min(sizeX, sizeY) >= 1e-9 * std::max(sizeX, sizeY)
               ? std::optional<double>(kConversionSlip)
               : std::nullopt;
  const bool sameX = fine.eq(p.x, q.x), sameY = fine.eq(p.y, q.y);
  if (sameX == sameY) return std::nullopt;
  return (sameX ? sizeX / sizeY : sizeY / sizeX) + kConversionSlip;
}

// The step of unit length that the kernel's kv_pntangledist takes in the
// direction, in degrees, made here with the same arithmetic in the same
// order, so that every point stays the kernel's bit for bit. The angle is
// brought into one turn and measured from its quadrant's axis; the kernel's
// circle constants are its own decimal ones. The kernel multiplies the
// distance into the sine and cosine, some of them negated; multiplying it
// into the negated values gives the same products, bit for bit.
pnt_2d kernelStep(double degrees) {
  constexpr vorn::Tolerance kernel = vorn::kEngineTolerance;
  double a = degrees * KV_RADIANS_PER_DEGREE;
  if (a < -kernel.t) {
    a = std::fmod(a, KV_TWO_PI);
    if (a < -kernel.t) a += KV_TWO_PI;
  }
  if (kernel.ge(a, KV_TWO_PI)) {
    a = std::fmod(a, KV_TWO_PI);
    if (kernel.ge(a, KV_TWO_PI)) a -= KV_TWO_PI;
  }
  if (kernel.gt(a, KV_THREE_HALF_PI)) {
    a -= KV_THREE_HALF_PI;
    return {std::sin(a), -std::cos(a)};
  }
  if (kernel.gt(a, KV_PI)) {
    a -= KV_PI;
    return {-std::cos(a), -std::sin(a)};
  }
  if (kernel.gt(a, KV_HALF_PI)) {
    a -= KV_HALF_PI;
    return {-std::sin(a), std::cos(a)};
  }
  return {std::cos(a), std::sin(a)};
}

// The chords of floor plans mostly run along the axes, and their centres lie
// a quarter turn off them: the steps of those directions are taken once.
constexpr int kFirstAxisDegrees = -90, kLastAxisDegrees = 360;

pnt_2d stepToward(double degrees) {
  static const auto axisSteps = [] {
    std::array<pnt_2d, (kLastAxisDegrees - kFirstAxisDegrees) / 90 + 1> steps{};
    for (std::size_t i = 0; i < steps.size(); ++i)
      steps[i] = kernelStep(kFirstAxisDegrees + 90.0 * static_cast<double>(i));
    return steps;
  }();
  if (degrees >= kFirstAxisDegrees && degrees <= kLastAxisDegrees) {
    const int whole = static_cast<int>(degrees);
    if (whole == degrees && whole % 90 == 0) return axisSteps[(whole - kFirstAxisDegrees) / 90];
  }
  return kernelStep(degrees);
}

}  // namespace

// The kernel's kv_pntangledist in degrees, bit for bit: each bulged side's
// centre needs one, and the kernel's call, with its tolerance tests out of
// line, costs about twice its sine and cosine.
pnt_2d polarPoint(const pnt_2d& base, double distance, double degrees) {
  constexpr vorn::Tolerance kernel = vorn::kEngineTolerance;
  const pnt_2d step = stepToward(degrees);
  const auto snapped = [&](double value) { return std::fabs(value) <= kernel.t ? 0.0 : value; };
  return {snapped(base.x + distance * step.x), snapped(base.y + distance * step.y)};
}

double directionAngle(const pnt_2d& p, const pnt_2d& q, const vorn::Tolerance& tol) {
  const vorn::Tolerance fine{kDirectionTolerance};
  const bool sameX = fine.eq(p.x, q.x), sameY = fine.eq(p.y, q.y);
  if (sameX && sameY) return 0.0;
  if (sameX) return fine.lt(p.y, q.y) ? 90.0 : 270.0;
  if (sameY) return fine.lt(p.x, q.x) ? 0.0 : 180.0;

  const double dx = std::fabs(q.x - p.x);
  const double a = tol.eq(dx, 0.0) ? 0.0 : degreesFromRadians(std::atan(std::fabs(q.y - p.y) / dx));
  const bool right = fine.gt(q.x, p.x), left = fine.lt(q.x, p.x);
  const bool up = fine.gt(q.y, p.y), down = fine.lt(q.y, p.y);
  if (right && up) return a;
  if (left && up) return 180.0 - a;
  if (left && down) return 180.0 + a;
  return 360.0 - a;
}

BulgeAngle bulgeAngle(double bulge) {
  const double theta = includedAngle(bulge);
  return {theta, std::sin(theta / 2.0) / std::cos(theta / 2.0)};
}

BulgeCircle circleOfBulge(const pnt_2d& a, const pnt_2d& b, double bulge,
                          const vorn::Tolerance& tol) {
  return circleOfBulge(a, b, bulge, bulgeAngle(bulge), tol);
}

BulgeCircle circleOfBulge(const pnt_2d& a, const pnt_2d& b, double bulge, const BulgeAngle& angle,
                          const vorn::Tolerance& tol) {
  const double theta = angle.included;
  const double chord = distance(a, b);
  const double toCentre = (chord / 2.0) / angle.halfTangent;
  pnt_2d middle;
  kv_midpoint(&a, &b, &middle);
  // The centre lies left of the chord for a counter-clockwise arc under a half
  // circle. Over a half circle the distance to it comes out negative, which
  // the second turn of the offset undoes.
  double offset = bulge > 0.0 ? 90.0 : -90.0;
  if (std::fabs(bulge) > 1.0) offset = -offset;
  if (theta > 3.14159) offset = -offset;
  const pnt_2d centre = polarPoint(middle, toCentre, directionAngle(a, b, tol) + offset);
  return {centre, distance(a, centre), theta, chord};
}

arc_2d arcOfBulge(const pnt_2d& a, const pnt_2d& b, double bulge, const vorn::Tolerance& tol) {
  if (tol.eq(bulge, 0.0)) return arc_2d{};
  return arcOfBulge(circleOfBulge(a, b, bulge, tol), a, b, bulge, tol);
}

arc_2d arcOfBulge(const BulgeCircle& circle, const pnt_2d& a, const pnt_2d& b, double bulge,
                  const vorn::Tolerance& tol) {
  const pnt_2d& centre = circle.centre;
  const double alpha = directionAngle(centre, a, tol);
  const double beta = directionAngle(centre, b, tol);
  const double sweep = tol.le(alpha, beta) ? beta - alpha : beta + 360.0 - alpha;
  const bool halfCircle = tol.eq(std::fabs(bulge), 1.0);
  const bool fromA = halfCircle
                         ? bulge >= 0.0
                         : tol.eq(std::tan(radiansFromDegrees(sweep / 4.0)), std::fabs(bulge));
  return fromA ? arc_2d{centre.x, centre.y, circle.radius, 1, alpha, beta}
               : arc_2d{centre.x, centre.y, circle.radius, 1, beta, alpha};
}

// The arc runs from a for a positive bulge when the tangent test of arcOfBulge
// holds, and from b for a negative one when it fails. The sweep it tests is
// the counter-clockwise turn from a to b about the centre that was made, not
// the bulge's included angle, off by the slips of the end angles; it is
// worked out here from the ends' directions without trigonometry. The sweep
// is also to be clear of 0 and 360 by more than the tolerance that orders the
// end angles and the kernel's whole-circle test.
std::optional<ArcEnds> arcEnds(const BulgeCircle& circle, const pnt_2d& a, const pnt_2d& b,
                               double bulge, const vorn::Tolerance& tol) {
  constexpr double kMostSlip = 1e-4;
  if (!(tol.t >= 0.0 && tol.t <= 1e-3) || !(circle.radius > 0.0) ||
      !std::isfinite(circle.centre.x + circle.centre.y + circle.radius))
    return std::nullopt;
  const std::optional<double> fromA = directionSlip(circle.centre, a, tol);
  const std::optional<double> fromB = directionSlip(circle.centre, b, tol);
  if (!fromA || !fromB || !(*fromA <= kMostSlip && *fromB <= kMostSlip)) return std::nullopt;
  const double slip = std::max(*fromA, *fromB);

  // The tangent of a quarter of the sweep, through the tangent of its half by
  // whichever half-angle formula is steadier.
  const double ux = a.x - circle.centre.x, uy = a.y - circle.centre.y;
  const double vx = b.x - circle.centre.x, vy = b.y - circle.centre.y;
  const double lengths = std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
  const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
  const double halfTan = dot > -0.5 * lengths ? cross / (lengths + dot) : (lengths - dot) / cross;
  const double secant = std::sqrt(1.0 + halfTan * halfTan);
  const double quarterTan = halfTan >= 0.0 ? halfTan / (secant + 1.0) : (secant + 1.0) / -halfTan;
  if (!(quarterTan > 0.0) || !std::isfinite(quarterTan)) return std::nullopt;

  // The sweep and the rest of the circle are both at least
  // 180 min(t, 1 / t) degrees for the tangent t of a quarter of the sweep.
  constexpr double kDegreesPerRadian = 360.0 / kTwoPi;
  const double leastTurn = quarterTan <= 1.0 ? 180.0 * quarterTan : 180.0 / quarterTan;
  if (!(leastTurn > 361.0 * tol.t + 0.05 + 4.0 * kDegreesPerRadian * slip)) return std::nullopt;
  const double size = std::fabs(bulge);
  if (!tol.eq(size, 1.0)) {
    // Off by at most the derivative times the quarter of the end slips and
    // of the constants' conversions, and the rounding above.
    const double quarterSlip = (*fromA + *fromB) / 4.0 + 4e-7;
    const double off = 1.1 * (1.0 + quarterTan * quarterTan) * quarterSlip + 1e-9 * quarterTan;
    const double apart = std::fabs(quarterTan - size), allowance = (size + 1.0) * tol.t;
    const bool tangentHolds = bulge > 0.0 ? apart + off <= allowance : apart - off > allowance;
    if (!tangentHolds) return std::nullopt;
  }
  return ArcEnds{slip, leastTurn};
}

double circularSegmentArea(const pnt_2d& a, const pnt_2d& b, double bulge, int32_t orientation,
                           const vorn::Tolerance& tol) {
  // A bulge of 0 under the tolerance has no arc: its radius is 0.
  const BulgeCircle circle =
      tol.eq(bulge, 0.0) ? BulgeCircle{{0.0, 0.0}, 0.0, includedAngle(bulge), distance(a, b)}
                         : circleOfBulge(a, b, bulge, tol);
  return circularSegmentArea(circle, bulge, orientation);
}

double circularSegmentArea(const BulgeCircle& circle, double bulge, int32_t orientation) {
  const double radius = circle.radius;
  const double theta = circle.included;
  const double halfChord = circle.chord / 2.0;
  const double triangle = halfChord * std::sqrt(std::fabs(radius * radius - halfChord * halfChord));
  const double sector = radius * radius * (theta / kTwoPi) * kPi;
  const double size = std::fabs(bulge);
  const double area = size < 1.0 ? sector - triangle : size > 1.0 ? sector + triangle : sector;
  const bool bulgesInward = (orientation == 1 && bulge > 0.0) || (orientation == -1 && bulge < 0.0);
  return bulgesInward ? -area : area;
}

}  // namespace areasplit
