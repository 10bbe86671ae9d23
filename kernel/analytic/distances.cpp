// Distances from points to lines and planes, and between lines in space.

#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::basePoint;
using kv::direction;
using kv::eps;

// The signed distance from p to the line through the two distinct points, in
// normal form, so that the origin's side is negative.
double signedDistance(const pnt_2d* p, const pnt_2d* from, const pnt_2d* to) {
  ile_2d line;
  kv_lineeq_ile(from, to, &line);
  kv_normal_ile(&line);
  return kv_distpntln_ile(p, &line);
}

// |d x (w x d)| for the unit direction d and w = p - base: the length of w's
// part across the line. 0 when the direction cannot be made a unit vector.
double distanceAcross(const pnt_3d* p, ple_3d line) {
  if (kv_normallineeqspace(&line) != 0) return 0.0;
  const pnt_3d base = basePoint(line), d = direction(line);
  pnt_3d w;
  kv_vector_sub(p, &base, &w);
  pnt_3d across;
  kv_crossproduct_3d(&w, &d, &across);
  kv_crossproduct_3d(&d, &across, &across);
  return kv_vector_len(&across);
}

}  // namespace

extern "C" {

double kv_distpntln_ile(const pnt_2d* p, const ile_2d* line) {
  return line->a * p->x + line->b * p->y + line->c;
}

double kv_distpntln_ls(const pnt_2d* p, const line_2d* segment) {
  if (kv_samepnt(&segment->start, &segment->end)) return kv_distance(p, &segment->start);
  return signedDistance(p, &segment->start, &segment->end);
}

double kv_distpntln_ple(const pnt_2d* p, const ple_2d* line) {
  const double dx = line->dx, dy = line->dy;
  const double squared = dx * dx + dy * dy;
  if (squared <= eps) return 0.0;
  const double wx = p->x - line->x0, wy = p->y - line->y0;
  return std::hypot(wx * dy * dy - dx * dy * wy, wy * dx * dx - dx * dy * wx) / squared;
}

double kv_distpntline(int32_t mode, const pnt_2d* p, const pnt_2d* q1, const pnt_2d* q2,
                      const ile_2d* ile, const ple_2d* ple) {
  switch (mode) {
    case 0: return kv_distpntln_ile(p, ile);
    case 1: return kv_distpntln_ple(p, ple);
    case 2: return kv_samepnt(q1, q2) ? 0.0 : signedDistance(p, q1, q2);
    default: return 0.0;
  }
}

double kv_distpntlnsp_ls(const pnt_3d* p, const line_3d* segment) {
  ple_3d line;
  if (kv_lineeqspace(&segment->start, &segment->end, &line) != 0)
    return kv_distancespace(p, &segment->start);
  return distanceAcross(p, line);
}

double kv_distpntlnsp_ple(const pnt_3d* p, const ple_3d* line) { return distanceAcross(p, *line); }

double kv_distpntlinespace(int32_t mode, const pnt_3d* p, const line_3d* segment,
                           const ple_3d* line) {
  return mode == 1 ? kv_distpntlnsp_ple(p, line) : kv_distpntlnsp_ls(p, segment);
}

// The sign makes the origin's side negative whichever way the normal points.
double kv_distpntplane(const planeeq* plane, const pnt_3d* p) {
  const double squared = plane->a * plane->a + plane->b * plane->b + plane->c * plane->c;
  if (squared <= eps) {
    kv_display_msg("BADPLANE", 25, "kv_distpntplane");
    return 0.0;
  }
  const double value = (plane->a * p->x + plane->b * p->y + plane->c * p->z + plane->d) *
                       kv_inverse(std::sqrt(squared));
  return plane->d >= -eps ? -value : value;
}

double kv_distlinespace(const ple_3d* l1, const ple_3d* l2) {
  const pnt_3d d1 = direction(*l1), d2 = direction(*l2);
  pnt_3d normal;
  kv_crossproduct_3d(&d1, &d2, &normal);
  const pnt_3d base1 = basePoint(*l1), base2 = basePoint(*l2);
  if (kv_vector_sqlen(&normal) <= eps) return kv_distpntlnsp_ple(&base1, l2);
  pnt_3d between;
  kv_vector_sub(&base2, &base1, &between);
  return std::fabs(kv_dotproduct_3d(&between, &normal)) / kv_vector_len(&normal);
}

}  // extern "C"
