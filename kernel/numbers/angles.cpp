// Directions as pseudo-angles, degrees and radians, and the small measures
// built on them: sweeps, changes of origin, diamond angles and slopes.

#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/numbers/turns.h"

#include <cmath>

namespace {

using kv::eps;

double tanHalfAngle(double tangent) { return kv_tanhalfangle(&tangent); }

// The pseudo-angle of a vector that is not zero, from its quadrant by the
// sign rule; the axes belong to the quadrant they begin.
double pseudoAngle(double dx, double dy) {
  const pnt_2d vector{dx, dy};
  switch (kv_quadrant_pnt(&vector)) {
    case 1: return kv_parmlezero(dx, eps) ? 1.0 : tanHalfAngle(dy / dx);
    case 2: return kv_parmlezero(dy, eps) ? 2.0 : 1.0 + tanHalfAngle(-dx / dy);
    case 3: return 2.0 + tanHalfAngle(dy / dx);
    default: return 3.0 + tanHalfAngle(-dx / dy);
  }
}

}  // namespace

extern "C" {

double kv_arcangle(int32_t unit, const pnt_2d* from, const pnt_2d* to) {
  if (!from || !to) return 0.0;
  double dx = to->x - from->x;
  double dy = to->y - from->y;
  if (kv_parmzero(dx, eps) && kv_parmzero(dy, eps)) return 0.0;
  switch (unit) {
    case 0: return pseudoAngle(dx, dy);
    case 1: return kv_angleparmtan(0, pseudoAngle(dx, dy));
    case 2: return kv_angleparmtan(1, pseudoAngle(dx, dy));
    default: return 0.0;
  }
}

// The value of (sqrt(t*t + 1) - 1) / t, written so that it neither cancels
// for a small t nor overflows for a huge one.
double kv_tanhalfangle(const double* tangent) {
  if (!tangent || kv_parmzero(*tangent, eps)) return 0.0;
  return *tangent / (std::hypot(*tangent, 1.0) + 1.0);
}

double kv_parmtanhangle(int32_t unit, double angle) {
  if (unit != 0 && unit != 1) return 0.0;
  double a = kv::intoOneTurn(angle, unit == 0 ? 360.0 : KV_TWO_PI);
  if (kv_parmzero(a, eps)) return 0.0;
  if (unit == 0) a *= KV_RADIANS_PER_DEGREE;
  int32_t quadrant = kv_quadrant_rad(a);
  double t = a - (quadrant - 1) * KV_HALF_PI;
  return (quadrant - 1) + (1.0 - std::cos(t)) / std::sin(t);
}

double kv_angleparmtan(int32_t unit, double pseudo_angle) {
  if ((unit != 0 && unit != 1) || kv_parmlezero(pseudo_angle, eps)) return 0.0;
  const bool degrees = unit == 0;
  const double axes[] = {KV_HALF_PI, KV_PI, KV_THREE_HALF_PI};
  for (int k = 1; k <= 3; ++k)
    if (kv_parmeq(pseudo_angle, k, eps)) return degrees ? 90.0 * k : axes[k - 1];
  double quarters = 0.0;
  double fraction = std::modf(kv::loweredBelowTurn(pseudo_angle, 4.0), &quarters);
  if (degrees) return 2.0 * std::atan(fraction) * KV_DEGREES_PER_RADIAN + 90.0 * quarters;
  return 2.0 * std::atan(fraction) + quarters * KV_HALF_PI;
}

// Angles equal within the tolerance sweep about 0, never a full turn.
double kv_angle_diff(double start, double end) {
  return kv_parmle(start, end, eps) ? end - start : end + (360.0 - start);
}

void kv_chgangleorigin(int32_t from_origin, int32_t to_origin, double angle, double* out_angle) {
  auto known = [](int32_t origin) { return origin >= 0 && origin <= 3; };
  if (!out_angle || !known(from_origin)) return;
  if (!known(to_origin)) {
    *out_angle = 0.0;
  } else if (from_origin == to_origin) {
    *out_angle = angle;
  } else {
    double shifted = std::fmod(angle + 90.0 * (from_origin - to_origin), 360.0);
    if (shifted < 0.0) shifted += 360.0;
    *out_angle = kv_parmeq(shifted, 360.0, eps) ? 0.0 : shifted;
  }
}

// Equal to the true angle on the axes and the diagonals, and growing
// counter-clockwise in between.
void kv_pseudo_angdist(const pnt_2d* first, const pnt_2d* second, double* out_angle,
                       double* out_squared_distance) {
  if (!first || !second) return;
  double dx = second->x - first->x;
  double dy = second->y - first->y;
  double r =
      kv_parmzero(dx, eps) && kv_parmzero(dy, eps) ? 0.0 : dy / (std::fabs(dx) + std::fabs(dy));
  if (kv_parmltzero(dx, eps))
    r = 2.0 - r;
  else if (kv_parmltzero(dy, eps))
    r += 4.0;
  if (out_angle) *out_angle = 90.0 * r;
  if (out_squared_distance) *out_squared_distance = kv_sumsqrdparms(dx, dy);
}

int32_t kv_slope(const line_2d* segment, double* out_slope) {
  if (!segment) return 7;
  double dx = segment->end.x - segment->start.x;
  double dy = segment->end.y - segment->start.y;
  if (kv_parmnotzero(dx, eps)) {
    if (out_slope) *out_slope = kv_parmzero(dy, eps) ? 0.0 : dy / dx;
    return 0;
  }
  if (out_slope) *out_slope = 1.7e+200;
  return kv_parmnotzero(dy, eps) ? 8 : 7;
}

}  // extern "C"
