// Arc length, box, offset and mirror, and where a point lies against an arc.

#include "kernel/circles/arc_math.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace {

using kv::eps;
constexpr double inverseTwoPi = 0.15915494309137826;

double distanceFromCentre(const arc_2d& arc, const pnt_2d& p) {
  const pnt_2d centre{arc.cx, arc.cy};
  return kv_distance(&centre, &p);
}

// An angle on the full turn is written as 0.
double belowFullTurn(double degrees) {
  return vorn::kEngineTolerance.eq(degrees, 360.0) ? 0.0 : degrees;
}

}  // namespace

extern "C" {

// The angles are not brought into one turn, so equal angles give 0.
double kv_arclength(const arc_2d* arc) {
  if (arc->angle_unit == 2) return 0.0;
  double start = arc->start_angle, end = arc->end_angle;
  if (arc->angle_unit == 1) {
    start = kv_radian(start);
    end = kv_radian(end);
  }
  const double sweep = kv_parmgt(start, end, eps) ? (KV_TWO_PI - start) + end : end - start;
  return sweep * inverseTwoPi * (arc->radius * KV_TWO_PI);
}

// Leaving quadrant 1 counter-clockwise the arc passes the top of the circle,
// leaving 2 the left, 3 the bottom and 4 the right.
void kv_arcrectangle(const circle_2d* circle, const pnt_2d* start, const pnt_2d* end,
                     rect_2d* rect_out) {
  const double cx = circle->cx, cy = circle->cy, r = circle->radius;
  const pnt_2d fromCentre{start->x - cx, start->y - cy}, toCentre{end->x - cx, end->y - cy};
  const int32_t first = kv_quadrant_pnt(&fromCentre), last = kv_quadrant_pnt(&toCentre);
  if (first == last) {
    kv_samequadrant(rect_out, start, end, first, cx, cy, r);
    return;
  }
  rect_2d box{kv_rmin(start->x, end->x), kv_rmin(start->y, end->y), kv_rmax(start->x, end->x),
              kv_rmax(start->y, end->y)};
  for (int32_t quadrant = first; quadrant != last; quadrant = quadrant % 4 + 1) {
    switch (quadrant) {
      case 1: box.y2 = cy + r; break;
      case 2: box.x1 = cx - r; break;
      case 3: box.y1 = cy - r; break;
      default: box.x2 = cx + r; break;
    }
  }
  *rect_out = box;
}

void kv_arc_rect(const circle_2d* circle, const pnt_2d* start, const pnt_2d* end,
                 rect_2d* rect_out) {
  rect_2d box;
  kv_arcrectangle(circle, start, end, &box);
  kv_set_rect_2d(box.x1, box.y1, box.x2, box.y2, rect_out);
}

int32_t kv_offset_circular_arc_2d(const arc_2d* arc, double offset, arc_2d* out) {
  if (kv_parmltzero(offset, eps) && kv_parmgt(std::fabs(offset), arc->radius, eps)) {
    *out = *arc;
    return 1;
  }
  kv_set_arc_2d(arc->cx, arc->cy, arc->radius + offset, arc->angle_unit, arc->start_angle,
                arc->end_angle, out);
  return 0;
}

void kv_chgarcdir(double start, double end, double* new_start_out, double* new_end_out) {
  *new_start_out = belowFullTurn(360.0 - end);
  *new_end_out = belowFullTurn(360.0 - start);
}

double kv_dist_endpnt_arc(const arc_2d* arc, const pnt_2d* p) {
  pnt_2d start, end;
  kv_arc_end_pnts(arc, &start, &end);
  const double toStart = kv_distance(p, &start), toEnd = kv_distance(p, &end);
  return kv_parmle(toEnd, toStart, eps) ? toEnd : toStart;
}

// Off the arc's sweep the nearest point of the arc is one of its ends.
double kv_distpntarc(const arc_2d* arc, const pnt_2d* p) {
  // kv_arcangle numbers the units the other way round from the record.
  int32_t unit = 2;
  if (arc->angle_unit == 1) unit = 1;
  if (arc->angle_unit == 2) unit = 0;
  const pnt_2d centre{arc->cx, arc->cy};
  const double direction = kv_arcangle(unit, &centre, p);
  if (!kv::directionOnSweep(direction, arc->start_angle, arc->end_angle))
    return kv_dist_endpnt_arc(arc, p);
  return std::fabs(distanceFromCentre(*arc, *p) - arc->radius);
}

int32_t kv_pntonarc(const arc_2d* arc, const pnt_2d* p) {
  if (!kv_parmeq(distanceFromCentre(*arc, *p), arc->radius, eps)) return 0;
  double start = 0.0, end = 0.0;
  if (arc->angle_unit >= 0 && arc->angle_unit <= 2) kv::arcAnglesInDegrees(*arc, start, end);
  const pnt_2d centre{arc->cx, arc->cy};
  return kv::directionOnSweep(kv_arcangle(1, &centre, p), start, end) ? 1 : 0;
}

}  // extern "C"
