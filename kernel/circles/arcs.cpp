// Arc records from points, a centre, angles, chords and radii, and the end
// points of an arc.

#include "kernel/circles/arc_math.h"
#include "kernel/analytic/clamped_acos.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/numbers/turns.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace {

using kv::eps;

double directionOf(const pnt_2d& from, const pnt_2d& to) { return kv_arcangle(2, &from, &to); }

// The end of a sweep from s by at most a half turn, brought below a full
// turn once; an end on the full turn itself becomes 0.
double endAfterSweep(double s, double sweep) {
  const double end = s + sweep;
  if (kv_parmgt(end, KV_TWO_PI, eps)) return end - KV_TWO_PI;
  return kv_parmeq(end, KV_TWO_PI, eps) ? 0.0 : end;
}

}  // namespace

extern "C" {

void kv_arc_end_pnts(const arc_2d* arc, pnt_2d* start_out, pnt_2d* end_out) {
  // The record numbers its units differently from kv_pntangledist.
  int32_t mode = 1;
  if (arc->angle_unit == 1) mode = 0;
  if (arc->angle_unit == 2) mode = 2;
  const pnt_2d centre{arc->cx, arc->cy};
  kv_pntangledist(mode, &centre, arc->radius, arc->start_angle, start_out);
  kv_pntangledist(mode, &centre, arc->radius, arc->end_angle, end_out);
}

// The arc runs from p1 to p3 when p2's direction lies on the counter-clockwise
// sweep from p1 to p3, and from p3 to p1 otherwise.
int32_t kv_arc_3pnts(const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3, arc_2d* arc) {
  pnt_2d centre;
  double radius = 0.0;
  if (!kv::circleThroughPoints(*p1, *p2, *p3, centre, radius)) return 5;
  const double a1 = directionOf(centre, *p1), a2 = directionOf(centre, *p2);
  const double a3 = directionOf(centre, *p3);
  bool fromP1 = true;
  if (kv_parmlt(a1, a3, eps))
    fromP1 = !(kv_parmgt(a2, a3, eps) || kv_parmlt(a2, a1, eps));
  else if (kv_parmgt(a1, a3, eps))
    fromP1 = kv_parmgt(a2, a1, eps) || kv_parmlt(a2, a3, eps);
  *arc = {centre.x, centre.y, radius, 0, fromP1 ? a1 : a3, fromP1 ? a3 : a1};
  return 0;
}

void kv_arc_sca(const pnt_2d* start, const pnt_2d* centre, double angle, arc_2d* arc) {
  *arc = {centre->x, centre->y, kv_distance(centre, start), 0, 0.0, 0.0};
  if (kv_parmzero(angle, eps)) {
    arc->start_angle = arc->end_angle = directionOf(*centre, *start);
  } else if (!kv_samepnt(start, centre)) {
    arc->start_angle = directionOf(*centre, *start);
    arc->end_angle = kv::intoArcTurn(arc->start_angle + kv::raisedAboveZero(angle, KV_TWO_PI));
  }
}

void kv_arc_sce(const pnt_2d* start, const pnt_2d* centre, const pnt_2d* end, arc_2d* arc) {
  *arc = {};
  if (kv_samepnt(centre, start) || kv_samepnt(centre, end) || kv_samepnt(start, end)) return;
  *arc = {centre->x,
          centre->y,
          kv_distance(centre, start),
          0,
          directionOf(*centre, *start),
          directionOf(*centre, *end)};
}

int32_t kv_arc_scl(const pnt_2d* start, const pnt_2d* centre, double chord, arc_2d* arc) {
  const double r = kv_distance(centre, start);
  const double s = directionOf(*centre, *start);
  *arc = {centre->x, centre->y, r, 0, s, s};
  const double length = std::fabs(chord);
  if (kv_parmzero(chord, eps)) return 0;
  if (kv_parmgt(length, 2.0 * r, eps)) {
    arc->end_angle = endAfterSweep(s, KV_PI);
    return 72;
  }
  // The angle at the centre, opposite the chord, of the triangle with the
  // chord and two radii as sides.
  double theta = 0.0, atStart = 0.0, atEnd = 0.0;
  kv_sssoblique(&length, &r, &r, &theta, &atStart, &atEnd);
  if (chord > 0.0) {
    arc->end_angle = endAfterSweep(s, theta);
  } else {
    // Clockwise from the start point: stored counter-clockwise towards it.
    double from = s - theta;
    if (kv_parmltzero(from, eps) && kv_parmlt(s, KV_PI, eps)) from += KV_TWO_PI;
    arc->start_angle = from;
  }
  return 0;
}

// Coinciding points give no circle of the radius through both: the record is
// zeroed as for a radius of 0.
int32_t kv_arc_ser(const pnt_2d* p1, const pnt_2d* p2, double radius, arc_2d* arc) {
  const double d = kv_distance(p1, p2);
  const double diameter = 2.0 * radius;
  const double tolerance = vorn::Tolerance{eps}.allowance(diameter);
  const bool tooShort = d > diameter + tolerance;
  const int32_t result = tooShort ? 72 : 0;
  const double r = tooShort ? d / 2.0 : radius;
  *arc = {0.0, 0.0, r, 0, 0.0, 0.0};
  if (kv_parmzero(r, eps) || kv_samepnt(p1, p2)) {
    *arc = {};
    return result;
  }
  pnt_2d centre;
  if (std::fabs(d - diameter) <= tolerance) {
    kv_midpoint(p1, p2, &centre);
  } else {
    // The centre lies left of p1 -> p2, so the arc from p1 to p2 is the minor one.
    const double beta = kv::clampedAcos(d / (2.0 * r));
    kv_pntangledist(1, p1, r, directionOf(*p1, *p2) + beta, &centre);
  }
  arc->cx = centre.x;
  arc->cy = centre.y;
  arc->start_angle = directionOf(centre, *p1);
  arc->end_angle = directionOf(centre, *p2);
  return result;
}

}  // extern "C"
