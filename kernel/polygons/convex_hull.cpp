// The extreme points of a point set and its convex hull.

#include "kernel/kvangle.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/polygons/polygon_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr double eps = KV_TOLERANCE;

// The indices of the extremes; ties within the tolerance go to the other
// coordinate's larger value.
struct Extremes {
  std::size_t xmax = 0, ymax = 0, xmin = 0, ymin = 0;

  explicit Extremes(std::span<const pnt_2d> p) {
    const auto beyond = [](double a, double b) { return kv_parmgt(a, b, eps); };
    const auto tie = [](double a, double b) { return kv_parmeq(a, b, eps); };
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (beyond(p[i].x, p[xmax].x) || (tie(p[i].x, p[xmax].x) && beyond(p[i].y, p[xmax].y)))
        xmax = i;
      if (beyond(p[i].y, p[ymax].y) || (tie(p[i].y, p[ymax].y) && beyond(p[i].x, p[ymax].x)))
        ymax = i;
      if (beyond(p[xmin].x, p[i].x) || (tie(p[i].x, p[xmin].x) && beyond(p[i].y, p[xmin].y)))
        xmin = i;
      if (beyond(p[ymin].y, p[i].y) || (tie(p[i].y, p[ymin].y) && beyond(p[i].x, p[ymin].x)))
        ymin = i;
    }
  }

  bool distinct() const { return ymax != xmax && ymax != xmin && ymin != xmax && ymin != xmin; }

  // Smallest y, largest x, largest y, smallest x: counter-clockwise.
  std::array<std::size_t, 4> quadrilateral() const { return {ymin, xmax, ymax, xmin}; }
};

// Left of every edge of the counter-clockwise quadrilateral by more than the
// tolerance: such a point cannot be on the hull.
bool strictlyInside(const std::array<pnt_2d, 4>& quad, const pnt_2d& p) {
  for (std::size_t i = 0; i < 4; ++i) {
    const pnt_2d& a = quad[i];
    const pnt_2d& b = quad[(i + 1) % 4];
    if (kv::twiceTriangleArea(a, b, p) <= eps * std::hypot(b.x - a.x, b.y - a.y)) return false;
  }
  return true;
}

// Lower, or as low and further left.
bool lowerThan(const pnt_2d& a, const pnt_2d& b) {
  return kv_parmlt(a.y, b.y, eps) || (kv_parmeq(a.y, b.y, eps) && kv_parmlt(a.x, b.x, eps));
}

// Gift wrapping from the lowest point: each step takes the candidate at the
// smallest diamond angle not below the last one, the nearer of two in one
// direction, so points on the hull's edges are taken in order. The start is a
// candidate again once the walk has left it, and taking it closes the hull.
std::vector<std::size_t> wrap(std::span<const pnt_2d> p, const std::vector<std::size_t>& kept) {
  std::size_t start = kept.front();
  for (const std::size_t i : kept)
    if (lowerThan(p[i], p[start])) start = i;
  std::vector<std::size_t> hull{start};
  std::vector<bool> taken(p.size(), false);
  taken[start] = true;
  double bound = 0.0;
  for (;;) {
    const pnt_2d& current = p[hull.back()];
    std::optional<std::size_t> best;
    double bestAngle = 0.0, bestDistance = 0.0;
    for (const std::size_t i : kept) {
      if ((taken[i] && !(i == start && hull.size() > 1)) || kv_samepnt(&p[i], &current)) continue;
      double angle, distance;
      kv_pseudo_angdist(&current, &p[i], &angle, &distance);
      if (kv_parmlt(angle, bound, eps)) continue;
      if (!best || kv_parmlt(angle, bestAngle, eps) ||
          (kv_parmeq(angle, bestAngle, eps) && kv_parmlt(distance, bestDistance, eps))) {
        best = i;
        bestAngle = angle;
        bestDistance = distance;
      }
    }
    if (!best || *best == start) return hull;
    hull.push_back(*best);
    taken[*best] = true;
    bound = bestAngle;
  }
}

}  // namespace

extern "C" {

// Coinciding extremes are a property of the points, not an error: only an
// array without points is bad input.
int32_t kv_extremepnts(const pnt_2d* points, int32_t last, int32_t* xmax, int32_t* ymax,
                       int32_t* xmin, int32_t* ymin, pnt_2d* out) {
  if (!points || last < 0) {
    kv_display_msg("BADPNTS", 42, "kv_extremepnts");
    return 42;
  }
  const Extremes e(std::span(points, static_cast<std::size_t>(last) + 1));
  if (xmax) *xmax = static_cast<int32_t>(e.xmax);
  if (ymax) *ymax = static_cast<int32_t>(e.ymax);
  if (xmin) *xmin = static_cast<int32_t>(e.xmin);
  if (ymin) *ymin = static_cast<int32_t>(e.ymin);
  if (!e.distinct()) return 42;
  if (out)
    for (std::size_t k = 0; const std::size_t i : e.quadrilateral()) out[k++] = points[i];
  return 0;
}

// The points strictly inside the quadrilateral of the four extremes are set
// aside before the wrap; they follow the hull in the array, and the other
// points that are not on the hull follow them.
int32_t kv_convexhull(pnt_2d* points, const int32_t* count, int32_t* hull_count) {
  if (!points || !count) return 0;
  const int32_t n = *count;
  if (n < 3) {
    if (hull_count) *hull_count = n;
    return 0;
  }
  return kv::orMemoryFailure("kv_convexhull - rootin", 80, [&] {
    const std::span<pnt_2d> p(points, static_cast<std::size_t>(n));
    const Extremes extremes(p);
    std::array<pnt_2d, 4> quad{};
    for (std::size_t k = 0; const std::size_t i : extremes.quadrilateral()) quad[k++] = p[i];
    std::vector<std::size_t> kept, setAside;
    for (std::size_t i = 0; i < p.size(); ++i)
      (extremes.distinct() && strictlyInside(quad, p[i]) ? setAside : kept).push_back(i);

    const std::vector<std::size_t> hull = wrap(p, kept);
    std::vector<bool> onHull(p.size(), false);
    for (const std::size_t i : hull) onHull[i] = true;
    std::vector<pnt_2d> ordered;
    ordered.reserve(p.size());
    for (const std::size_t i : hull) ordered.push_back(p[i]);
    for (const std::size_t i : setAside) ordered.push_back(p[i]);
    for (const std::size_t i : kept)
      if (!onHull[i]) ordered.push_back(p[i]);
    std::copy(ordered.begin(), ordered.end(), p.begin());
    if (hull_count) *hull_count = static_cast<int32_t>(hull.size());
    return 0;
  });
}

}  // extern "C"
