#pragma once
// The pairs of segments that may meet: those whose boxes overlap within the
// tolerance, found by a sweep along x instead of trying every pair.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace kv {

// Calls visit(i, j), i < j, once for every pair of segments whose boxes overlap.
template <class Visit>
void forEachOverlappingPair(std::span<const line_2d> segments, Visit visit) {
  const auto high = [](double a, double b) {
    const double h = std::max(a, b);
    return h + (std::abs(h) + 1.0) * KV_TOLERANCE;
  };
  struct Box {
    double lowX, highX, lowY, highY;
    std::size_t index;
  };
  std::vector<Box> boxes(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const line_2d& s = segments[i];
    boxes[i] = {std::min(s.start.x, s.end.x), high(s.start.x, s.end.x), std::min(s.start.y, s.end.y),
                high(s.start.y, s.end.y), i};
  }
  // Boxes starting at one x stay in the order the sort gives them: it weighs
  // nothing else.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.lowX < b.lowX; });
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const Box& first = boxes[k];
    for (std::size_t m = k + 1; m < boxes.size(); ++m) {
      const Box& second = boxes[m];
      if (second.lowX > first.highX) break;
      if (second.lowY > first.highY || first.lowY > second.highY) continue;
      visit(std::min(first.index, second.index), std::max(first.index, second.index));
    }
  }
}

}  // namespace kv
