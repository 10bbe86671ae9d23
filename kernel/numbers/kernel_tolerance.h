#pragma once
// The kernel's own tolerance under the short name its sources compare with. One
// constant for all of them, so that sources compiled in one batch share it.

#include "kernel/kvmath.h"

#include <cmath>

namespace kv {

inline constexpr double eps = KV_TOLERANCE;

// kv_parmzero's test, inline: inner loops make it, the overlay's sweep for
// every pair of edges it visits.
inline bool nearZero(double value, double tolerance = eps) { return std::fabs(value) <= tolerance; }

}  // namespace kv
