// Ellipses with axes along x and y: a point, the whole curve, an arc and an
// offset arc.

#include "kernel/circles/conic_segments.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using kv::eps;

struct Ellipse {
  double cx, cy, a, b;

  pnt_2d at(double angle) const { return {cx + a * std::cos(angle), cy + b * std::sin(angle)}; }

  // The upper half from (cx + a, cy) over the top to (cx - a, cy) at equal
  // steps of x: point j of 2q + 1.
  pnt_2d upper(int32_t j, int32_t q) const {
    if (j == 0) return {cx + a, cy};
    if (j == q) return {cx, cy + b};
    if (j == 2 * q) return {cx - a, cy};
    const double x = j < q ? cx + a - j * a / q : cx - (j - q) * a / q;
    const double across = x - cx;
    return {x, cy + b / a * std::sqrt(std::max(0.0, a * a - across * across))};
  }
};

// A whole turn less its tolerance and beyond counts as the angle a turn less.
double belowTurn(double angle) {
  return kv_parmge(angle, KV_TWO_PI, eps) ? angle - KV_TWO_PI : angle;
}

// The upper half, then its points before (cx - a, cy) mirrored below the
// centre in reverse, so the list runs counter-clockwise round to its first
// point. Every vertex is numbered 1.
int32_t appendWholeEllipse(const Ellipse& ellipse, double z, int32_t datatype, int32_t* segments,
                           int32_t* count, list_hdr* list) {
  const int32_t n = kv::segmentsInMultiples(*segments, 4);
  *segments = n;
  const int32_t q = n / 4;
  kv::VertexAppender vertices(list, datatype);
  bool made = true;
  for (int32_t j = 0; made && j <= 2 * q; ++j) {
    const pnt_2d p = ellipse.upper(j, q);
    made = vertices.add(1, p.x, p.y, z);
  }
  for (int32_t j = 2 * q - 1; made && j >= 0; --j) {
    const pnt_2d p = ellipse.upper(j, q);
    made = vertices.add(1, p.x, 2 * ellipse.cy - p.y, z);
  }
  if (!made) {
    vertices.takeBack();
    return 80;
  }
  *count = n + 1;
  return 0;
}

// Counter-clockwise from start to end; the last point lies at end itself.
int32_t appendEllipticArc(const Ellipse& ellipse, double z, int32_t datatype, bool numbered,
                          int32_t* segments, double start, double end, list_hdr* list) {
  const int32_t n = std::max(*segments, 1);
  *segments = n;
  const double sweep = end >= start ? end - start : KV_TWO_PI - start + end;
  kv::VertexAppender vertices(list, datatype);
  for (int64_t i = 0; i <= n; ++i) {
    const pnt_2d p = ellipse.at(i == n ? end : belowTurn(start + i * sweep / n));
    if (!vertices.add(numbered ? static_cast<int32_t>(i) : 1, p.x, p.y, z)) {
      vertices.takeBack();
      return 80;
    }
  }
  return 0;
}

}  // namespace

extern "C" {

int32_t kv_ellipse_pnt2d(double cx, double cy, double a, double b, double angle, pnt_2d* out) {
  if (a <= eps || b <= eps) return 75;
  *out = Ellipse{cx, cy, a, b}.at(belowTurn(angle));
  return 0;
}

int32_t kv_ellipse_pnt_3d(double cx, double cy, double cz, double a, double b, double angle,
                          pnt_3d* out) {
  if (a <= eps || b <= eps) {
    kv_display_msg("BADRECT", 75, "kv_ellipse_pnt_3d");
    return 75;
  }
  const pnt_2d p = Ellipse{cx, cy, a, b}.at(belowTurn(angle));
  *out = {p.x, p.y, cz};
  return 0;
}

int32_t kv_ellipsepnts(const rect_2d* rect, int32_t* segments, int32_t* count, list_hdr* list) {
  *count = 0;
  if (!list) return 40;
  const double a = (rect->x2 - rect->x1) / 2, b = (rect->y2 - rect->y1) / 2;
  if (a <= eps || b <= eps) return 75;
  return appendWholeEllipse({rect->x1 + a, rect->y1 + b, a, b}, 0.0, LL_POLY_2D, segments, count,
                            list);
}

// The semi-axes are the corners' distances halved, and the centre lies that
// far from p1 towards +x and +y whichever corner p2 is.
int32_t kv_ellipsepnts_3d(const pnt_3d* p1, const pnt_3d* p2, int32_t* segments, int32_t* count,
                          list_hdr* list) {
  *count = 0;
  if (!list) return 40;
  const double a = std::fabs(p2->x - p1->x) / 2, b = std::fabs(p2->y - p1->y) / 2;
  if (a <= eps || b <= eps) {
    kv_display_msg("BADRECT", 75, "kv_ellipsepnts");
    return 75;
  }
  return appendWholeEllipse({p1->x + a, p1->y + b, a, b}, p1->z, LL_POLY_3D, segments, count, list);
}

int32_t kv_elliptic_arc2d(const rect_2d* rect, int32_t* segments, double start, double end,
                          list_hdr* list) {
  if (!list) return 40;
  const double a = (rect->x2 - rect->x1) / 2, b = (rect->y2 - rect->y1) / 2;
  if (a <= eps || b <= eps) return 75;
  return appendEllipticArc({rect->x1 + a, rect->y1 + b, a, b}, 0.0, LL_POLY_2D, false, segments,
                           start, end, list);
}

int32_t kv_elliptic_arc_3d(const pnt_3d* p1, const pnt_3d* p2, int32_t* segments, double start,
                           double end, list_hdr* list) {
  if (!list) return 40;
  const double a = std::fabs(p2->x - p1->x) / 2, b = std::fabs(p2->y - p1->y) / 2;
  if (a <= eps || b <= eps) {
    kv_display_msg("BADRECT", 75, "kv_elliptic_arc_3d");
    return 75;
  }
  return appendEllipticArc({p1->x + a, p1->y + b, a, b}, p1->z, LL_POLY_3D, true, segments, start,
                           end, list);
}

// An offset that shrinks a semi-axis exactly to 0 is accepted.
int32_t kv_offset_elliptic_arc_2d(double a, double b, double offset, double* a_out, double* b_out) {
  if (offset < -eps &&
      (kv_parmgt(std::fabs(offset), a, eps) || kv_parmgt(std::fabs(offset), b, eps)))
    return 1;
  *a_out = a + offset;
  *b_out = b + offset;
  return 0;
}

}  // extern "C"
