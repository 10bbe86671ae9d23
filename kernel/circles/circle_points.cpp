// The point of a circle at a fraction of a turn.

#include "kernel/circles/arc_math.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

namespace {

using kv::eps;

}  // namespace

extern "C" {

// A turn and its tolerance and beyond are taken back a turn at a time.
void kv_circle_pnt2d(double cx, double cy, double radius, double t, pnt_2d* out) {
  const double fraction = kv::loweredToAtMost(t, 1.0 + (1.0 + 1.0) * eps, 1.0);
  if (kv_parmzero(radius, eps))
    *out = {cx, cy};
  else if (kv_parmzero(t, eps))
    *out = {cx + radius, cy};
  else
    kv_ellipse_pnt2d(cx, cy, radius, radius, fraction * KV_TWO_PI, out);
}

void kv_circle_pnt_3d(double cx, double cy, double cz, double radius, double t, pnt_3d* out) {
  *out = {0.0, 0.0, cz};
  if (kv_parmzero(t, eps)) {
    out->x = cx + radius;
    out->y = cy;
  } else {
    kv_ellipse_pnt_3d(cx, cy, cz, radius, radius, t * KV_TWO_PI, out);
  }
}

}  // extern "C"
