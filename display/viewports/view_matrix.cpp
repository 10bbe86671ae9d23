// The view matrix from the spherical angles of the viewing direction.

#include "display/viewports/view_matrix.h"

#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"

#include <cmath>

namespace kvview {
namespace {

constexpr double kTwoPi = 2.0 * vorn::kPi;

bool nearZero(double value) { return std::fabs(value) <= KV_TOLERANCE; }

}  // namespace

// Builds the matrix from the direction's polar angle phi and its angle theta in the xy plane, then
// applies the twist. The matrix is written in full, so its earlier contents do not matter.
void viewMatrix(const pnt_3d& direction, double distance, double twist_degrees, double matrix[16]) {
  sphercoord angles;
  kv_recttospher(&direction, &angles);
  double theta = angles.theta;
  const double phi = angles.phi;
  while (theta - kTwoPi > (kTwoPi + 1.0) * KV_TOLERANCE) theta -= kTwoPi;
  while (theta < -KV_TOLERANCE) theta += kTwoPi;
  kv_getidmatrix3d(matrix);
  // Straight down needs its own case: with both angles 0 the general rows would send world y to
  // view x, a quarter turn from the plan view.
  if (nearZero(theta) && nearZero(phi)) {
    // Looking down: x and y stay, z is measured from the eye downwards.
    matrix[10] = -1.0;
    matrix[14] = distance;
  } else {
    // Straight up, theta has no meaning of its own; 1.5 pi makes st -1 and ct 0, so x keeps its
    // direction and y is reversed.
    if (nearZero(theta) && std::fabs(phi - vorn::kPi) <= 4.1415926536e-7) theta = 1.5 * vorn::kPi;
    const double st = std::sin(theta), ct = std::cos(theta);
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double rows[16] = {-st, -cp * ct, -sp * ct, 0.0, ct,  -cp * st, -sp * st, 0.0,
                             0.0, sp,       -cp,      0.0, 0.0, 0.0,      distance, 1.0};
    kv_movematrix3d(rows, matrix);
  }
  if (std::fabs(twist_degrees * vorn::kRadiansPerDegree) > KV_TOLERANCE) {
    // The axis passes through the origin because points reach the matrix already relative to the
    // eye.
    const line_3d axis{{0.0, 0.0, 0.0}, direction};
    double rotation[16], turned[16];
    kv_getidmatrix3d(rotation);
    kv_rotationmatrix3d(3, twist_degrees, &axis, rotation);
    kv_mat_mult(rotation, matrix, turned);
    kv_movematrix3d(turned, matrix);
  }
}

}  // namespace kvview
