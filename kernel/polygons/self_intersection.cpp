// Self-crossing polygons, which the Boolean operations refuse.

#include "kernel/polygons/self_intersection.h"

#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/edge_pairs.h"
#include "kernel/kvangle.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/polygons/working_memory.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using kv::eps;

// All at one x or one y, or, in order of x, the second step keeping the
// direction of the first.
bool collinear(std::array<pnt_2d, 3> p) {
  if ((kv_parmeq(p[1].x, p[0].x, eps) && kv_parmeq(p[2].x, p[0].x, eps)) ||
      (kv_parmeq(p[1].y, p[0].y, eps) && kv_parmeq(p[2].y, p[0].y, eps)))
    return true;
  std::sort(p.begin(), p.end(), [](const pnt_2d& a, const pnt_2d& b) { return a.x < b.x; });
  return kv_parmeq(kv_arcangle(1, &p[0], &p[1]), kv_arcangle(1, &p[1], &p[2]), eps);
}

}  // namespace

namespace kv {

std::optional<bool> selfIntersectingByEnds(std::span<const pnt_2d> polygon, bool closedAllowed) {
  if (polygon.size() < 3) return false;
  if (polygon.size() == 3) return collinear({polygon[0], polygon[1], polygon[2]});
  if (!closedAllowed && kv_samepnt(&polygon.front(), &polygon.back())) return true;
  return std::nullopt;
}

// The closing edge counts like every other: a polygon is closed whether or
// not its list repeats the first vertex.
bool selfIntersecting(std::span<const pnt_2d> polygon, bool closedAllowed) {
  if (const std::optional<bool> byEnds = selfIntersectingByEnds(polygon, closedAllowed))
    return *byEnds;
  std::pmr::vector<line_2d> edges = workingList<line_2d>(polygon.size());
  for (std::size_t i = 0; i < polygon.size(); ++i) edges[i] = edgeOf(polygon, i);
  bool crossed = false;
  forEachOverlappingPair(edges, [&](std::size_t i, std::size_t j) {
    if (!crossed) crossed = crossesItselfAt(crossSegments(edges[i], edges[j]), edges[i], edges[j]);
  });
  return crossed;
}

}  // namespace kv

extern "C" int32_t kv_self_intersecting_polygon(list_hdr* polygon, int32_t closed_allowed) {
  if (!polygon) return 0;
  const bool crossed = kv::orMemoryFailure(nullptr, false, [&] {
    return kv::selfIntersecting(kv::polygonOf(polygon), closed_allowed == 1);
  });
  if (!crossed) ll_set_list_currpntr(polygon, LL_HEAD);
  return crossed;
}
