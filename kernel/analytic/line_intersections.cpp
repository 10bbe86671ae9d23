// Intersections of straight lines in the plane: implicit and parametric lines,
// segments and the coordinate axes. Nothing is written when nothing is found,
// unless a function says otherwise.

#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cstdint>

namespace {

using kv::eps;
using kv::nearZero;

bool sameLine(const ile_2d& l1, const ile_2d& l2) {
  return nearZero(l1.a - l2.a) && nearZero(l1.b - l2.b) && nearZero(l1.c - l2.c);
}

// A point of no-length segment on a parametric line: off the line by no more
// than the tolerance, at any parameter. A line without direction has no points.
int32_t pointOnLine(const ple_2d& line, const pnt_2d& p, pnt_2d* out) {
  if (nearZero(line.dx) && nearZero(line.dy)) return 0;
  if (kv_distpntln_ple(&p, &line) > eps) return 0;
  *out = p;
  return 1;
}

}  // namespace

extern "C" {

int32_t kv_intersect_ile(const ile_2d* l1, const ile_2d* l2, pnt_2d* out) {
  const double det = l1->a * l2->b - l1->b * l2->a;
  if (sameLine(*l1, *l2) || nearZero(det)) return 0;
  const double inverse = kv_inverse(det);
  *out = {(l2->c * l1->b - l1->c * l2->b) * inverse, (l2->a * l1->c - l2->c * l1->a) * inverse};
  return 1;
}

int32_t kv_intersect_ple(const ple_2d* l1, const ple_2d* l2, pnt_2d* out) {
  const double det = l2->dx * l1->dy - l2->dy * l1->dx;
  if (nearZero(det)) return 0;
  const double wx = l2->x0 - l1->x0, wy = l2->y0 - l1->y0;
  const double t = (wy * l2->dx - wx * l2->dy) / det;
  *out = {l1->x0 + t * l1->dx, l1->y0 + t * l1->dy};
  kv_set_zeropnt_2d(out);
  return 1;
}

int32_t kv_intersect_pil(const ile_2d* ile, const ple_2d* ple, pnt_2d* out) {
  const double det = ile->a * ple->dx + ile->b * ple->dy;
  if (nearZero(det)) return 0;
  const double k = ple->x0 * ple->dy - ple->y0 * ple->dx;
  *out = {(ile->b * k - ile->c * ple->dx) / det, -(ile->a * k + ile->c * ple->dy) / det};
  return 1;
}

// A segment without length meets the line only when its point satisfies the
// equation exactly.
int32_t kv_intersect_ils(const ile_2d* line, const line_2d* segment, pnt_2d* out) {
  ile_2d own;
  if (kv_lineeq_ile(&segment->start, &segment->end, &own) != 0) {
    const pnt_2d& p = segment->start;
    if (line->a * p.x + line->b * p.y != -line->c) return 0;
    *out = p;
    return 1;
  }
  pnt_2d crossing;
  if (!kv_intersect_ile(line, &own, &crossing) || !kv_inbetween(segment, &crossing)) return 0;
  *out = crossing;
  return 1;
}

int32_t kv_intersect_pls(const ple_2d* line, const line_2d* segment, pnt_2d* out) {
  ple_2d own;
  if (kv_lineeq_ple(&segment->start, &segment->end, &own) != 0)
    return pointOnLine(*line, segment->start, out);
  pnt_2d crossing;
  if (!kv_intersect_ple(&own, line, &crossing) || !kv_inbetween(segment, &crossing)) return 0;
  *out = crossing;
  return 1;
}

int32_t kv_intersect(int32_t mode, const ile_2d* i1, const ile_2d* i2, const ple_2d* p1,
                     const ple_2d* p2, const line_2d* s1, const line_2d* s2, pnt_2d* out,
                     int32_t* result) {
  *result = 0;
  switch (static_cast<uint32_t>(mode)) {
    case 0: *result = kv_intersect_ile(i1, i2, out); break;
    case 1: *result = kv_intersect_ple(p1, p2, out); break;
    case 2: *result = kv_intersect_pil(i1, p1, out); break;
    case 3: *result = kv_intersect_ls(s1, s2, out); break;
    case 4: *result = kv_intersect_ils(i1, s1, out); break;
    case 5: *result = kv_intersect_pls(p1, s1, out); break;
    default: return mode;
  }
  return *result;
}

int32_t kv_axisintersect(int32_t mode, const ile_2d* line, pnt_2d* out) {
  if (mode == 0 && !nearZero(line->a)) {
    *out = {-line->c / line->a, 0};
    return 1;
  }
  if (mode == 1 && !nearZero(line->b)) {
    *out = {0, -line->c / line->b};
    return 1;
  }
  return 0;
}

// A segment without length, or one running along the axis, meets the axis
// with its first point when that point lies on it. Otherwise the crossing of
// its line is written whether or not it falls on the segment.
int32_t kv_axisintersect_ls(int32_t mode, const line_2d* segment, pnt_2d* out) {
  if (mode != 0 && mode != 1) return 0;
  const pnt_2d& first = segment->start;
  const double across = mode == 0 ? first.y : first.x;
  ile_2d line;
  if (kv_lineeq_ile(&segment->start, &segment->end, &line) != 0 ||
      nearZero(mode == 0 ? line.a : line.b)) {
    if (!nearZero(across)) return 0;
    *out = first;
    return 1;
  }
  kv_axisintersect(mode, &line, out);
  return kv_inbetween(segment, out);
}

}  // extern "C"
