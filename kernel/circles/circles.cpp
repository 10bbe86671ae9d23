// Circles from points, squares and triangles, the circle's equation, the
// direction at a point, offsets and the point-in-circle test.

#include "kernel/circles/arc_math.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

// The distance from the incentre to a side's line, which the signed distance
// functions give with either sign.
double inscribedRadius(const pnt_2d& centre, const pnt_2d& p1, const pnt_2d& p2) {
  return std::fabs(kv_distpntline(2, &centre, &p1, &p2, nullptr, nullptr));
}

}  // namespace

extern "C" {

// Takes the two points as the ends of a diameter, so coincident points give radius 0 and no error;
// kv_circleequation tests for that before it calls here.
void kv_circle_2pnts(const pnt_2d* p1, const pnt_2d* p2, pnt_2d* centre_out, double* radius_out) {
  kv_midpoint(p1, p2, centre_out);
  *radius_out = kv_distance(p1, p2) / 2.0;
}

// Works in locals, so both outputs keep their old values when no circle passes through the points
// and 5 is returned.
int32_t kv_circle_3pnts(const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3, pnt_2d* centre_out,
                        double* radius_out) {
  pnt_2d centre;
  double radius = 0.0;
  if (!kv::circleThroughPoints(*p1, *p2, *p3, centre, radius)) return 5;
  *centre_out = centre;
  *radius_out = radius;
  return 0;
}

void kv_circle_sq(const pnt_2d* corner, double side, pnt_2d* centre_out, double* radius_out) {
  // A negative side counts by its size: side -4 gives h = 2 and a centre 2 right of and 2 above
  // the corner.
  const double h = std::fabs(side / 2.0);
  *centre_out = {corner->x + h, corner->y + h};
  *radius_out = h;
}

// The incentre is equally far from all three sides, so the distance to side p1-p2 alone gives the
// radius.
void kv_circle_triag(const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3, pnt_2d* centre_out,
                     double* radius_out) {
  pnt_2d centre;
  kv_int_bisect_tria(p1, p2, p3, &centre);
  const line_2d side{*p1, *p2};
  *centre_out = centre;
  *radius_out = std::fabs(kv_distpntln_ls(&centre, &side));
}

// Modes 0 and 3 never read p3. Each failure returns before out is touched.
int32_t kv_circleequation(int32_t mode, const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3,
                          circleeq* out) {
  pnt_2d centre;
  double radius = 0.0;
  switch (mode) {
    case 0:
      if (kv_samepnt(p1, p2)) return 5;
      kv_circle_2pnts(p1, p2, &centre, &radius);
      break;
    case 1:
      if (kv_circle_3pnts(p1, p2, p3, &centre, &radius) != 0) return 5;
      break;
    case 2:
      kv_int_bisect_tria(p1, p2, p3, &centre);
      radius = inscribedRadius(centre, *p1, *p2);
      break;
    case 3: {
      // p1 is the lower-left corner.
      const double dx = p1->x - p2->x, dy = p1->y - p2->y;
      if (kv_samepnt(p1, p2)) return 5;
      // The differences are compared with their signs, so the corners must lie on a rising
      // diagonal: (0,0) and (4,4) give centre (2,2) and radius 2, while (0,0) and (4,-4) differ by
      // 8 and return 10.
      if (std::fabs(dx - dy) > eps) return 10;
      centre = {p1->x + std::fabs(dx / 2), p1->y + std::fabs(dy / 2)};
      radius = std::fabs(dx / 2);
      break;
    }
    default: return 1;
  }
  out->cx = centre.x;
  out->cy = centre.y;
  out->radius = radius;
  kv_circlecoeff(out);
  return 0;
}

// Coefficients of x^2 + y^2 + d x + e y + f = 0. Centre (1,2) with radius 3 gives d = -2, e = -4,
// f = -4.
void kv_circlecoeff(circleeq* rec) {
  rec->d = rec->cx * -2.0;
  rec->e = rec->cy * -2.0;
  rec->f = -(-rec->cy * rec->cy - rec->cx * rec->cx + rec->radius * rec->radius);
}

int32_t kv_cpradcircle(circleeq* rec) {
  rec->cx = rec->d * -0.5;
  rec->cy = rec->e * -0.5;
  rec->radius = 0.0;
  // q is four times the squared radius: d = -2, e = -4, f = -4 give 36, hence radius 3. On 13 and
  // 14 the centre is already set and the radius stays 0.
  const double q = rec->d * rec->d + rec->e * rec->e - 4.0 * rec->f;
  if (kv_parmzero(q, eps)) return 13;
  if (q < -eps) return 14;
  rec->radius = std::sqrt(q) * 0.5;
  return 0;
}

// The normal points from the centre outwards through the point.
void kv_circle_stats(const pnt_2d* centre, double px, double py, vector_2d* tangent_out,
                     vector_2d* normal_out) {
  vector_2d radial, across;
  kv_line_to_vector_2d(centre->x, centre->y, px, py, &radial);
  kv_normalvector2d(&radial, &across);
  kv_unitvector2d(&across, tangent_out);
  kv_unitvector2d(&radial, normal_out);
}

void kv_circle_stats_3d(double cx, double cy, double cz, double px, double py, double pz,
                        vector_3d* tangent_out, vector_3d* normal_out) {
  vector_3d radial, across{};
  kv_line_to_vector_3d(cx, cy, cz, px, py, pz, &radial);
  kv_normalvector3d(&radial, &across);
  kv_unitvector(&across, tangent_out);
  kv_unitvector(&radial, normal_out);
}

int32_t kv_offset_circle_2d(const circle_2d* circle, double offset, circle_2d* out) {
  // Radius 5 with offset -5 passes and gives radius 0; offset -6 returns 1 with the circle
  // unchanged.
  if (kv_parmltzero(offset, eps) && kv_parmgt(std::fabs(offset), circle->radius, eps)) {
    *out = *circle;
    return 1;
  }
  *out = {circle->cx, circle->cy, circle->radius + offset};
  return 0;
}

int32_t kv_incircle(const circle_2d* circle, const pnt_2d* p) {
  // Must precede the centre test, or a circle without radius would hold its own centre.
  if (kv_parmzero(circle->radius, eps)) return 0;
  const pnt_2d centre{circle->cx, circle->cy};
  if (kv_samepnt(p, &centre)) return 1;
  return kv_parmle(kv_distance(&centre, p), circle->radius, eps) ? 1 : 0;
}

// A second exported name for the same code; an alias needs its target defined in this translation
// unit under its unmangled name.
int32_t kv_in_circle(const circle_2d*, const pnt_2d*) __attribute__((alias("kv_incircle")));

}  // extern "C"
