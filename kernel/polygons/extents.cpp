// Extents: the bounding rectangle or box of segments, point arrays and point
// or vertex lists.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/lists/vertex_records.h"

#include <algorithm>

namespace {

// The extents of nothing, inverted so that the first point sets them.
constexpr rect_2d emptyExtents{1.7e+200, 1.7e+200, -1.7e+200, -1.7e+200};

void widen(rect_2d& extents, double x, double y) {
  extents = {std::min(extents.x1, x), std::min(extents.y1, y), std::max(extents.x2, x),
             std::max(extents.y2, y)};
}

}  // namespace

extern "C" {

void kv_line_rect(const line_2d* segment, rect_2d* out) {
  const pnt_2d p = segment->start, q = segment->end;
  *out = {kv_rmin(p.x, q.x), kv_rmin(p.y, q.y), kv_rmax(p.x, q.x), kv_rmax(p.y, q.y)};
}

void kv_linerectangle(const line_2d*, rect_2d*) __attribute__((alias("kv_line_rect")));

void kv_box_line3d(const line_3d* segment, rect_3d* out) {
  const pnt_3d p = segment->start, q = segment->end;
  // Per axis the second point is the minimum only when it lies below the first
  // by more than its tolerance.
  auto lower = [](double first, double second) {
    return kv_parmgt(first, second, KV_TOLERANCE) ? second : first;
  };
  auto upper = [](double first, double second) {
    return kv_parmgt(first, second, KV_TOLERANCE) ? first : second;
  };
  *out = {lower(p.x, q.x), lower(p.y, q.y), lower(p.z, q.z),
          upper(p.x, q.x), upper(p.y, q.y), upper(p.z, q.z)};
}

void kv_polyrectangle(const pnt_2d* points, int32_t n, rect_2d* out) {
  rect_2d extents = emptyExtents;
  for (int32_t i = 0; points && i < n; ++i) widen(extents, points[i].x, points[i].y);
  *out = extents;
}

// The first item's datatype decides how every item is read.
int32_t kv_polyrect(const list_hdr* list, rect_2d* out) {
  if (!list) return 40;
  rect_2d extents = emptyExtents;
  const int32_t datatype = list->head ? list->head->datatype : LL_UNTYPED;
  if (kv::holdsPoint(datatype)) {
    kv::forEachItemFrom(list, list->head, [&](const list_item& item) {
      if (!item.data) return;
      const pnt_3d p = kv::pointOf(item.data, datatype);
      widen(extents, p.x, p.y);
    });
  }
  *out = extents;
  return 0;
}

}  // extern "C"
