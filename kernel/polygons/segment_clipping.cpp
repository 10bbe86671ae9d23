// A segment clipped to a polygon: the piece between the first two points
// where the segment's line meets the boundary, or the pieces outside it, each
// end tagged with the polygon edge it lies on.

#include "kernel/kvanalytic.h"
#include "kernel/kvclip.h"
#include "kernel/kvmath.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/segment_frame.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace {

using kv::eps;

struct Crossing {
  pnt_2d at;  // in the segment's frame
  int32_t edge;
};

// Where the x axis meets the boundary, ordered along the axis: a vertex on it
// stands for itself, an edge whose ends lie strictly on either side gives its
// crossing. Of points that are the same, the one found first (in edge order)
// is kept.
std::vector<Crossing> crossingsOf(std::span<const pnt_2d> polygon, std::size_t edges) {
  std::vector<Crossing> found;
  const ple_2d axis{0.0, 0.0, 1.0, 0.0};
  for (std::size_t i = 0; i < edges; ++i) {
    const pnt_2d& p = polygon[i];
    const pnt_2d& q = polygon[(i + 1) % polygon.size()];
    pnt_2d at;
    const line_2d edge{p, q};
    if (std::fabs(p.y) <= eps)
      found.push_back({p, static_cast<int32_t>(i)});
    else if (((p.y > eps && q.y < -eps) || (p.y < -eps && q.y > eps)) &&
             kv_intersect_pls(&axis, &edge, &at))
      found.push_back({at, static_cast<int32_t>(i)});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Crossing& a, const Crossing& b) { return a.at.x < b.at.x; });
  // Same points lie within the tolerance in x, so each is looked for only
  // among the last ones kept.
  std::vector<Crossing> kept;
  for (const Crossing& c : found) {
    auto same = kept.rbegin();
    while (same != kept.rend() && c.at.x - same->at.x <= eps && !kv_samepnt(&same->at, &c.at))
      ++same;
    if (same == kept.rend() || c.at.x - same->at.x > eps)
      kept.push_back(c);
    else if (c.edge < same->edge)
      *same = c;
  }
  return kept;
}

// The span of the crossings along the axis, each widened only beyond its
// tolerance; empty when the axis meets no edge.
struct Extent {
  double low = 1.7e200, high = -1.7e200;
};

Extent extentOf(std::span<const pnt_2d> polygon, std::size_t edges) {
  Extent extent;
  const ple_2d axis{0.0, 0.0, 1.0, 0.0};
  for (std::size_t i = 0; i < edges; ++i) {
    const line_2d edge{polygon[i], polygon[(i + 1) % polygon.size()]};
    pnt_2d at;
    if (!kv_intersect_pls(&axis, &edge, &at)) continue;
    if (kv_parmlt(at.x, extent.low, eps)) extent.low = at.x;
    if (kv_parmgt(at.x, extent.high, eps)) extent.high = at.x;
  }
  return extent;
}

// Where [0, length] lies against the extent: 0 within, 1 across both ends,
// 2 entering, 3 leaving, 4 beside it, none when it fits no case.
std::optional<int> caseOf(double length, const Extent& e) {
  const auto before = [](double x, double b) { return kv_parmlt(x, b, eps) == 1; };
  const auto after = [](double x, double b) { return kv_parmgt(x, b, eps) == 1; };
  const double p1 = 0.0, p2 = length;
  std::optional<int> found;
  if (!before(p1, e.low) && before(p1, e.high) && after(p2, e.low) && !after(p2, e.high)) found = 0;
  if (before(p1, e.low) && after(p2, e.high)) found = 1;
  if (before(p1, e.low) && after(p2, e.low) && !after(p2, e.high)) found = 2;
  if (!before(p1, e.low) && before(p1, e.high) && after(p2, e.high)) found = 3;
  if (before(p1, e.low) && !after(p2, e.low)) found = 4;
  if (!before(p1, e.high) && after(p2, e.high)) found = 4;
  return found;
}

}  // namespace

extern "C" int32_t kv_clippolygon(const pnt_2d* points, const int32_t* count,
                                  const line_2d* segment, int32_t mode, clip_pnt_2d* out,
                                  int32_t* outcount) {
  if (!points || !count || *count < 3) return 41;
  if (mode != 0 && mode != 1) return 1;
  if (!segment || !out || !outcount) return 1;
  return kv::orMemoryFailure("kv_clippolygon", 80, [&] {
    const kv::SegmentFrame frame(*segment);
    std::vector<pnt_2d> polygon(static_cast<std::size_t>(*count));
    for (std::size_t i = 0; i < polygon.size(); ++i) polygon[i] = frame.into(points[i]);
    // A closed array does not use the edge from its last point to its first.
    const bool closed = kv_samepnt(&points[0], &points[*count - 1]);
    const std::size_t edges = closed ? polygon.size() - 1 : polygon.size();

    const std::vector<Crossing> crossings = crossingsOf(polygon, edges);
    std::optional<int> which =
        caseOf(kv_distance(&segment->start, &segment->end), extentOf(polygon, edges));
    if (crossings.empty()) which = 4;
    if (crossings.size() == 1) which = mode == 1 ? std::optional<int>(4) : std::nullopt;

    const clip_pnt_2d p1{segment->start.x, segment->start.y, -1};
    const clip_pnt_2d p2{segment->end.x, segment->end.y, -1};
    const auto cut = [&](std::size_t k) {
      const pnt_2d at = frame.outOf(crossings[k].at);
      return clip_pnt_2d{at.x, at.y, crossings[k].edge};
    };
    std::vector<clip_pnt_2d> pieces;
    switch (which.value_or(-1)) {
      case 0:
        if (mode == 0) pieces = {p1, p2};
        break;
      case 1:
        pieces = mode == 0 ? std::vector{cut(0), cut(1)} : std::vector{p1, cut(0), cut(1), p2};
        break;
      case 2: pieces = mode == 0 ? std::vector{cut(0), p2} : std::vector{p1, cut(0)}; break;
      case 3: pieces = mode == 0 ? std::vector{p1, cut(1)} : std::vector{cut(1), p2}; break;
      case 4:
        if (mode == 1) pieces = {p1, p2};
        break;
      default: break;
    }
    std::copy(pieces.begin(), pieces.end(), out);
    *outcount = static_cast<int32_t>(pieces.size());
    return 0;
  });
}
