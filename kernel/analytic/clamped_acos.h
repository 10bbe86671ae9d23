#pragma once
// Cosines computed from coordinates can stray past 1 by a rounding step; the
// inverse cosine of such a value is a NaN, not the angle 0 or pi it stands for.

#include <algorithm>
#include <cmath>

namespace kv {

inline double clampedAcos(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

}  // namespace kv
