// Plane equations from points and lines, their normal form, points on planes
// and the parallel test of two planes.

#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;
using kv::nearZero;
using kv::vanishes;

pnt_3d difference(const pnt_3d* to, const pnt_3d* from) {
  return {to->x - from->x, to->y - from->y, to->z - from->z};
}

pnt_3d direction(const ple_3d* line) { return {line->dx, line->dy, line->dz}; }

pnt_3d direction(const line_3d* segment) { return difference(&segment->end, &segment->start); }

// Writes the plane with the normal through the point; 25 when the normal is zero.
int32_t writePlane(const pnt_3d& normal, const pnt_3d* through, planeeq* out) {
  *out = {normal.x, normal.y, normal.z, -kv_dotproduct_3d(&normal, through)};
  // The plane is written before this test, so a result of 25 still leaves a zero normal in the
  // output.
  return vanishes(normal) ? 25 : 0;
}

// The plane through p2 that holds the direction and p2 - p1.
int32_t planeOfDirectionAndPoints(const pnt_3d& along, const pnt_3d* p1, const pnt_3d* p2,
                                  planeeq* out) {
  const pnt_3d across = difference(p2, p1);
  // A result of 24 leaves the output untouched. A direction parallel to p2 - p1 passes this test,
  // but its cross product vanishes and writePlane then reports 25.
  if (vanishes(along) || vanishes(across)) return 24;
  pnt_3d normal;
  kv_crossproduct_3d(&along, &across, &normal);
  return writePlane(normal, p2, out);
}

bool ratiosAgree(double r, double s) { return kv_parmeq(r, s, eps); }

// Two normals along one axis: parallel when both have that component; a
// normal that has none is no plane at all.
int32_t sameAxis(double first, double second) {
  if (!nearZero(first) && !nearZero(second)) return 1;
  kv_display_msg("BADPLANE", 25, "kv_parallelplanes");
  return 0;
}

}  // namespace

extern "C" {

int32_t kv_normalizeplane(planeeq* plane) {
  const double squared = plane->a * plane->a + plane->b * plane->b + plane->c * plane->c;
  if (squared <= eps) {
    kv_display_msg("BADPLANE", 25, "kv_normalizeplane");
    return 25;
  }
  // The test is on the squared length, which deviates from 1 about twice as much as the length
  // does, hence 2 * eps. A plane that passes keeps its exact coefficients.
  if (std::fabs(squared - 1.0) <= 2 * eps) return 0;
  // Scaling d with the normal keeps the same points on the plane: (0, 0, 2, -6) has squared length
  // 4 and factor 0.5, giving (0, 0, 1, -3), still z = 3.
  const double factor = kv_inverse(std::sqrt(squared));
  *plane = {plane->a * factor, plane->b * factor, plane->c * factor, plane->d * factor};
  return 0;
}

int32_t kv_planeeq_3p(const pnt_3d* p1, const pnt_3d* p2, const pnt_3d* p3, planeeq* out) {
  const pnt_3d u = difference(p2, p1), v = difference(p3, p1);
  // This catches coinciding points only. Distinct points on one line, such as x = 0, 1 and 2 on
  // the x axis, get past it and end as 25 through their zero cross product.
  if (vanishes(u) || vanishes(v) || vanishes(difference(p3, p2))) return 24;
  pnt_3d normal;
  kv_crossproduct_3d(&u, &v, &normal);
  return writePlane(normal, p2, out);
}

int32_t kv_planeeq_2pple(const ple_3d* line, const pnt_3d* p1, const pnt_3d* p2, planeeq* out) {
  return planeOfDirectionAndPoints(direction(line), p1, p2, out);
}

int32_t kv_planeeq_2pls(const line_3d* segment, const pnt_3d* p1, const pnt_3d* p2, planeeq* out) {
  return planeOfDirectionAndPoints(direction(segment), p1, p2, out);
}

int32_t kv_planeeq_pnl(const ple_3d* line, const pnt_3d* p, planeeq* out) {
  writePlane(direction(line), p, out);
  return 0;
}

int32_t kv_planeeq_pnls(const line_3d* segment, const pnt_3d* p, planeeq* out) {
  return writePlane(direction(segment), p, out);
}

// The mode decides which pointers are read, and the rest are ignored: mode 2 needs only line and
// p1, mode 4 only segment and p1. An unknown mode returns 1 without writing the plane.
int32_t kv_planeequation(int32_t mode, const line_3d* segment, const ple_3d* line, const pnt_3d* p1,
                         const pnt_3d* p2, const pnt_3d* p3, planeeq* out) {
  switch (mode) {
    case 0: return kv_planeeq_3p(p1, p2, p3, out);
    case 1: return kv_planeeq_2pple(line, p1, p2, out);
    case 2: return kv_planeeq_pnl(line, p1, out);
    case 3: return kv_planeeq_2pls(segment, p1, p2, out);
    case 4: return kv_planeeq_pnls(segment, p1, out);
    default: return 1;
  }
}

// The normal keeps the length of the cross product, twice the triangle's area, and is zero for
// points on one line.
void kv_normal_to_plane(const pnt_3d* p1, const pnt_3d* p2, const pnt_3d* p3, pnt_3d* out) {
  const pnt_3d u = difference(p2, p1), v = difference(p3, p1);
  kv_crossproduct_3d(&u, &v, out);
}

void kv_plane_pnt(const planeeq* plane, int32_t mode, double* x, double* y, double* z) {
  const planeeq e = *plane;
  auto solve = [](double coefficient, double rest) {
    // A coefficient near zero means the plane does not fix this coordinate, so 0 is given instead
    // of dividing. For (0, 0, 2, -6) in mode 2, rest is -6 and z becomes 3.
    return nearZero(coefficient) ? 0.0 : -rest / coefficient;
  };
  if (mode == 0)
    *x = solve(e.a, e.b * *y + e.c * *z + e.d);
  else if (mode == 1)
    *y = solve(e.b, e.a * *x + e.c * *z + e.d);
  else
    *z = solve(e.c, e.a * *x + e.b * *y + e.d);
}

// The cases run from normals with every component to normals along one axis;
// the order decides which case a pair of normals falls under.
int32_t kv_parallelplanes(const planeeq* p1, const planeeq* p2) {
  const double a1 = p1->a, b1 = p1->b, c1 = p1->c;
  const double a2 = p2->a, b2 = p2->b, c2 = p2->c;
  const bool aZero = nearZero(a1) && nearZero(a2), bZero = nearZero(b1) && nearZero(b2),
             cZero = nearZero(c1) && nearZero(c2);
  const bool aFull = !nearZero(a1) && !nearZero(a2), bFull = !nearZero(b1) && !nearZero(b2);

  // Only the second normal is tested because its components are the divisors. Opposite normals
  // count as parallel too: (1, 2, 3) against (-2, -4, -6) gives -0.5 for every ratio.
  if (!nearZero(a2) && !nearZero(b2) && !nearZero(c2))
    return ratiosAgree(a1 / a2, b1 / b2) && ratiosAgree(a1 / a2, c1 / c2);
  if (aZero && bZero) return sameAxis(c1, c2);
  if (aZero && cZero) return sameAxis(b1, b2);
  if (bZero && cZero) return sameAxis(a1, a2);
  if (aZero && bFull) {
    // At most one of the two can be near zero here, since the case with both was taken by the
    // aZero && cZero line. A z component in just one normal rules out parallel planes.
    if (nearZero(c1) || nearZero(c2)) return 0;
    return ratiosAgree(b1 / b2, c1 / c2);
  }
  if (bZero && aFull) {
    if (nearZero(c1) || nearZero(c2)) return 0;
    return ratiosAgree(a1 / a2, c1 / c2);
  }
  // What is left is parallel only for two normals in the xy plane with both components. Pairs such
  // as (1, 0, 0) and (1, 1, 0) end here as 0 because bFull is false.
  return cZero && aFull && bFull && ratiosAgree(b1 / b2, a1 / a2);
}

}  // extern "C"
