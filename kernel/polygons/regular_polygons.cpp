// The vertices of regular polygons: equal steps round a circle, counter-
// clockwise from a start angle.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

// Vertex i of n about the centre, the first at the start angle in radians; the
// step is 360 / n degrees at the kernel's ten-decimal radians per degree.
pnt_2d vertexAt(double cx, double cy, double radius, int32_t n, int32_t i, double start) {
  const double angle = start + i * ((360.0 / n) * KV_RADIANS_PER_DEGREE);
  pnt_2d p{cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
  kv_set_zeropnt_2d(&p);
  return p;
}

}  // namespace

extern "C" {

int32_t kv_polygonpnts(const pnt_2d* centre, double radius, int32_t n, pnt_2d* points,
                       double* side) {
  if (n < 3) return 23;
  if (kv_parmzero(radius, eps)) return 33;
  for (int32_t i = 0; i < n; ++i) points[i] = vertexAt(centre->x, centre->y, radius, n, i, 0.0);
  if (side) *side = kv_distance(&points[0], &points[1]);
  return 0;
}

// A vertex that cannot be made stops the list where it is; the closing copy
// has its own code.
int32_t kv_regpolyxypnts(const pnt_2d* centre, double radius, int32_t n, list_hdr* list) {
  if (!list) return -40;
  if (n < 3) return -32;
  if (kv_parmzero(radius, eps)) return -33;
  const auto append = [&](int32_t i, int32_t number) {
    const pnt_2d p = vertexAt(centre->x, centre->y, radius, n, i, 0.0);
    return kv::addRecord(list, LL_TAIL, kv::newPointRecord(LL_POLY_2D, {p.x, p.y, 0.0}, number),
                         LL_POLY_2D);
  };
  for (int32_t i = 0; i < n; ++i)
    if (!append(i, i + 1)) return 80;
  if (!append(0, n + 1)) return -80;
  return list->count;
}

// A vertex that cannot be made is left out; the numbers stay consecutive.
int32_t kv_regpolyxyzpnts(const pnt_3d* centre, double radius, int32_t n, int32_t* seqnr,
                          double start_angle, list_hdr* list) {
  if (!list || !centre || !seqnr) return 0;
  const auto append = [&](const pnt_3d& p) {
    if (kv::addRecord(list, LL_TAIL, kv::newPointRecord(LL_POLY_3D, p, *seqnr + 1), LL_POLY_3D))
      ++*seqnr;
  };
  if (kv_parmzero(radius, eps)) {
    append(*centre);
    return 0;
  }
  if (n < 3) n = 3;
  const double start = start_angle * KV_RADIANS_PER_DEGREE;
  for (int32_t i = 0; i < n; ++i) {
    const pnt_2d p = vertexAt(centre->x, centre->y, radius, n, i, start);
    append({p.x, p.y, centre->z});
  }
  return n;
}

}  // extern "C"
