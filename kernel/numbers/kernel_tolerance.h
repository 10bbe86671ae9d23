#pragma once
// The kernel's own tolerance under the short name its sources compare with. One
// constant for all of them, so that sources compiled in one batch share it.

#include "kernel/kvmath.h"

namespace kv {

inline constexpr double eps = KV_TOLERANCE;

}  // namespace kv
