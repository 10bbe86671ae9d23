#include "breakdown/bulge_arc.h"

#include "kernel/kvanalytic.h"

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

}  // namespace

pnt_2d polarPoint(const pnt_2d& base, double distance, double degrees) {
  constexpr int32_t kDegrees = 0;  // kv_pntangledist's unit
  pnt_2d point;
  kv_pntangledist(kDegrees, &base, distance, degrees, &point);
  return point;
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

arc_2d arcOfBulge(const pnt_2d& a, const pnt_2d& b, double bulge, const vorn::Tolerance& tol) {
  if (tol.eq(bulge, 0.0)) return arc_2d{};

  const double theta = includedAngle(bulge);
  const double chord = kv_distance(&a, &b);
  const double toCentre = (chord / 2.0) / (std::sin(theta / 2.0) / std::cos(theta / 2.0));
  pnt_2d middle;
  kv_midpoint(&a, &b, &middle);
  // The centre lies left of the chord for a counter-clockwise arc under a half
  // circle. Over a half circle the distance to it comes out negative, which
  // the second turn of the offset undoes.
  double offset = bulge > 0.0 ? 90.0 : -90.0;
  if (std::fabs(bulge) > 1.0) offset = -offset;
  if (theta > 3.14159) offset = -offset;
  const pnt_2d centre = polarPoint(middle, toCentre, directionAngle(a, b, tol) + offset);

  const double alpha = directionAngle(centre, a, tol);
  const double beta = directionAngle(centre, b, tol);
  const double sweep = tol.le(alpha, beta) ? beta - alpha : beta + 360.0 - alpha;
  const bool halfCircle = tol.eq(std::fabs(bulge), 1.0);
  const bool fromA = halfCircle
                         ? bulge >= 0.0
                         : tol.eq(std::tan(radiansFromDegrees(sweep / 4.0)), std::fabs(bulge));
  const double radius = kv_distance(&a, &centre);
  return fromA ? arc_2d{centre.x, centre.y, radius, 1, alpha, beta}
               : arc_2d{centre.x, centre.y, radius, 1, beta, alpha};
}

double circularSegmentArea(const pnt_2d& a, const pnt_2d& b, double bulge, int32_t orientation,
                           const vorn::Tolerance& tol) {
  return circularSegmentArea(arcOfBulge(a, b, bulge, tol).radius, a, b, bulge, orientation);
}

double circularSegmentArea(double radius, const pnt_2d& a, const pnt_2d& b, double bulge,
                           int32_t orientation) {
  const double theta = includedAngle(bulge);
  const double halfChord = kv_distance(&a, &b) / 2.0;
  const double triangle = halfChord * std::sqrt(std::fabs(radius * radius - halfChord * halfChord));
  const double sector = radius * radius * (theta / kTwoPi) * kPi;
  const double size = std::fabs(bulge);
  const double area = size < 1.0 ? sector - triangle : size > 1.0 ? sector + triangle : sector;
  const bool bulgesInward = (orientation == 1 && bulge > 0.0) || (orientation == -1 && bulge < 0.0);
  return bulgesInward ? -area : area;
}

}  // namespace areasplit
