// Relations of points and lines: a point on a segment, a line or a ray, three
// points in line, and the meeting and perpendicular tests of two segments.

#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;
using kv::nearZero;

// The spherical coordinates of p - base.
sphercoord sphericalFrom(const pnt_3d& base, const pnt_3d& p) {
  const pnt_3d offset{p.x - base.x, p.y - base.y, p.z - base.z};
  sphercoord result;
  kv_recttospher(&offset, &result);
  return result;
}

bool sameAngles(const sphercoord& a, const sphercoord& b) {
  return kv_parmeq(a.theta, b.theta, eps) && kv_parmeq(a.phi, b.phi, eps);
}

// -1, 0 or 1: the side of the segment's line on which p lies.
int side(const line_2d& segment, const pnt_2d& p) {
  const double cross = (segment.end.x - segment.start.x) * (p.y - segment.start.y) -
                       (segment.end.y - segment.start.y) * (p.x - segment.start.x);
  return nearZero(cross) ? 0 : (cross > 0 ? 1 : -1);
}

bool strictlyOneSide(const line_2d& line, const line_2d& other) {
  return side(line, other.start) * side(line, other.end) > 0;
}

// The angle from p0 to p reduced below pi, so that opposite directions agree.
double halfTurnAngle(const pnt_2d* p0, const pnt_2d* p) {
  const double angle = kv_arcangle(2, p0, p);
  return kv_parmge(angle, KV_PI, eps) ? angle - KV_PI : angle;
}

}  // namespace

extern "C" {

int32_t kv_pointonline(const line_2d* segment, const pnt_2d* p) {
  const pnt_2d p1 = segment->start, p2 = segment->end;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  if (!nearZero(dx) && nearZero(dy))
    return kv_between(p->x, p1.x, p2.x) && kv_parmeq(p->y, p1.y, eps);
  if (nearZero(dx) && !nearZero(dy))
    return kv_between(p->y, p1.y, p2.y) && kv_parmeq(p->x, p1.x, eps);
  if (nearZero(dx) && nearZero(dy)) return kv_parmeq(p1.x, p->x, eps) && kv_parmeq(p1.y, p->y, eps);

  if (!kv_inbetween(segment, p)) return 0;
  if (kv_samepnt(p, &p1) || kv_samepnt(p, &p2)) return 1;
  if (nearZero(p->x - p1.x)) return 0;
  const double pointSlope = (p->y - p1.y) / (p->x - p1.x);
  return kv_parmeq(dy / dx, pointSlope, eps);
}

int32_t kv_point_on_line(const ple_3d* line, const pnt_3d* p) {
  const pnt_3d base{line->x0, line->y0, line->z0};
  const pnt_3d end{base.x + line->dx, base.y + line->dy, base.z + line->dz};
  if (kv_samepnt3d(p, &base) || kv_samepnt3d(p, &end)) return 1;
  const sphercoord toEnd = sphericalFrom(base, end), toPoint = sphericalFrom(base, *p);
  return sameAngles(toPoint, toEnd) && kv_parmle(toPoint.r, toEnd.r, eps);
}

// The ray begins at its base point, which therefore lies on it whatever the
// direction.
int32_t kv_point_on_vector(const ple_3d* line, const pnt_3d* p) {
  const pnt_3d base{line->x0, line->y0, line->z0};
  if (kv_samepnt3d(p, &base)) return 1;
  const pnt_3d end{base.x + line->dx, base.y + line->dy, base.z + line->dz};
  return sameAngles(sphericalFrom(base, *p), sphericalFrom(base, end));
}

int32_t kv_pnts_in_line(const pnt_2d* p0, const pnt_2d* p1, const pnt_2d* p2) {
  return kv_parmeq(halfTurnAngle(p0, p1), halfTurnAngle(p0, p2), eps);
}

// Segments on one line meet only where their boxes overlap: the side tests
// alone would join every two pieces of a line.
int32_t kv_intersectf(const line_2d* s1, const line_2d* s2) {
  if (strictlyOneSide(*s1, *s2) || strictlyOneSide(*s2, *s1)) return 0;
  const bool collinear = side(*s1, s2->start) == 0 && side(*s1, s2->end) == 0 &&
                         side(*s2, s1->start) == 0 && side(*s2, s1->end) == 0;
  if (!collinear) return 1;
  return kv_inbetween(s1, &s2->start) || kv_inbetween(s1, &s2->end) ||
         kv_inbetween(s2, &s1->start) || kv_inbetween(s2, &s1->end);
}

int32_t kv_perpendicular(const line_2d* l1, const line_2d* l2) {
  double m1 = 0.0, m2 = 0.0;
  const int32_t kind1 = kv_slope(l1, &m1), kind2 = kv_slope(l2, &m2);
  constexpr int32_t ordinary = 0, vertical = 8;
  if (kind1 == ordinary && kind2 == ordinary) return std::fabs(m1 * m2 + 1.0) <= 2 * eps;
  if (kind1 == vertical && kind2 == ordinary) return nearZero(m2);
  if (kind1 == ordinary && kind2 == vertical) return nearZero(m1);
  return 0;
}

}  // extern "C"
