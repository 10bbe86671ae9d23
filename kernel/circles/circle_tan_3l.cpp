// The circle tangent to three lines: the inscribed or an escribed circle of
// their triangle, or one of the two circles between two parallels.

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvtriangle.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

// The escribed circle beyond side p-q of the triangle, whose centre is where
// the outer bisectors at p and q meet: each the perpendicular through its
// corner to the line from the corner to the incentre.
bool escribed(const pnt_2d& p, const pnt_2d& q, const pnt_2d& incentre, circle_2d& out) {
  ile_2d toP, toQ, outerP, outerQ;
  pnt_2d centre;
  if (kv_lineeq_ile(&p, &incentre, &toP) != 0 || kv_lineeq_ile(&q, &incentre, &toQ) != 0)
    return false;
  kv_linepntperpend(&toP, &p, &outerP);
  kv_linepntperpend(&toQ, &q, &outerQ);
  if (!kv_intersect_ile(&outerP, &outerQ, &centre)) return false;
  out = {centre.x, centre.y, std::fabs(kv_distpntline(2, &centre, &p, &q, nullptr, nullptr))};
  return true;
}

// Corners x12, x13 and x23 where the lines cross. A pick point inside the
// triangle wants the inscribed circle; outside it, the escribed circle
// beyond the one side that the way from the pick point to the incentre
// crosses.
int32_t triangleCircle(const pnt_2d& x12, const pnt_2d& x13, const pnt_2d& x23, const pnt_2d& pick,
                       circle_2d* out) {
  const double area2 = (x13.x - x12.x) * (x23.y - x12.y) - (x13.y - x12.y) * (x23.x - x12.x);
  if (kv_parmzero(area2, eps)) return 1;
  pnt_2d corners[3] = {x12, x13, x23};
  kv_orderpolygon(2, corners, 3);
  const int32_t count = 3;
  int32_t start = 0;
  pnt_2d centre;
  double radius = 0.0;
  if (kv_inpolygon(&pick, corners, &count, &start) == 1) {
    kv_circle_triag(&x12, &x13, &x23, &centre, &radius);
    *out = {centre.x, centre.y, radius};
    return 0;
  }
  pnt_2d incentre;
  kv_int_bisect_tria(&x12, &x13, &x23, &incentre);
  const line_2d toIncentre{pick, incentre};
  // Each side lies on one line and joins that line's two corners.
  const line_2d sides[3] = {{x12, x13}, {x12, x23}, {x13, x23}};
  int32_t crossed = -1;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t where = kv_lineloc(&toIncentre, &sides[i]);
    if (where != 1 && where != 4) continue;
    if (crossed >= 0) return 1;
    crossed = i;
  }
  circle_2d circle;
  if (crossed < 0 || !escribed(sides[crossed].start, sides[crossed].end, incentre, circle))
    return 1;
  *out = circle;
  return 0;
}

// The two circles between the parallels a and b that touch the transversal,
// which crosses them at xa and xb: their centres lie on the midline, half
// the parallels' distance from the transversal on either side of it. The one
// that holds the pick point wins, else the first whose centre sees the pick
// point across none of the lines.
int32_t parallelsCircle(const line_2d& a, const pnt_2d& xa, const pnt_2d& xb,
                        const line_2d (&lines)[3], const pnt_2d& pick, circle_2d* out) {
  const double width = std::fabs(kv_distpntline(2, &xb, &a.start, &a.end, nullptr, nullptr));
  if (kv_parmzero(width, eps)) return 1;
  const double radius = width / 2;
  const double ax = a.end.x - a.start.x, ay = a.end.y - a.start.y, length = std::hypot(ax, ay);
  const double ux = ax / length, uy = ay / length;
  const double tx = xb.x - xa.x, ty = xb.y - xa.y;
  const double sine = std::fabs(ux * ty - uy * tx) / std::hypot(tx, ty);
  const double along = radius / sine;
  const pnt_2d middle{(xa.x + xb.x) / 2, (xa.y + xb.y) / 2};
  const circle_2d candidates[2] = {{middle.x + along * ux, middle.y + along * uy, radius},
                                   {middle.x - along * ux, middle.y - along * uy, radius}};
  for (const circle_2d& c : candidates) {
    if (!kv_incircle(&c, &pick)) continue;
    *out = c;
    return 0;
  }
  for (const circle_2d& c : candidates) {
    const line_2d sight{{c.cx, c.cy}, pick};
    bool clear = true;
    for (const line_2d& line : lines) clear = clear && kv_lineloc(&sight, &line) == 2;
    if (!clear) continue;
    *out = c;
    return 0;
  }
  return 1;
}

}  // namespace

extern "C" {

// Three parallel lines, or two that are one line, touch no circle together.
int32_t kv_circle_tan_3l(const line_2d* l1, const line_2d* l2, const line_2d* l3,
                         const pnt_2d* pick, circle_2d* out) {
  const line_2d lines[3] = {*l1, *l2, *l3};
  ile_2d e[3];
  for (int32_t i = 0; i < 3; ++i)
    if (kv_lineeq_ile(&lines[i].start, &lines[i].end, &e[i]) != 0) return 1;
  pnt_2d x12, x13, x23;
  const bool has12 = kv_intersect_ile(&e[0], &e[1], &x12) != 0;
  const bool has13 = kv_intersect_ile(&e[0], &e[2], &x13) != 0;
  const bool has23 = kv_intersect_ile(&e[1], &e[2], &x23) != 0;
  if (has12 && has13 && has23) return triangleCircle(x12, x13, x23, *pick, out);
  if (!has12 && has13 && has23) return parallelsCircle(*l1, x13, x23, lines, *pick, out);
  if (!has13 && has12 && has23) return parallelsCircle(*l1, x12, x23, lines, *pick, out);
  if (!has23 && has12 && has13) return parallelsCircle(*l2, x12, x13, lines, *pick, out);
  return 1;
}

}  // extern "C"
