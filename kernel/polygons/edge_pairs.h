#pragma once
// The pairs of segments that may meet: those whose boxes overlap within the
// tolerance, found by a sweep along x instead of trying every pair.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"
#include "kernel/polygons/radix_order.h"
#include "kernel/polygons/working_memory.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace kv {

// The segments in order of their low x, equal ones in order of their numbers,
// as the low x's key (orderedKey) and the number: the sweep reads the value
// back as it makes its boxes, without a list of values between.
std::pmr::vector<KeyedNumber> byLowX(std::span<const line_2d> segments);

// Calls visit(i, j), i < j, once for every pair of segments whose boxes overlap.
template <class Visit>
void forEachOverlappingPair(std::span<const line_2d> segments, Visit visit) {
  const auto high = [](double a, double b) {
    const double h = std::max(a, b);
    return h + vorn::kEngineTolerance.allowance(h);
  };
  // In order of low x, with all the sweep reads of each, in one list.
  struct Box {
    double lowX, highX, lowY, highY;
    std::size_t number;
  };
  std::pmr::vector<Box> boxes = workingList<Box>();
  boxes.reserve(segments.size());
  for (const auto& [key, number] : byLowX(segments)) {
    const line_2d& s = segments[number];
    boxes.push_back({valueOfKey(key), high(s.start.x, s.end.x), std::min(s.start.y, s.end.y),
                     high(s.start.y, s.end.y), number});
  }
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const Box& first = boxes[k];
    for (std::size_t m = k + 1; m < boxes.size(); ++m) {
      const Box& second = boxes[m];
      if (second.lowX > first.highX) break;
      if (second.lowY > first.highY || first.lowY > second.highY) continue;
      visit(std::min(first.number, second.number), std::max(first.number, second.number));
    }
  }
}

}  // namespace kv
