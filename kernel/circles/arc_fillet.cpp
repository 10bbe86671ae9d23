// The arc of a given radius tangent to two lines: the fillet of their corner
// or the rest of its circle.

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

// The point that gives a line's ray from the corner: its first point, or its
// second when the first is the corner itself and so gives no direction.
const pnt_2d& rayPoint(const line_2d& line, const pnt_2d& corner) {
  return kv_samepnt(&line.start, &corner) ? line.end : line.start;
}

}  // namespace

extern "C" {

int32_t kv_arc_ttr(int32_t mode, const line_2d* line1, const line_2d* line2, double radius,
                   arc_2d* arc) {
  arc->radius = radius;
  ile_2d equation1, equation2;
  pnt_2d corner;
  if (kv_lineeq_ile(&line1->start, &line1->end, &equation1) != 0 ||
      kv_lineeq_ile(&line2->start, &line2->end, &equation2) != 0 ||
      !kv_intersect_ile(&equation1, &equation2, &corner))
    return 1;

  const pnt_2d& ray1 = rayPoint(*line1, corner);
  const pnt_2d& ray2 = rayPoint(*line2, corner);
  const double direction1 = kv_arcangle(2, &corner, &ray1);
  const double direction2 = kv_arcangle(2, &corner, &ray2);
  // Ray A has the smaller direction, ray B the larger.
  const bool firstIsA = kv_parmle(direction1, direction2, eps);
  const pnt_2d& rayA = firstIsA ? ray1 : ray2;
  const pnt_2d& rayB = firstIsA ? ray2 : ray1;
  const double aA = firstIsA ? direction1 : direction2;
  const double aB = firstIsA ? direction2 : direction1;

  // The corner is the counter-clockwise wedge from A to B, or from B round
  // through angle 0 to A; turning the wedge's first ray onto angle 0 gives
  // the half angle of the corner as half the direction of its other ray.
  const bool wedgeFromA = kv_parmle(aB - aA, KV_PI, eps);
  const double turn = (wedgeFromA ? -aA : KV_TWO_PI - aB) * KV_DEGREES_PER_RADIAN;
  pnt_2d turned;
  kv_rotatepnt2d(turn, &corner, wedgeFromA ? &rayB : &rayA, &turned);
  const double half = kv_arcangle(2, &corner, &turned) / 2.0;
  if (kv_parmzero(std::sin(half), eps)) return 1;

  const double toCentre = radius / std::sin(half);
  const double toTangent = std::cos(half) * toCentre;
  pnt_2d tangentA, tangentB, turnedCentre, centre;
  kv_pntangledist(1, &corner, toTangent, aA, &tangentA);
  kv_pntangledist(1, &corner, toTangent, aB, &tangentB);
  kv_pntangledist(1, &corner, toCentre, half, &turnedCentre);
  kv_rotatepnt2d(-turn, &corner, &turnedCentre, &centre);

  // Mode 0 is the short arc facing the corner.
  const bool fromB = (mode == 0) == wedgeFromA;
  kv_arc_sce(fromB ? &tangentB : &tangentA, &centre, fromB ? &tangentA : &tangentB, arc);
  return 0;
}

}  // extern "C"
