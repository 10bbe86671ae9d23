#pragma once
// The pairs of segments that may meet: those whose boxes overlap within the
// tolerance, found by a sweep along x instead of trying every pair.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <span>
#include <vector>

namespace kv {

// Calls visit(i, j), i < j, once for every pair of segments whose boxes overlap.
template <class Visit>
void forEachOverlappingPair(std::span<const line_2d> segments, Visit visit) {
  const auto low = [](const line_2d& s, auto axis) { return std::min(s.start.*axis, s.end.*axis); };
  const auto high = [](const line_2d& s, auto axis) {
    const double h = std::max(s.start.*axis, s.end.*axis);
    return h + (std::abs(h) + 1.0) * KV_TOLERANCE;
  };
  std::vector<std::size_t> order(segments.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return low(segments[a], &pnt_2d::x) < low(segments[b], &pnt_2d::x);
  });
  for (std::size_t k = 0; k < order.size(); ++k) {
    const line_2d& first = segments[order[k]];
    const double right = high(first, &pnt_2d::x);
    for (std::size_t m = k + 1; m < order.size(); ++m) {
      const line_2d& second = segments[order[m]];
      if (low(second, &pnt_2d::x) > right) break;
      if (low(second, &pnt_2d::y) > high(first, &pnt_2d::y) ||
          low(first, &pnt_2d::y) > high(second, &pnt_2d::y))
        continue;
      visit(std::min(order[k], order[m]), std::max(order[k], order[m]));
    }
  }
}

}  // namespace kv
