// Intersections of curves with curves and lines through their point lists.

#include "kernel/curves/curve_support.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcurve.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/support/record_alloc.h"

#include <cstddef>
#include <vector>

namespace {

bool holdsPoints(const list_hdr* list) { return list && list->count > 0; }

// The produced points when both curves have them, else the control points.
const list_hdr* pointList(const curve* c, bool produced) {
  return produced ? c->curve_pnts : c->ctrl_pnts;
}

bool bothProduced(const curve* a, const curve* b) {
  return holdsPoints(a->curve_pnts) && holdsPoints(b->curve_pnts);
}

}  // namespace

extern "C" {

list_hdr* kv_intcurve(const curve* a, const curve* b) {
  if (!a || !b) return nullptr;
  list_hdr* out = ll_create_list();
  if (!out) return nullptr;
  switch (kv::controlDimension(a->ctrl_pnts)) {
    case 2: kv_intcurve_2d(a, b, out); break;
    case 3: kv_intcurve_3d(a, b, out); break;
    default: return out;
  }
  if (out->count == 0) {
    ll_purge_list(out);
    return nullptr;
  }
  return out;
}

// Each segment of curve a against the polyline of curve b. A point met at the
// end of one segment and the start of the next is taken once; the points are
// numbered on across the segments.
int32_t kv_intcurve_2d(const curve* a, const curve* b, list_hdr* out) {
  if (!a || !b || !out) return 0;
  const bool produced = bothProduced(a, b);
  const list_hdr* polyline = pointList(b, produced);
  if (!pointList(a, produced) || !polyline) return 0;
  list_hdr crossings{};
  const int32_t found = kv::orMemoryFailure("kv_intcurve_2d", 0, [&] {
    const std::vector<pnt_3d> points = kv::pointsOf(pointList(a, produced));
    int32_t added = 0;
    pnt_2d last{};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const line_2d segment{{points[i].x, points[i].y}, {points[i + 1].x, points[i + 1].y}};
      int32_t count = 0;
      kv_intlnpoly_2d(&segment, polyline, &count, &crossings);
      while (crossings.head) {
        auto* vertex = static_cast<poly_2d*>(ll_delete_list_item(&crossings, LL_HEAD, LL_HEAD));
        const pnt_2d point{vertex->x, vertex->y};
        if (added > 0 && kv_samepnt(&point, &last)) {
          kv::freeRecord(vertex);
          continue;
        }
        vertex->seqnr = added;
        if (!kv::addRecord(out, LL_TAIL, vertex, LL_POLY_2D)) continue;
        last = point;
        ++added;
      }
    }
    return added;
  });
  kv_clear_polygon(&crossings);
  return found;
}

// Every segment of curve a against every segment of curve b; a point equal to
// the one appended last is not appended again.
int32_t kv_intcurve_3d(const curve* a, const curve* b, list_hdr* out) {
  if (!a || !b || !out) return 0;
  const bool produced = bothProduced(a, b);
  if (!pointList(a, produced) || !pointList(b, produced)) return 0;
  return kv::orMemoryFailure("kv_intcurve_3d", 0, [&] {
    const std::vector<pnt_3d> first = kv::pointsOf(pointList(a, produced));
    const std::vector<pnt_3d> second = kv::pointsOf(pointList(b, produced));
    kv::VertexAppender vertices(out, LL_POLY_3D);
    int32_t found = 0;
    pnt_3d last{};
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
      const line_3d s1{first[i], first[i + 1]};
      for (std::size_t j = 0; j + 1 < second.size(); ++j) {
        const line_3d s2{second[j], second[j + 1]};
        pnt_3d point;
        if (!kv_intlinespace_ls(&s1, &s2, &point)) continue;
        if (found > 0 && kv_samepnt3d(&point, &last)) continue;
        if (!vertices.add(found, point.x, point.y, point.z)) return found;
        last = point;
        ++found;
      }
    }
    return found;
  });
}

int32_t kv_intlncurve_2d(const line_2d* line, const curve* c, int32_t* count, list_hdr* out) {
  if (count) *count = 0;
  if (!line || !c || !count || !out) return 0;
  const list_hdr* polyline = holdsPoints(c->curve_pnts) ? c->curve_pnts : c->ctrl_pnts;
  if (!polyline) return 0;
  return kv_intlnpoly_2d(line, polyline, count, out);
}

}  // extern "C"
