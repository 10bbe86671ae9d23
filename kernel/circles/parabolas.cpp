// Parabolas with their axis along x or y: a point at a parameter, an arc
// between two parameters, and the curve about its vertex out to a length.

#include "kernel/circles/conic_segments.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

pnt_2d parabolaPoint(double vx, double vy, double a, double t, int32_t orientation) {
  if (t == 0.0) return {vx, vy};
  if (orientation == 0) return {vx + a * t * t, vy + 2 * a * t};
  return {vx + 2 * a * t, vy + a * t * t};
}

// Visits the n + 1 points from the smaller parameter to the larger; segments
// 0 counts as 1 and a negative count visits nothing. Stops when a visit gives
// false, and gives false then.
template <class Visit>
bool visitParabolicArc(double vx, double vy, double a, int32_t orientation, int32_t segments,
                       double t0, double t1, Visit visit) {
  const int32_t n = segments == 0 ? 1 : segments;
  const bool ascending = kv_parmle(t0, t1, eps);
  const double first = ascending ? t0 : t1, last = ascending ? t1 : t0;
  for (int64_t i = 0; i <= n; ++i) {
    const double t = i == n ? last : first + i * (last - first) / n;
    if (!visit(parabolaPoint(vx, vy, a, t, orientation))) return false;
  }
  return true;
}

// Mode 0 puts the axis along x, mode 1 along y, and the focal parameter's
// sign the side the curve opens to. The first half runs from the far end to
// the vertex, the second half mirrors it across the axis back out; vertices
// are numbered 1 to n + 1. Modes 2 and 3 and negative modes pass the checks
// and give no points.
int32_t appendParabola(int32_t mode, double vx, double vy, double z, double p, double length,
                       int32_t* segments, int32_t* count, list_hdr* list, int32_t datatype) {
  *count = 0;
  const int32_t failure = mode > 3 ? 1 : kv_parmzero(p, eps) ? 73 : length <= eps ? 74 : 0;
  if (failure) {
    *segments = 0;
    return failure;
  }
  const int32_t n = kv::segmentsInMultiples(*segments, 2);
  *segments = n;
  if (mode == 0 || mode == 1) {
    const int32_t half = n / 2;
    const double step = length / half, k = std::fabs(4 * p);
    const bool positive = p > eps;
    // Point i from the vertex (0) to the far end (half) on the first side.
    auto firstSide = [&](int32_t i) -> pnt_2d {
      const double u = i == half ? length : i == 0 ? 0.0 : i * step;
      const double s = std::sqrt(k * u);
      if (mode == 0) return positive ? pnt_2d{vx + u, vy + s} : pnt_2d{vx - u, vy - s};
      return positive ? pnt_2d{vx - s, vy + u} : pnt_2d{vx + s, vy - u};
    };
    auto mirrored = [&](const pnt_2d& q) {
      return mode == 0 ? pnt_2d{q.x, 2 * vy - q.y} : pnt_2d{2 * vx - q.x, q.y};
    };
    kv::VertexAppender vertices(list, datatype);
    int32_t seqnr = 1;
    bool made = true;
    for (int32_t i = half; made && i >= 0; --i) {
      const pnt_2d q = firstSide(i);
      made = vertices.add(seqnr++, q.x, q.y, z);
    }
    for (int32_t i = 1; made && i <= half; ++i) {
      const pnt_2d q = mirrored(firstSide(i));
      made = vertices.add(seqnr++, q.x, q.y, z);
    }
    if (!made) {
      vertices.takeBack();
      return 80;
    }
  }
  *count = n + 1;
  return 0;
}

}  // namespace

extern "C" {

int32_t kv_parabola_pnt2d(double vx, double vy, double a, double t, int32_t orientation,
                          pnt_2d* out) {
  *out = parabolaPoint(vx, vy, a, t, orientation);
  return 0;
}

int32_t kv_parabola_pnt_3d(double vx, double vy, double z, double a, double t, int32_t orientation,
                           pnt_3d* out) {
  const pnt_2d p = parabolaPoint(vx, vy, a, t, orientation);
  *out = {p.x, p.y, z};
  return 0;
}

int32_t kv_parabolic_arc2d(double vx, double vy, double a, int32_t orientation, int32_t segments,
                           double t0, double t1, list_hdr* list) {
  if (!list) return 40;
  kv::VertexAppender vertices(list, LL_POLY_2D);
  if (visitParabolicArc(vx, vy, a, orientation, segments, t0, t1,
                        [&](const pnt_2d& p) { return vertices.add(1, p.x, p.y); }))
    return 0;
  vertices.takeBack();
  return 80;
}

// Counts the points it makes; when one cannot be made it keeps those made and
// returns what the memory-error box returns.
int32_t kv_parabolic_arc_3d(double vx, double vy, double z, double a, int32_t orientation,
                            int32_t segments, double t0, double t1, list_hdr* list) {
  if (!list) return 0;
  const int32_t n = segments == 0 ? 1 : segments;
  if (n < 0) return n;
  kv::VertexAppender vertices(list, LL_POLY_3D);
  if (visitParabolicArc(vx, vy, a, orientation, segments, t0, t1,
                        [&](const pnt_2d& p) { return vertices.add(1, p.x, p.y, z); }))
    return n + 1;
  return kv_memerr("kv_parabolic_arc_3d");
}

int32_t kv_parabolapnts(int32_t mode, const pnt_2d* vertex, double p, double length,
                        int32_t* segments, int32_t* count, list_hdr* list) {
  if (!list) return 40;
  return appendParabola(mode, vertex->x, vertex->y, 0.0, p, length, segments, count, list,
                        LL_POLY_2D);
}

int32_t kv_parabolapnts_3d(int32_t mode, const pnt_3d* vertex, double p, double length,
                           int32_t* segments, int32_t* count, list_hdr* list) {
  if (!list) return 40;
  return appendParabola(mode, vertex->x, vertex->y, vertex->z, p, length, segments, count, list,
                        LL_POLY_3D);
}

}  // extern "C"
