// A polygon clipped to a convex polygon given counter-clockwise, one edge's
// line after another (Sutherland-Hodgman): the common region of two faces and
// the clipping of a polygon to a window polygon.

#include "kernel/kvclip.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_points.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using kv::eps;

// The side value of a point against the directed line p->q, positive on its
// left. Its sign counts only beyond an absolute band of 1e-7, not scaled by
// the edge's length.
struct SideOf {
  pnt_2d p, q;
  double value(const pnt_2d& r) const { return kv::twiceTriangleArea(p, q, r); }
};

int sign(double f) { return f > eps ? 1 : (f < -eps ? -1 : 0); }

// Keeps what lies left of or on the line: each point with its sign not
// negative, then, where the walk passes from one side to the other, the
// crossing. The walk begins with the edge that starts at `first`.
std::vector<pnt_2d> keepLeftOf(const std::vector<pnt_2d>& polygon, const SideOf& line,
                               std::size_t first) {
  std::vector<pnt_2d> kept;
  kept.reserve(polygon.size() + 1);
  const std::size_t n = polygon.size();
  for (std::size_t k = 0; k < n; ++k) {
    const pnt_2d& r = polygon[(first + k) % n];
    const pnt_2d& c = polygon[(first + k + 1) % n];
    const double fr = line.value(r), fc = line.value(c);
    if (sign(fr) >= 0) kept.push_back(r);
    if (sign(fr) != 0 && sign(fc) != 0 && sign(fr) != sign(fc)) {
      const double wr = std::fabs(fc), wc = std::fabs(fr), sum = wr + wc;
      kept.push_back({(r.x * wr + c.x * wc) / sum, (r.y * wr + c.y * wc) / sum});
    }
  }
  return kept;
}

// The polygon against every edge of the window, from the edge that runs from
// the last window vertex to the first; empty once fewer than 3 points are left.
std::vector<pnt_2d> clipToConvex(std::vector<pnt_2d> polygon, const pnt_2d* window,
                                 int32_t window_count, bool walkFromLast) {
  for (int32_t i = 0; i < window_count && polygon.size() >= 3; ++i) {
    const SideOf edge{window[(i + window_count - 1) % window_count], window[i]};
    polygon = keepLeftOf(polygon, edge, walkFromLast ? polygon.size() - 1 : 0);
  }
  if (polygon.size() < 3) polygon.clear();
  return polygon;
}

}  // namespace

extern "C" {

int32_t kv_int_poly2d(poly_2d* const* clip, int32_t clip_count, poly_2d* const* subject,
                      int32_t subject_count, poly_2d** out, int32_t* count) {
  if (!clip || !subject || !out || !count || clip_count <= 0) return 0;
  const auto region = kv::orMemoryFailure("kv_int_poly2d", std::vector<pnt_2d>{}, [&] {
    std::vector<pnt_2d> window, polygon;
    for (int32_t i = 0; i < clip_count; ++i) window.push_back({clip[i]->x, clip[i]->y});
    for (int32_t i = 0; i < subject_count; ++i) polygon.push_back({subject[i]->x, subject[i]->y});
    return clipToConvex(std::move(polygon), window.data(), clip_count, false);
  });
  *count = 0;
  if (region.empty()) return 0;
  // The count names the records made so far, also when one fails, so that
  // the caller can free them.
  for (const pnt_2d& p : region) {
    poly_2d* vertex = kv_create_poly_2d();
    if (!vertex) return 2;
    *vertex = {*count, p.x, p.y};
    out[(*count)++] = vertex;
  }
  return 1;
}

int32_t kv_clip_polywindow(const pnt_2d* points, int32_t count, const pnt_2d* window,
                           int32_t window_count, pnt_2d* out, int32_t* out_count) {
  if (out_count) *out_count = 0;
  if (!points || !out || count < 1) return 0;
  const auto clipped = kv::orMemoryFailure("kv_clip_polywindow", std::vector<pnt_2d>{}, [&] {
    std::vector<pnt_2d> polygon(points, points + count);
    if (!window || window_count <= 0) return polygon;
    return clipToConvex(std::move(polygon), window, window_count, true);
  });
  std::copy(clipped.begin(), clipped.end(), out);
  const auto written = static_cast<int32_t>(clipped.size());
  if (out_count) *out_count = written;
  return written;
}

}  // extern "C"
