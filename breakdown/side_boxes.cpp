#include "breakdown/side_boxes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace areasplit {
namespace {

// The kernel finds meeting points within 1e-7 of the coordinates (plus one);
// ten times that covers them and the rounding of the boxes. Two segments whose
// solve it still takes as crossing may be so nearly parallel that the crossing
// moves by up to about 1e-16 * extent * length^2 / 1e-7 through rounding.
constexpr double kRelativeReach = 1e-6;
constexpr double kParallelReach = 1e-7;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A side with a coordinate that is no number gets a box that meets every
// other, so that the kernel's tests decide for it as they would without boxes.
constexpr Box kWholePlane{-kInfinity, -kInfinity, kInfinity, kInfinity};

Box comparable(const Box& box) {
  const bool number = !std::isnan(box.x1 + box.y1) && !std::isnan(box.x2 + box.y2);
  return number ? box : kWholePlane;
}

}  // namespace

double sideMargin(const Ring& ring, std::span<const arc_2d> arcs) {
  double extent = 0.0, longest = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const pnt_2d& p = ring.point(i);
    const pnt_2d& q = ring.point(ring.next(i));
    extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    longest = std::max(longest, std::hypot(q.x - p.x, q.y - p.y));
  }
  for (const arc_2d& arc : arcs)
    extent = std::max({extent, std::fabs(arc.cx) + arc.radius, std::fabs(arc.cy) + arc.radius});
  const double margin =
      kRelativeReach * (extent + 1.0) + kParallelReach * extent * longest * longest;
  return std::isfinite(margin) ? margin : kInfinity;
}

Box chordBox(const Ring& ring, std::size_t side, double margin) {
  const pnt_2d& p = ring.point(side);
  const pnt_2d& q = ring.point(ring.next(side));
  // min and max would pass over a coordinate that is no number.
  if (std::isnan(p.x + p.y) || std::isnan(q.x + q.y)) return kWholePlane;
  return comparable({std::min(p.x, q.x) - margin, std::min(p.y, q.y) - margin,
                     std::max(p.x, q.x) + margin, std::max(p.y, q.y) + margin});
}

// A circle within the kernel's tolerance of zero radius still meets what
// passes within the square root of that tolerance of its centre.
Box circleBox(const arc_2d& arc, double margin) {
  const double reach = std::sqrt(arc.radius * arc.radius + 1e-6) + margin;
  return comparable({arc.cx - reach, arc.cy - reach, arc.cx + reach, arc.cy + reach});
}

bool eachMeetingPair(std::span<const Box> boxes,
                     const std::function<bool(std::size_t, std::size_t)>& meet) {
  std::vector<std::size_t> byLeft(boxes.size());
  std::iota(byLeft.begin(), byLeft.end(), std::size_t{0});
  std::sort(byLeft.begin(), byLeft.end(),
            [&](std::size_t a, std::size_t b) { return boxes[a].x1 < boxes[b].x1; });
  for (std::size_t i = 0; i < byLeft.size(); ++i) {
    const Box& box = boxes[byLeft[i]];
    for (std::size_t j = i + 1; j < byLeft.size() && boxes[byLeft[j]].x1 <= box.x2; ++j) {
      if (!box.meets(boxes[byLeft[j]])) continue;
      if (!meet(std::min(byLeft[i], byLeft[j]), std::max(byLeft[i], byLeft[j]))) return false;
    }
  }
  return true;
}

}  // namespace areasplit
