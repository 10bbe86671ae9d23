#pragma once
// Device coordinates are kept within 27 bits, as GDI keeps them, so that no sum or
// difference of two coordinates overflows on the way to the pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gdi {

constexpr std::int64_t kCoordinateLimit = std::int64_t(1) << 27;

constexpr int toCoordinate(std::int64_t value) {
  return int(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// Rounds halves up.
inline int toCoordinate(double value) {
  return int(
      std::clamp(std::floor(value + 0.5), double(-kCoordinateLimit), double(kCoordinateLimit)));
}

// The far edge of a span given by its start and size.
constexpr int farEdge(int start, int size) { return toCoordinate(std::int64_t(start) + size); }

}  // namespace gdi
