// Directions of an image's vectors in the plane, degrees counter-clockwise
// from the x axis.

#include "display/images/direction_angle.h"
#include "kernel/support/angles.h"

#include <cmath>

namespace kvview {

namespace {

bool near0(double value) { return std::fabs(value) <= KV_TOLERANCE; }

}  // namespace

// The direction of a vector's x and y in degrees, 0 to 360.
double directionAngle(const pnt_3d& v) {
  if (near0(v.y)) return v.x >= -KV_TOLERANCE ? 0.0 : 180.0;
  if (near0(v.x)) return v.y > 0 ? 90.0 : 270.0;
  const double t = std::atan(std::fabs(v.y / v.x)) * vorn::kDegreesPerRadian;
  if (v.x > 0) return v.y > 0 ? t : 360.0 - t;
  return v.y > 0 ? 180.0 - t : 180.0 + t;
}

}  // namespace kvview
