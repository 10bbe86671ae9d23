// Circles as regular polygons for drawing.

#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <cstdint>

namespace {

using kv::eps;

}  // namespace

extern "C" {

// The polygon generator answers a failed vertex with a positive code that a
// count could equal, so success is read from the list itself; a failure takes
// back the vertices of this call. The generator's other failures come negated.
int32_t kv_circlepnts(const circle_2d* circle, int32_t segments, int32_t* count_out,
                      list_hdr* list) {
  if (!list) return 40;
  kv::VertexAppender vertices(list, LL_POLY_2D);
  const int64_t expected = static_cast<int64_t>(list->count) + segments + 1;
  const pnt_2d centre{circle->cx, circle->cy};
  const int32_t result = kv_regpolyxypnts(&centre, circle->radius, segments, list);
  if (result > 0 && list->count == expected) {
    *count_out = segments + 1;
    return 0;
  }
  vertices.takeBack();
  return result < 0 ? -result : 80;
}

// The count is that of the vertices appended: at least 3, or the centre alone
// for a circle without radius.
int32_t kv_circlepnts_3d(double cx, double cy, double cz, double radius, int32_t segments,
                         int32_t* count_out, list_hdr* list) {
  *count_out = 0;
  if (!list) return 40;
  kv::VertexAppender vertices(list, LL_POLY_3D);
  const int32_t before = list->count;
  const int32_t expected = kv_parmzero(radius, eps) ? 1 : std::max(segments, 3);
  const pnt_3d centre{cx, cy, cz};
  int32_t seqnr = 0;
  kv_regpolyxyzpnts(&centre, radius, segments, &seqnr, 0.0, list);
  if (list->count - before != expected) {
    vertices.takeBack();
    return 80;
  }
  *count_out = expected;
  return 0;
}

}  // extern "C"
