/*
 * Folds an angle's magnitude into one turn and compares it with the multiples of pi/2 there, so an
 * angle and its negative test alike.
 */
#include "kernel/numbers/circular_poles.h"

#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

}  // namespace

namespace kv {

double reducedMagnitude(double angle) {
  double a = std::fabs(angle);
  if (kv_parmgt(a, KV_TWO_PI, eps)) {
    a = std::fmod(a, KV_TWO_PI);
    // A remainder next to 0 becomes a full turn, so 4 pi gives 2 pi, not 0.
    if (!kv_parmgt(a + KV_TWO_PI, KV_TWO_PI, eps)) a += KV_TWO_PI;
  }
  return a;
}

bool atSinePole(double angle) {
  const double a = reducedMagnitude(angle);
  return kv_parmeq(a, KV_PI, eps) || kv_parmeq(a, KV_TWO_PI, eps) || kv_parmzero(a, eps);
}

bool atCosinePole(double angle) {
  const double a = reducedMagnitude(angle);
  return kv_parmeq(a, KV_HALF_PI, eps) || kv_parmeq(a, KV_THREE_HALF_PI, eps);
}

}  // namespace kv
