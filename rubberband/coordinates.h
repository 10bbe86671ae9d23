#pragma once
// Window coordinates: 32-bit integers that wrap at the ends of their range, as the
// offsets between them do, and doubles rounded into them.

#include <cmath>
#include <cstdint>
#include <limits>

namespace vndraw {

inline int32_t wrappingSum(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t wrappingDifference(int32_t a, int32_t b) {
  return int32_t(uint32_t(a) - uint32_t(b));
}

// To the nearest integer, halves to even; beyond the range, its nearest end.
inline int32_t roundToInt(double value) {
  constexpr double lowest = std::numeric_limits<int32_t>::min();
  constexpr double highest = std::numeric_limits<int32_t>::max();
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  if (!(rounded >= lowest)) return std::numeric_limits<int32_t>::min();
  if (rounded > highest) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

}  // namespace vndraw
