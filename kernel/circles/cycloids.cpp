// One arch of a cycloid as a vertex list.

#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/lists/vertex_appender.h"

#include <cmath>
#include <cstdint>

namespace {

// The arch rolled from the start point along +x by a circle of radius |r|;
// vertices numbered 0 to n. A negative count gives nothing; 0 the start point.
int32_t appendArch(double x0, double y0, double z, double r, int32_t n, int32_t* count,
                   list_hdr* list, int32_t datatype) {
  if (n < 0) return 0;
  const double step = n > 0 ? 360.0 / n * KV_RADIANS_PER_DEGREE : 0.0;
  const double rolling = std::fabs(r);
  kv::VertexAppender vertices(list, datatype);
  for (int64_t i = 0; i <= n; ++i) {
    pnt_2d p{x0, y0};
    if (i == n && i > 0) {
      p = {x0 + rolling * KV_TWO_PI, y0};
    } else if (i > 0) {
      const double t = i * step;
      p = {x0 + (t - std::sin(t)) * rolling, y0 + (1.0 - std::cos(t)) * r};
    }
    if (!vertices.add(static_cast<int32_t>(i), p.x, p.y, z)) {
      vertices.takeBack();
      return 80;
    }
  }
  *count = n + 1;
  return 0;
}

}  // namespace

extern "C" {

int32_t kv_cycloidpnts(const pnt_2d* start, double r, int32_t* segments, list_hdr* list,
                       int32_t* count) {
  if (!list) return 40;
  *count = 0;
  if (*segments < 2) *segments = 2;
  return appendArch(start->x, start->y, 0.0, r, *segments, count, list, LL_POLY_2D);
}

int32_t kv_cycloidpnts_3d(const pnt_3d* start, double r, int32_t* segments, list_hdr* list,
                          int32_t* count) {
  if (!list) return 40;
  *count = 0;
  return appendArch(start->x, start->y, start->z, r, *segments, count, list, LL_POLY_3D);
}

}  // extern "C"
