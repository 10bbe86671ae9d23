// The crossing rule and the boundary test of the point-in-polygon tests.

#include "kernel/polygons/polygon_boundary.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/analytic/segment_crossing.h"

#include <optional>

namespace {

using kv::eps;

enum class RaySide { kBelow, kOn, kAbove };

RaySide sideOfRay(const pnt_2d& vertex, const pnt_2d& point) {
  if (kv_parmeq(point.y, vertex.y, eps)) return RaySide::kOn;
  return vertex.y < point.y ? RaySide::kBelow : RaySide::kAbove;
}

bool leftOf(const pnt_2d& vertex, const pnt_2d& point) { return kv_parmlt(vertex.x, point.x, eps); }

}  // namespace

namespace kv {

std::size_t largestXIndex(std::span<const pnt_2d> polygon) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < polygon.size(); ++i)
    if (kv_parmge(polygon[i].x, polygon[best].x, eps)) best = i;
  return best;
}

// The walk starts at a vertex off the ray's line, so that every run of
// vertices on the line is met whole, with the vertices before and after it.
bool insideByCrossings(std::span<const pnt_2d> polygon, const pnt_2d& point, double xmax) {
  const std::size_t n = polygon.size();
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < n && !first; ++i)
    if (sideOfRay(polygon[i], point) != RaySide::kOn) first = i;
  if (!first) return false;

  const line_2d ray{point, {xmax + 1000.0, point.y}};
  std::size_t crossings = 0;
  std::size_t offLine = *first;       // the last vertex off the line
  std::optional<std::size_t> runEnd;  // the last vertex of a run on it
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t i = (*first + k) % n;
    const RaySide side = sideOfRay(polygon[i], point);
    if (side == RaySide::kOn) {
      runEnd = i;
      continue;
    }
    const pnt_2d& from = polygon[offLine];
    if (side != sideOfRay(from, point)) {
      if (runEnd) {
        if (!leftOf(polygon[*runEnd], point)) ++crossings;
      } else if (!(leftOf(from, point) && leftOf(polygon[i], point)) &&
                 crossSegments({from, polygon[i]}, ray).kind == SegmentCrossing::kFound) {
        ++crossings;
      }
    }
    offLine = i;
    runEnd.reset();
  }
  return crossings % 2 == 1;
}

bool onBoundary(std::span<const pnt_2d> polygon, const pnt_2d& point) {
  if (polygon.empty()) return false;
  const line_2d closing{polygon.back(), polygon.front()};
  if (kv_pointonline(&closing, &point)) return true;
  for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
    const line_2d edge = edgeOf(polygon, i);
    if (kv_pointonline(&edge, &point)) return true;
  }
  return false;
}

Place placeIn(std::span<const pnt_2d> polygon, const pnt_2d& point) {
  polygon = withoutClosingVertex(polygon);
  if (polygon.size() < 3) return Place::kOutside;
  if (onBoundary(polygon, point)) return Place::kOnBoundary;
  const double xmax = polygon[largestXIndex(polygon)].x;
  return insideByCrossings(polygon, point, xmax) ? Place::kInside : Place::kOutside;
}

}  // namespace kv
