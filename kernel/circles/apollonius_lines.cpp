// The circle through a point tangent to two lines, and through two points
// tangent to a line, chosen among the candidates by a pick point.

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

// A line n . x + c = 0 with a unit normal.
bool unitLine(const line_2d& line, ile_2d& out) {
  return kv_lineeq_ile(&line.start, &line.end, &out) == 0 && kv_normal_ile(&out) == 0;
}

double valueAt(const ile_2d& line, const pnt_2d& p) { return kv_distpntln_ile(&p, &line); }

// The side of the line a point lies on, for a point on the line the pick
// point's side, and +1 when that too lies on it.
double sideOf(const ile_2d& line, const pnt_2d& p, const pnt_2d& pick) {
  const double value = valueAt(line, p);
  if (!kv_parmzero(value, eps)) return value > 0 ? 1.0 : -1.0;
  return valueAt(line, pick) < -eps ? -1.0 : 1.0;
}

struct Candidates {
  int32_t count = 0;
  circle_2d circles[2];

  void add(double x, double y, double radius) {
    if (radius > eps) circles[count++] = {x, y, radius};
  }
};

// The centres X0 + t v (v a unit vector) with radius R0 + t Rv whose
// distance from p equals the radius: a quadratic in t, or a linear equation
// when it has no square term.
Candidates onLineAtRadiusFromPoint(const pnt_2d& x0, double vx, double vy, double r0, double rv,
                                   const pnt_2d& p) {
  const double wx = x0.x - p.x, wy = x0.y - p.y;
  const double a = 1 - rv * rv, b = 2 * (wx * vx + wy * vy - r0 * rv);
  const double c = wx * wx + wy * wy - r0 * r0;
  Candidates found;
  auto add = [&](double t) { found.add(x0.x + t * vx, x0.y + t * vy, r0 + t * rv); };
  if (kv_parmzero(a, eps)) {
    if (!kv_parmzero(b, eps)) add(-c / b);
    return found;
  }
  double t1 = 0.0, t2 = 0.0;
  if (kv_quadratic_eq(a, b, c, &t1, &t2) != 0) return found;
  add(t1);
  if (!kv_parmeq(t1, t2, eps)) add(t2);
  return found;
}

// One candidate must hold the pick point; of two, the one that alone holds
// it, else the one whose centre is nearer, the second on a tie.
int32_t choose(const Candidates& found, const pnt_2d& pick, circle_2d* out) {
  if (found.count == 0) return 1;
  const circle_2d& first = found.circles[0];
  if (found.count == 1) {
    if (!kv_incircle(&first, &pick)) return 1;
    *out = first;
    return 0;
  }
  const circle_2d& second = found.circles[1];
  const bool inFirst = kv_incircle(&first, &pick), inSecond = kv_incircle(&second, &pick);
  bool takeSecond = inSecond;
  if (inFirst == inSecond) {
    const pnt_2d c1{first.cx, first.cy}, c2{second.cx, second.cy};
    takeSecond = kv_parmle(kv_distance(&c2, &pick), kv_distance(&c1, &pick), eps);
  }
  *out = takeSecond ? second : first;
  return 0;
}

}  // namespace

extern "C" {

// Crossing lines: the centres lie on the bisector of the angle that holds
// the point, at equal distance R from both lines and from the point.
// Parallel lines: on the midline, half their distance from the point, which
// must lie between them.
int32_t kv_circle_tan_2lp(const line_2d* l1, const line_2d* l2, const pnt_2d* p, const pnt_2d* pick,
                          circle_2d* out) {
  ile_2d e1, e2;
  if (!unitLine(*l1, e1) || !unitLine(*l2, e2)) return 1;
  pnt_2d crossing;
  if (!kv_intersect_ile(&e1, &e2, &crossing)) {
    const double across = valueAt(e1, l2->start);
    const double width = std::fabs(across);
    if (kv_parmzero(width, eps)) return 1;
    const double toward = across > 0 ? 1.0 : -1.0;
    const double v1 = toward * valueAt(e1, *p), v2 = -toward * (valueAt(e1, *p) - across);
    if (v1 < -eps || v2 < -eps) return 1;
    // The midline: n . x + c = toward * width / 2, along the direction (-b, a).
    const double offset = toward * width / 2 - e1.c;
    const pnt_2d x0{e1.a * offset, e1.b * offset};
    return choose(onLineAtRadiusFromPoint(x0, -e1.b, e1.a, width / 2, 0.0, *p), *pick, out);
  }
  const double s1 = sideOf(e1, *p, *pick), s2 = sideOf(e2, *p, *pick);
  // s1 (n1 . x + c1) = s2 (n2 . x + c2) = R.
  const double gx = s1 * e1.a - s2 * e2.a, gy = s1 * e1.b - s2 * e2.b;
  const double norm = std::hypot(gx, gy);
  const double vx = -gy / norm, vy = gx / norm;
  const double r0 = s1 * valueAt(e1, crossing), rv = s1 * (e1.a * vx + e1.b * vy);
  return choose(onLineAtRadiusFromPoint(crossing, vx, vy, r0, rv, *p), *pick, out);
}

// The centres lie on the perpendicular bisector of the points, at equal
// distance R from the line and from the points, which must not lie on
// either side of the line. Points on a parallel to the line give the one
// circle; a point on the line gives the circle touching the line there.
int32_t kv_circle_tan_2pl(const pnt_2d* p1, const pnt_2d* p2, const line_2d* line,
                          const pnt_2d* pick, circle_2d* out) {
  ile_2d e;
  if (!unitLine(*line, e) || kv_samepnt(p1, p2)) return 1;
  const double v1 = valueAt(e, *p1), v2 = valueAt(e, *p2);
  const bool on1 = kv_parmzero(v1, eps), on2 = kv_parmzero(v2, eps);
  if ((on1 && on2) || (!on1 && !on2 && (v1 > 0) != (v2 > 0))) return 1;
  const double side = (on1 ? v2 : v1) > 0 ? 1.0 : -1.0;
  const pnt_2d middle{(p1->x + p2->x) / 2, (p1->y + p2->y) / 2};
  const double dx = p2->x - p1->x, dy = p2->y - p1->y, length = std::hypot(dx, dy);
  const double vx = -dy / length, vy = dx / length;
  const double r0 = side * valueAt(e, middle), rv = side * (e.a * vx + e.b * vy);
  return choose(onLineAtRadiusFromPoint(middle, vx, vy, r0, rv, *p1), *pick, out);
}

}  // extern "C"
