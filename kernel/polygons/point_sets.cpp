// The points of a list that lie inside, on or within a polygon, copied as
// numbered vertices.

#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/polygons/polygon_boundary.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/lists/tail_appends.h"
#include "kernel/lists/vertex_records.h"

#include <optional>

namespace {

// Copies each point of the list whose place against the polygon the test
// accepts to the tail of out (when there is one) as a poly_2d keeping its
// sequence number. A copy that cannot be made takes back this call's copies:
// count 0, result 0.
template <class Accept>
int32_t copyAccepted(const list_hdr* points, const list_hdr* polygon, int32_t* count, list_hdr* out,
                     Accept accept) {
  if (count) *count = 0;
  if (!points || !points->head) return 0;
  const int32_t datatype = ll_get_datatype(points);
  if (!kv::holdsPoint(datatype)) return 0;

  return kv::orMemoryFailure(nullptr, 0, [&] {
    const std::vector<pnt_2d> boundary = kv::polygonOf(polygon);
    std::optional<kv::TailAppends> copies;
    if (out) copies.emplace(out);
    int32_t found = 0;
    bool failed = false;
    kv::forEachItemFrom(points, points->head, [&](const list_item& item) {
      if (failed || !item.data) return;
      const pnt_3d p = kv::pointOf(item.data, datatype);
      if (!accept(kv::placeIn(boundary, {p.x, p.y}))) return;
      if (copies) {
        const int32_t seqnr = kv::seqnrOf(item.data, datatype);
        failed = !copies->add(kv::newPointRecord(LL_POLY_2D, {p.x, p.y, 0.0}, seqnr), LL_POLY_2D);
      }
      ++found;
    });
    if (failed) {
      copies->takeBack();
      return 0;
    }
    if (count) *count = found;
    return found > 0 ? 1 : 0;
  });
}

}  // namespace

extern "C" {

int32_t kv_pnts_inpolyl(const list_hdr* points, const list_hdr* polygon, int32_t* count,
                        list_hdr* out) {
  if (!out) return 0;
  return copyAccepted(points, polygon, count, out,
                      [](kv::Place place) { return place == kv::Place::kInside; });
}

int32_t kv_pnts_onpolyl(const list_hdr* points, const list_hdr* polygon, int32_t* count,
                        list_hdr* out) {
  if (!out || !polygon || polygon->count < 3) return 0;
  return copyAccepted(points, polygon, count, out,
                      [](kv::Place place) { return place == kv::Place::kOnBoundary; });
}

int32_t kv_pnts_inonpolyl(const list_hdr* points, const list_hdr* polygon, int32_t* count,
                          list_hdr* out) {
  return copyAccepted(points, polygon, count, out,
                      [](kv::Place place) { return place != kv::Place::kOutside; });
}

}  // extern "C"
