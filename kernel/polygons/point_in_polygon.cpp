// Where a point lies against a polygon given as an array or a vertex list.

#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/polygons/polygon_boundary.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/lists/vertex_records.h"

namespace {

// Running out of memory while the list's points are gathered yields kOutside, so the two callers
// below answer 0, just as for a point that lies outside.
kv::Place placeIn(const list_hdr* polygon, const pnt_2d& point) {
  return kv::orMemoryFailure(nullptr, kv::Place::kOutside,
                             [&] { return kv::placeIn(kv::polygonOf(polygon), point); });
}

}  // namespace

extern "C" {

// A caller testing many points passes the same `start` each time, so the search for the largest x
// runs once. It must be set back to 0 when the polygon changes, because an index within range is
// used unchecked.
int32_t kv_inpolygon(const pnt_2d* point, const pnt_2d* points, const int32_t* count,
                     int32_t* start) {
  if (!point || !count) return 0;
  const std::span<const pnt_2d> polygon = kv::withoutClosingVertex(kv::polygonOf(points, *count));
  if (polygon.size() < 3) return 0;
  // Index 0 doubles as "not known yet": a polygon whose largest x is at vertex 0 is searched again
  // on each call.
  int32_t known = start ? *start : 0;
  if (known <= 0 || static_cast<std::size_t>(known) >= polygon.size()) {
    known = static_cast<int32_t>(kv::largestXIndex(polygon));
    if (start) *start = known;
  }
  return kv::insideByCrossings(polygon, *point, polygon[static_cast<std::size_t>(known)].x);
}

int32_t kv_inpolygonl(const pnt_2d* point, const list_hdr* polygon) {
  return point && placeIn(polygon, *point) == kv::Place::kInside;
}

int32_t kv_inonpolygonl(const pnt_2d* point, const list_hdr* polygon) {
  return point && placeIn(polygon, *point) != kv::Place::kOutside;
}

int32_t kv_onpolygonl(const pnt_2d* point, const list_hdr* polygon) {
  if (!point) return 0;
  return kv::orMemoryFailure(
      nullptr, 0, [&] { return kv::onBoundary(kv::polygonOf(polygon), *point) ? 1 : 0; });
}

// Counts every matching item instead of stopping at the first, so a point held three times gives
// 3. Heights are ignored: only x and y are compared.
int32_t kv_match_point(const pnt_2d* point, const list_hdr* list) {
  if (!point || !list) return 0;
  const int32_t datatype = ll_get_datatype(list);
  if (!kv::holdsPoint(datatype)) return 0;
  int32_t matches = 0;
  kv::forEachItemFrom(list, list->head, [&](const list_item& item) {
    if (!item.data) return;
    const pnt_3d p = kv::pointOf(item.data, datatype);
    const pnt_2d q{p.x, p.y};
    if (kv_samepnt(&q, point)) ++matches;
  });
  return matches;
}

}  // extern "C"
