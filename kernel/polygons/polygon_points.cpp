// Reading polygons from lists and arrays.

#include "kernel/polygons/polygon_points.h"

#include "kernel/kvanalytic.h"
#include "kernel/lists/vertex_records.h"

namespace kv {

std::vector<pnt_2d> polygonOf(const list_hdr* list) {
  std::vector<pnt_2d> points;
  if (!list || !list->head) return points;
  const int32_t datatype = ll_get_datatype(list);
  if (!holdsPoint(datatype)) return points;
  // The count only sizes the reserve; items without data are skipped below, so the result can be
  // shorter.
  points.reserve(static_cast<std::size_t>(list->count));
  forEachItemFrom(list, list->head, [&](const list_item& item) {
    if (!item.data) return;
    const pnt_3d p = pointOf(item.data, datatype);
    points.push_back({p.x, p.y});
  });
  return points;
}

std::span<const pnt_2d> polygonOf(const pnt_2d* points, int32_t count) {
  // Tested before the cast, which would turn a negative count into a huge size.
  if (!points || count < 1) return {};
  return {points, static_cast<std::size_t>(count)};
}

std::span<const pnt_2d> withoutClosingVertex(std::span<const pnt_2d> polygon) {
  // A lone point is both first and last, so the size test keeps it from being dropped.
  if (polygon.size() > 1 && kv_samepnt(&polygon.front(), &polygon.back()))
    return polygon.first(polygon.size() - 1);
  return polygon;
}

// Sums the cross products of neighbouring vertices: the square (0,0), (1,0), (1,1), (0,1) gives 0
// + 1 + 1 + 0 = 2.
double twiceSignedArea(std::span<const pnt_2d> polygon) {
  double sum = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const pnt_2d& p = polygon[i];
    const pnt_2d& q = i + 1 < polygon.size() ? polygon[i + 1] : polygon[0];  // no division a vertex
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

double parameterAlong(const line_2d& segment, const pnt_2d& p) {
  const double dx = segment.end.x - segment.start.x, dy = segment.end.y - segment.start.y;
  const double length2 = dx * dx + dy * dy;
  // Not clamped: on the segment (0,0) to (4,0), the point (6,1) gives 24 / 16 = 1.5, beyond the
  // end.
  return length2 > 0.0 ? ((p.x - segment.start.x) * dx + (p.y - segment.start.y) * dy) / length2
                       : 0.0;
}

// The index must be below the size, since nothing checks it here; an empty polygon has no edge.
line_2d edgeOf(std::span<const pnt_2d> polygon, std::size_t i) {
  return {polygon[i], i + 1 < polygon.size() ? polygon[i + 1] : polygon[0]};
}

}  // namespace kv
