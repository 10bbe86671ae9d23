// Intersections with planes: two and three planes, and a line or segment with
// a plane.

#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

namespace {

using kv::basePoint;
using kv::direction;
using kv::eps;
using kv::normalOf;

double valueAt(const planeeq& plane, const pnt_3d& p) {
  return plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d;
}

// The line's point on the plane; false for a line parallel to it.
bool lineMeetsPlane(const ple_3d& line, const planeeq& plane, pnt_3d& point) {
  const pnt_3d n = normalOf(plane), base = basePoint(line), d = direction(line);
  const double along = kv_dotproduct_3d(&n, &d);
  if (kv_parmzero(along, eps)) return false;
  kv_get_point_on_line(&line, -valueAt(plane, base) / along, &point);
  return true;
}

bool betweenEnds(const line_3d& segment, const pnt_3d& p) {
  const pnt_3d &s = segment.start, &e = segment.end;
  return kv_between(p.x, s.x, e.x) && kv_between(p.y, s.y, e.y) && kv_between(p.z, s.z, e.z);
}

}  // namespace

extern "C" {

// The base point is the line's point nearest the origin.
int32_t kv_inttwoplanes(const planeeq* p1, const planeeq* p2, ple_3d* out) {
  const pnt_3d n1 = normalOf(*p1), n2 = normalOf(*p2);
  pnt_3d d;
  kv_crossproduct_3d(&n1, &n2, &d);
  const double squared = kv_vector_sqlen(&d);
  if (squared <= eps) return 0;
  const double e1 = p1->d * p2->b - p2->d * p1->b;
  const double e2 = p1->d * p2->c - p2->d * p1->c;
  const double e3 = p1->d * p2->a - p2->d * p1->a;
  const double k = 1.0 / squared;
  *out = {(e2 * d.y - e1 * d.z) * k,
          -(e2 * d.x - e3 * d.z) * k,
          (e1 * d.x - e3 * d.y) * k,
          d.x,
          d.y,
          d.z};
  return 1;
}

int32_t kv_intthreeplanes(const planeeq* p1, const planeeq* p2, const planeeq* p3, pnt_3d* out) {
  const double det = kv_get_det33(p1->a, p1->b, p1->c, p2->a, p2->b, p2->c, p3->a, p3->b, p3->c);
  if (kv_parmzero(det, eps)) return 0;
  const double inverse = kv_inverse(det);
  *out = {kv_get_det33(-p1->d, p1->b, p1->c, -p2->d, p2->b, p2->c, -p3->d, p3->b, p3->c) * inverse,
          kv_get_det33(p1->a, -p1->d, p1->c, p2->a, -p2->d, p2->c, p3->a, -p3->d, p3->c) * inverse,
          kv_get_det33(p1->a, p1->b, -p1->d, p2->a, p2->b, -p2->d, p3->a, p3->b, -p3->d) * inverse};
  return 1;
}

int32_t kv_intlineplane_ple(const ple_3d* line, const planeeq* plane, pnt_3d* out) {
  return lineMeetsPlane(*line, *plane, *out) ? 1 : 0;
}

// The crossing of the segment's line is written even when it lies off the
// segment; a segment without length meets the plane when its point lies on it.
int32_t kv_intlineplane_ls(const line_3d* segment, const planeeq* plane, pnt_3d* out) {
  ple_3d line;
  if (kv_lineeqspace(&segment->start, &segment->end, &line) != 0) {
    if (!kv_parmzero(valueAt(*plane, segment->start), eps)) return 0;
    *out = segment->start;
    return 1;
  }
  if (!lineMeetsPlane(line, *plane, *out)) return 0;
  return betweenEnds(*segment, *out) ? 1 : 0;
}

int32_t kv_intlineplane(int32_t mode, const line_3d* segment, const ple_3d* line,
                        const planeeq* plane, pnt_3d* out) {
  if (mode == 1) return kv_intlineplane_ple(line, plane, out);
  if (mode != 0) return 0;
  ple_3d own;
  pnt_3d crossing;
  if (kv_lineeqspace(&segment->start, &segment->end, &own) != 0 ||
      !lineMeetsPlane(own, *plane, crossing) || !betweenEnds(*segment, crossing))
    return 0;
  *out = crossing;
  return 1;
}

}  // extern "C"
