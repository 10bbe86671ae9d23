// Where a segment meets the edges of a vertex list.

#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/analytic/segment_crossing.h"
#include "kernel/lists/tail_appends.h"
#include "kernel/lists/vertex_records.h"

#include <optional>

// Tests the segment against the edges between consecutive points and appends the meetings to out
// in edge order, not in order along the segment; returns 1 if it added a point, else 0.
extern "C" int32_t kv_intlnpoly_2d(const line_2d* segment, const list_hdr* polygon, int32_t* count,
                                   list_hdr* out) {
  // Zeroed first, so the early return and a failed append both leave 0.
  if (count) *count = 0;
  if (!segment || !polygon || !out) return 0;
  return kv::orMemoryFailure("kv_intlnpoly_2d", 0, [&] {
    const std::vector<pnt_2d> points = kv::polygonOf(polygon);
    kv::TailAppends found(out);
    std::optional<pnt_2d> last;
    // The last point is not joined to the first: four points give three edges.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const kv::SegmentCrossing crossing = kv::crossSegments(*segment, {points[i], points[i + 1]});
      if (crossing.kind != kv::SegmentCrossing::kFound) continue;
      // A meeting at the vertex two edges share is one point.
      if (last && kv_samepnt(&crossing.point, &*last)) continue;
      const pnt_3d vertex{crossing.point.x, crossing.point.y, 0.0};
      // The number is read before the append, so the first record gets 0.
      if (!found.add(kv::newPointRecord(LL_POLY_2D, vertex, found.added()), LL_POLY_2D)) {
        kv_memerr("kv_intlnpoly_2d");
        found.takeBack();
        return 0;
      }
      last = crossing.point;
    }
    if (count) *count = found.added();
    return found.added() > 0 ? 1 : 0;
  });
}
