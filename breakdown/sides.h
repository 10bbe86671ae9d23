#pragma once
// The sides of a ring: side i runs from vertex i to its next vertex.

#include "breakdown/bulge_arc.h"
#include "breakdown/ring.h"
#include "kernel/support/tolerance.h"

#include <cstddef>
#include <optional>

namespace areasplit {

inline line_2d chordOf(const Ring& ring, std::size_t i) {
  return {ring.point(i), ring.point(ring.next(i))};
}

inline arc_2d arcOfSide(const Ring& ring, std::size_t i, const vorn::Tolerance& tol) {
  return arcOfBulge(ring.point(i), ring.point(ring.next(i)), ring[i].bulge, tol);
}

// The vertex where one of the two sides ends and the other begins.
inline std::optional<std::size_t> sharedVertex(const Ring& ring, std::size_t i, std::size_t j) {
  if (ring.next(i) == j) return j;
  if (ring.next(j) == i) return i;
  return std::nullopt;
}

// A single meeting point of two sides that is their shared vertex.
inline bool meetOnlyAtSharedVertex(const Ring& ring, std::size_t i, std::size_t j,
                                   const pnt_2d& point, const vorn::Tolerance& tol) {
  const std::optional<std::size_t> shared = sharedVertex(ring, i, j);
  return shared && tol.samePoint(point, ring.point(*shared));
}

}  // namespace areasplit
