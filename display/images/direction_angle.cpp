// Directions of an image's vectors in the plane, degrees counter-clockwise
// from the x axis.

#include "display/images/direction_angle.h"

#include <cmath>

namespace kvview {

namespace {

constexpr double kDegrees = 57.2957795131;

bool near0(double value) { return std::fabs(value) <= 1e-7; }

}  // namespace

// The direction of a vector's x and y in degrees, 0 to 360.
double directionAngle(const pnt_3d& v) {
  if (near0(v.y)) return v.x >= -1e-7 ? 0.0 : 180.0;
  if (near0(v.x)) return v.y > 0 ? 90.0 : 270.0;
  const double t = std::atan(std::fabs(v.y / v.x)) * kDegrees;
  if (v.x > 0) return v.y > 0 ? t : 360.0 - t;
  return v.y > 0 ? 180.0 - t : 180.0 + t;
}

}  // namespace kvview
