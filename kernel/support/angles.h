#pragma once
// The circle's constants with the kernel's ten decimals, typed for C++ code.
// Results that callers compare or store depend on these exact values.

#include "kernel/kvmath.h"

namespace vorn {

inline constexpr double kPi = KV_PI;
inline constexpr double kHalfPi = KV_HALF_PI;
inline constexpr double kThreeHalfPi = KV_THREE_HALF_PI;
inline constexpr double kTwoPi = KV_TWO_PI;
inline constexpr double kRadiansPerDegree = KV_RADIANS_PER_DEGREE;
inline constexpr double kDegreesPerRadian = KV_DEGREES_PER_RADIAN;

}  // namespace vorn
