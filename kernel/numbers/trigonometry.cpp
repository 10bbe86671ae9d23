// Circular functions and their inverses. The inverses answer in degrees and
// snap to their boundary values within the kernel's tolerance.

#include "kernel/numbers/bad_parameter.h"
#include "kernel/numbers/circular_poles.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

// kv_arctan answers in [0, 360); the inverse sine wants the fourth quadrant
// as negative angles.
double fromFullTurn(double r) {
  if (kv_parmzero(360.0 - r, eps)) return 0.0;
  // Turns 330 into -30. Angles up to 270 pass unchanged, which kv_arccos relies on for its results
  // between 90 and 180.
  if (kv_parmgt(r, 270.0, eps)) {
    double negative = r - 360.0;
    return kv_parmzero(negative, eps) ? 0.0 : negative;
  }
  return r;
}

double signOf(double angle) { return angle < 0.0 ? -1.0 : 1.0; }

}  // namespace

extern "C" {

double kv_arctan(double x, double y) {
  // Both axes are settled before the division, so y / x never meets an x near zero and the signs
  // below are clear of the tolerance.
  if (kv_parmzero(x, eps)) {
    if (kv_parmzero(y, eps)) return 0.0;
    return y > eps ? 90.0 : 270.0;
  }
  if (kv_parmzero(y, eps)) return x > 0.0 ? 0.0 : 180.0;
  // The absolute quotient gives the angle to the x axis, from 0 to 90; the signs then pick the
  // quadrant. For (-1, 1) it is 45 and the result 180 - 45 = 135.
  double t = std::atan(std::fabs(y / x)) * KV_DEGREES_PER_RADIAN;
  if (y > eps) return x > eps ? t : 180.0 - t;
  return x > eps ? 360.0 - t : 180.0 + t;
}

// An argument beyond [-1, 1] gives the nearer boundary angle.
double kv_arcsin(double s) {
  if (kv_parmzero(s, eps)) return 0.0;
  if (s > eps && (kv_parmzero(1.0 - s, eps) || s > 1.0)) return 90.0;
  if (s < 0.0 && (kv_parmzero(s + 1.0, eps) || s < -1.0)) return -90.0;
  // The boundary returns above keep the root away from zero and from negative numbers. For s =
  // -0.5 the tangent is about -0.577, kv_arctan gives 330 and the result is -30.
  return fromFullTurn(kv_arctan(1.0, s / std::sqrt(1.0 - s * s)));
}

double kv_arccos(double c) {
  if (kv_parmzero(c, eps)) return 90.0;
  if (c > eps && (kv_parmzero(1.0 - c, eps) || c > 1.0)) return 0.0;
  if (c < 0.0 && (kv_parmzero(c + 1.0, eps) || c < -1.0)) return 180.0;
  // With y fixed at 1 the direction stays in the upper half, so the angle lies between 0 and 180:
  // c = -0.5 gives x of about -0.577 and 120 degrees.
  return fromFullTurn(kv_arctan(c / std::sqrt(1.0 - c * c), 1.0));
}

double kv_arccotangent(double x) { return (KV_HALF_PI - std::atan(x)) * KV_DEGREES_PER_RADIAN; }

// Negative arguments give angles from -180 to -90.
double kv_arccosecant(double x) {
  // The tests for 1 and -1 come first, since an argument a hair inside them would make 1 / x
  // exceed 1 and asin return NaN.
  if (kv_parmeq(x, 1.0, eps)) return 90.0;
  if (kv_parmeq(x, -1.0, eps)) return -90.0;
  if (kv_parmlt(x, 1.0, eps) && kv_parmgt(x, -1.0, eps)) return 0.0;
  if (x > 0.0) return std::asin(1.0 / x) * KV_DEGREES_PER_RADIAN;
  return (std::asin(1.0 / std::fabs(x)) - KV_PI) * KV_DEGREES_PER_RADIAN;
}

double kv_arcsecant(double x) {
  if (kv_parmeq(x, 1.0, eps)) return 0.0;
  if (kv_parmeq(x, -1.0, eps)) return -180.0;
  if (kv_parmlt(x, 1.0, eps) && kv_parmgt(x, -1.0, eps)) return kv::badParameter("kv_arcsecant");
  if (x > 0.0) return std::acos(1.0 / x) * KV_DEGREES_PER_RADIAN;
  return (std::acos(1.0 / std::fabs(x)) - KV_PI) * KV_DEGREES_PER_RADIAN;
}

double kv_secant(double angle) {
  if (kv::atCosinePole(angle)) return kv::badParameter("kv_secant");
  double a = kv::reducedMagnitude(angle);
  if (kv_parmzero(angle, eps)) return 1.0;
  return 1.0 / std::cos(a);
}

double kv_cosecant(double angle) {
  if (kv::atSinePole(angle)) return kv::badParameter("kv_cosecant");
  double a = kv::reducedMagnitude(angle);
  // The sine is taken of the magnitude, so the sign of the angle is put back here.
  return signOf(angle) / std::sin(a);
}

double kv_cotangent(double angle) {
  if (kv::atSinePole(angle)) return kv::badParameter("kv_cotangent");
  double a = kv::reducedMagnitude(angle);
  // Only the sine's zeros are poles. Near a quarter turn the small cosine makes the inner quotient
  // huge and the result about 0.
  return signOf(angle) / (std::sin(a) / std::cos(a));
}

double kv_haversine(double angle) { return (1.0 - std::cos(angle)) * 0.5; }

}  // extern "C"
