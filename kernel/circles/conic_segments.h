#pragma once
// The segment counts of the conic point sets, which split a curve into equal
// halves or quarters.

#include <cstdint>
#include <limits>

namespace kv {

// The count raised to the multiple when below it and otherwise to the next
// multiple; counts beyond the largest multiple that a 32-bit count can hold,
// one point more included, are taken down to it.
inline int32_t segmentsInMultiples(int32_t segments, int32_t multiple) {
  const int32_t largest = (std::numeric_limits<int32_t>::max() - 1) / multiple * multiple;
  if (segments < multiple) return multiple;
  if (segments > largest) return largest;
  return (segments + multiple - 1) / multiple * multiple;
}

}  // namespace kv
