#pragma once
// Callers of the plane triangle solvers pass a right angle either as
// 1.5707963268 or as the solvers' own stored value 1.570797; both, and
// anything between, count as right.

#include "kernel/kvmath.h"

namespace kv {

// The right angle that the solvers store and take complements from.
inline constexpr double storedRightAngle = 1.570797;

inline bool isRightAngle(double angle) {
  return kv_between(angle, KV_HALF_PI, storedRightAngle) != 0;
}

// Below every angle that counts as right.
inline bool isAcute(double angle) { return kv_parmlt(angle, KV_HALF_PI, KV_TOLERANCE) != 0; }

}  // namespace kv
