// Distances, equality and order of points, and midpoints, with the kernel's
// tolerance: absolute for equality, relative for order.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace {

// Half the distance between two coordinates, 0 when it is within the tolerance.
double halfGap(double from, double to) {
  const double half = std::fabs(to - from) / 2;
  return half <= KV_TOLERANCE ? 0.0 : half;
}

}  // namespace

extern "C" {

double kv_distance(const pnt_2d* a, const pnt_2d* b) {
  const double dx = b->x - a->x, dy = b->y - a->y;
  return std::sqrt(dx * dx + dy * dy);
}

double kv_distance_3d(const pnt_3d* a, const pnt_3d* b) {
  if (kv_samepnt3d(a, b)) return 0.0;
  const double dx = b->x - a->x, dy = b->y - a->y, dz = b->z - a->z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double kv_distancespace(const pnt_3d* a, const pnt_3d* b) { return kv_distance_3d(a, b); }

int32_t kv_samepnt(const pnt_2d* a, const pnt_2d* b) {
  return kv_parmzero(a->x - b->x, KV_TOLERANCE) && kv_parmzero(a->y - b->y, KV_TOLERANCE);
}

int32_t kv_samepnt3d(const pnt_3d* a, const pnt_3d* b) {
  return kv_parmzero(a->x - b->x, KV_TOLERANCE) && kv_parmzero(a->y - b->y, KV_TOLERANCE) &&
         kv_parmzero(a->z - b->z, KV_TOLERANCE);
}

int32_t kv_smallerpnt(const pnt_2d* a, const pnt_2d* b) {
  if (kv_parmne(a->x, b->x, KV_TOLERANCE)) return kv_parmlt(a->x, b->x, KV_TOLERANCE);
  return kv_parmle(a->y, b->y, KV_TOLERANCE);
}

// Moves from a towards b by half the gap, so a coordinate on which the points
// nearly agree stays exactly a's.
void kv_midpoint(const pnt_2d* a, const pnt_2d* b, pnt_2d* out) {
  const double hx = halfGap(a->x, b->x), hy = halfGap(a->y, b->y);
  const double x = a->x <= b->x ? a->x + hx : a->x - hx;
  const double y = a->y <= b->y ? a->y + hy : a->y - hy;
  *out = {x, y};
}

void kv_mplinespace(const line_3d* segment, pnt_3d* out) {
  const pnt_3d p = segment->start, q = segment->end;
  if (kv_samepnt3d(&p, &q)) {
    *out = p;
    return;
  }
  auto middle = [](double from, double to) {
    const double half = std::fabs(to - from) / 2;
    return kv_parmlt(from, to, KV_TOLERANCE) ? from + half : from - half;
  };
  *out = {middle(p.x, q.x), middle(p.y, q.y), middle(p.z, q.z)};
}

void kv_set_zeropnt_2d(pnt_2d* point) {
  kv_settozero(&point->x);
  kv_settozero(&point->y);
}

void kv_set_zeropnt_3d(pnt_3d* point) {
  kv_settozero(&point->x);
  kv_settozero(&point->y);
  kv_settozero(&point->z);
}

}  // extern "C"
