// Arcs of bulged polyline segments: from the chord and bulge alone, and
// continuing a preceding line tangentially.

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace {

using kv::eps;
constexpr pnt_2d origin{0.0, 0.0};

// The included angle 4 atan|bulge| in degrees.
double includedAngle(double bulge) {
  return 4.0 * std::atan(std::fabs(bulge)) * KV_DEGREES_PER_RADIAN;
}

// How a bulge places the arc on the chord from (0, 0) to (d, 0): the included
// angle used, the side of the chord the centre lies on (0 on the chord), and
// whether the arc is stored from the second point to the first.
struct BulgeShape {
  double angle;
  int side;
  bool reversed;
};

// Bulges near 0 and near +-1 give half circles; a bulge of magnitude above 1
// gives the major arc on the side opposite to the minor arc of its sign.
BulgeShape shapeOf(double bulge) {
  const double magnitude = std::fabs(bulge);
  const bool reversed = bulge <= eps;
  if (magnitude <= eps || vorn::kEngineTolerance.eq(magnitude, 1.0)) return {180.0, 0, reversed};
  if (vorn::kEngineTolerance.gt(magnitude, 1.0))
    return {360.0 - includedAngle(bulge), reversed ? 1 : -1, reversed};
  return {includedAngle(bulge), reversed ? -1 : 1, reversed};
}

}  // namespace

extern "C" {

int32_t kv_arc_seb(const pnt_2d* p1, const pnt_2d* p2, double bulge, arc_2d* arc) {
  const double d = kv_distance(p1, p2);
  if (kv_parmzero(d, eps)) {
    *arc = {};
    return 0;
  }
  const double h = d / 2.0;
  // The chord's own frame: p1 at the origin, p2 at (d, 0).
  double toPlane[9];
  kv_getidmatrix2d(toPlane);
  kv_rotationmatrix2d(kv_arcangle(1, p1, p2), &origin, toPlane);
  kv_translatematrix2d(p1->x, p1->y, toPlane);

  const BulgeShape shape = shapeOf(bulge);
  pnt_2d local{h, 0.0};
  double radius = h;
  if (std::fabs(shape.angle - 180.0) > (180.0 + 1.0) * eps) {
    local.y = shape.side * h / std::tan(shape.angle / 2.0 * KV_RADIANS_PER_DEGREE);
    const pnt_2d chordEnd{d, 0.0};
    radius = kv_distance(&local, &chordEnd);
  }
  pnt_2d centre;
  kv_transformpnt2d(toPlane, &local, &centre);
  const pnt_2d& from = shape.reversed ? *p2 : *p1;
  const pnt_2d& to = shape.reversed ? *p1 : *p2;
  *arc = {
      centre.x, centre.y, radius, 1, kv_arcangle(1, &centre, &from), kv_arcangle(1, &centre, &to)};
  return shape.reversed ? 2 : 1;
}

// The centre is found in the frame of the line, which ends at the origin and
// runs along the x axis: the tangent arc at the origin has its centre on the
// y axis. When that arc does not sweep the bulge's angle the plain bulge arc
// is built instead.
int32_t kv_arc_lseb(const line_2d* line, const pnt_2d* p1, const pnt_2d* p2, double bulge,
                    arc_2d* arc) {
  const pnt_2d& a = line->start;
  const pnt_2d& b = line->end;
  if (kv_samepnt(&a, &b)) return kv_arc_seb(p1, p2, bulge, arc);

  const double alpha = kv_arcangle(1, &a, &b);
  double toLine[9];
  kv_getidmatrix2d(toLine);
  kv_translatematrix2d(-a.x, -a.y, toLine);
  kv_rotationmatrix2d(-alpha, &origin, toLine);
  pnt_2d lineEnd;
  kv_transformpnt2d(toLine, &b, &lineEnd);
  kv_translatematrix2d(-lineEnd.x, -lineEnd.y, toLine);
  pnt_2d q;
  kv_transformpnt2d(toLine, p2, &q);

  const pnt_2d up{0.0, 1.0};
  ile_2d bisector, yAxis;
  pnt_2d local;
  if (kv_linebisector(&origin, &q, &bisector) != 0 || kv_lineeq_ile(&origin, &up, &yAxis) != 0 ||
      !kv_intersect_ile(&bisector, &yAxis, &local))
    return kv_arc_seb(p1, p2, bulge, arc);

  double back[9];
  kv_getidmatrix2d(back);
  kv_translatematrix2d(lineEnd.x, lineEnd.y, back);
  kv_rotationmatrix2d(alpha, &origin, back);
  kv_translatematrix2d(a.x, a.y, back);
  pnt_2d centre;
  kv_transformpnt2d(back, &local, &centre);

  const bool counterClockwise = bulge > eps;
  const double start = kv_arcangle(1, &centre, counterClockwise ? p1 : p2);
  const double end = kv_arcangle(1, &centre, counterClockwise ? p2 : p1);
  if (std::fabs(kv_angle_diff(start, end) - includedAngle(bulge)) >= 1.0 - 2.0 * eps)
    return kv_arc_seb(p1, p2, bulge, arc);
  *arc = {centre.x, centre.y, kv_distance(&centre, p1), 1, start, end};
  return counterClockwise ? 1 : 2;
}

}  // extern "C"
