// The viewing matrix of an eye on a sphere round the world origin, and the
// perspective projection through it.

#include "kernel/analytic/azimuth.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/numbers/turns.h"
#include "kernel/support/point_transforms.h"

#include <cmath>

namespace {

using kv::eps;

}  // namespace

extern "C" {

// The general matrix looks from the eye towards the origin with +z as up; its
// rows take the eye to the origin and the world origin to (0, 0, r). Looking
// straight down it has no defined up, so that view is a plain shift and flip.
int32_t kv_viewmatrix3d(const sphercoord* view, double matrix[16]) {
  pnt_3d eye;
  if (const int32_t rejected = kv_sphertorect(view, &eye)) return rejected;
  const double r = view->r, phi = view->phi;
  double theta = kv::raisedAboveZero(kv::azimuthWithinTurn(view->theta), KV_TWO_PI);

  if (kv_parmzero(theta, eps) && kv_parmzero(phi, eps)) {
    kv_translatematrix3d(-eye.x, -eye.y, -eye.z, matrix);
    kv_reflectmatrix3d(2, matrix);
    return 0;
  }
  // Looking straight up, the view turns so that +x stays to the right.
  if (kv_parmzero(theta, eps) && kv_parmeq(phi, KV_PI, eps)) theta = KV_THREE_HALF_PI;

  const double st = std::sin(theta), ct = std::cos(theta);
  const double sp = std::sin(phi), cp = std::cos(phi);
  const double rows[16] = {-st, -cp * ct, -sp * ct, 0,  //
                           ct,  -cp * st, -sp * st, 0,  //
                           0,   sp,       -cp,      0,  //
                           0,   0,        r,        1};
  kv_mat44mult(rows, matrix);
  return 0;
}

int32_t kv_perspective(const pnt_3d* p, const pnt_3d* eye, const double matrix[16], pnt_3d* out) {
  return vorn::perspectivePoint(*p, *eye, matrix, *out) ? 0 : 1;
}

}  // extern "C"
