#include "breakdown/side_boxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  double extent = 0.0, longestSquared = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const pnt_2d& p = ring.point(i);
    const pnt_2d& q = ring.point(ring.next(i));
    extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    longestSquared = std::max(longestSquared, (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
  }
  for (const arc_2d& arc : arcs)
    extent = std::max({extent, std::fabs(arc.cx) + arc.radius, std::fabs(arc.cy) + arc.radius});
  const double margin =
      kRelativeReach * (extent + 1.0) + kParallelReach * extent * longestSquared;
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

}  // namespace areasplit
