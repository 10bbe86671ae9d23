// Circles of a given radius tangent to lines, circles and points.

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;

bool degenerate(const line_2d& line) {
  ile_2d unused;
  return kv_lineeq_ile(&line.start, &line.end, &unused) != 0;
}

// Writes the one or two centres found on either side of a foot point, along
// the unit direction (ux, uy): c1 at foot + s u, c2 at foot - s u.
int32_t writeCentres(double d, const pnt_2d& foot, double ux, double uy, double radius,
                     circle_2d* c1, circle_2d* c2, int32_t* count) {
  if (kv_parmzero(d, eps)) {
    *c1 = {foot.x, foot.y, radius};
    *count = 1;
    return 0;
  }
  const double s = std::sqrt(d);
  *c1 = {foot.x + s * ux, foot.y + s * uy, radius};
  *c2 = {foot.x - s * ux, foot.y - s * uy, radius};
  *count = 2;
  return 0;
}

}  // namespace

extern "C" {

// Line i is B x + A y + C = 0 with A = x1 - x2 and B = y2 - y1, whose left
// side is negative; its offset line at the radius on the left is
// B x + A y + C + L = 0, L being the radius times the normal's length.
int32_t kv_circlestan2lines(const line_2d* l1, const line_2d* l2, double radius, int32_t* count,
                            circle_2d* c1, circle_2d* c2, circle_2d* c3, circle_2d* c4) {
  *count = 0;
  if (degenerate(*l1) || degenerate(*l2)) return 2;
  struct Offsets {
    double a, b, c, l;
  };
  auto offsetsOf = [&](const line_2d& line) {
    const double a = line.start.x - line.end.x, b = line.end.y - line.start.y;
    return Offsets{a, b, line.start.y * line.end.x - line.end.y * line.start.x,
                   radius * std::sqrt(a * a + b * b)};
  };
  const Offsets first = offsetsOf(*l1), second = offsetsOf(*l2);
  const double det = second.b * first.a - second.a * first.b;
  if (kv_parmzero(det, eps)) return 6;
  // side +1 puts the centre on the left of the line's direction, -1 on the right.
  auto centre = [&](double side1, double side2) {
    const double r1 = -(first.c + side1 * first.l), r2 = -(second.c + side2 * second.l);
    return circle_2d{(first.a * r2 - r1 * second.a) / det, (r1 * second.b - first.b * r2) / det,
                     radius};
  };
  *c1 = centre(1, 1);
  *c2 = centre(1, -1);
  *c3 = centre(-1, -1);
  *c4 = centre(-1, 1);
  *count = 4;
  return 0;
}

// The centres lie on the parallel at the radius on p's side of the line, at
// the radius from p.
int32_t kv_circpnttanln(double radius, const pnt_2d* p, const line_2d* line, circle_2d* c1,
                        circle_2d* c2, int32_t* count) {
  *count = 0;
  if (degenerate(*line)) return 2;
  const double x1 = line->start.x, y1 = line->start.y, x2 = line->end.x, y2 = line->end.y;
  const double length = std::hypot(x2 - x1, y2 - y1);
  double nx = (y2 - y1) / length, ny = (x1 - x2) / length;
  double d = nx * p->x + ny * p->y + (y1 * x2 - x1 * y2) / length;
  if (kv_parmzero(d, eps)) return 70;
  if (d < -eps) {
    nx = -nx;
    ny = -ny;
    d = -d;
  }
  const double e = d - radius;
  const double disc = radius * radius - e * e;
  if (disc < -eps) return 71;
  return writeCentres(disc, {p->x - e * nx, p->y - e * ny}, ny, -nx, radius, c1, c2, count);
}

int32_t kv_circletan2circles(int32_t mode, const circle_2d* a, const circle_2d* b, double radius,
                             circle_2d* c1, circle_2d* c2, int32_t* count) {
  *count = 0;
  if (mode != 0 && mode != 1) return 1;
  const double side = mode == 0 ? 1.0 : -1.0;
  const circle_2d aroundA{a->cx, a->cy, radius + side * a->radius};
  const circle_2d aroundB{b->cx, b->cy, radius + side * b->radius};
  if (aroundA.radius <= eps || aroundB.radius <= eps) return 72;
  const double dx = b->cx - a->cx, dy = b->cy - a->cy;
  if (dx * dx + dy * dy <= eps) return 16;
  pnt_2d left, right;
  int32_t found = 0;
  kv_intcircles(&aroundA, &aroundB, &left, &right, &found);
  if (found == 0) return 72;
  *c1 = {left.x, left.y, radius};
  if (found == 2) *c2 = {right.x, right.y, radius};
  *count = found;
  return 0;
}

// In the line's frame, taken from its end of larger x, the centres lie on the
// parallel at the radius on the chosen side, at distance R from c's centre.
int32_t kv_circletanlncircle(int32_t mode, const line_2d* line, const circle_2d* c, double radius,
                             int32_t* count, circle_2d* c1, circle_2d* c2) {
  *count = 0;
  if (degenerate(*line)) return 2;
  const bool fromFirst = kv_parmgt(line->start.x, line->end.x, eps);
  const pnt_2d& from = fromFirst ? line->start : line->end;
  const pnt_2d& to = fromFirst ? line->end : line->start;
  const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  double nx = -dy / length, ny = dx / length;
  double d = nx * (c->cx - from.x) + ny * (c->cy - from.y);
  bool reverse = false;
  double r = 0.0;
  switch (mode) {
    case 1:
    case 2:
      reverse = d >= -eps;
      r = mode == 1 ? radius + c->radius : radius - c->radius;
      break;
    case 3:
    case 4:
      reverse = d < -eps;
      r = mode == 3 ? radius + c->radius : radius - c->radius;
      break;
    default: break;
  }
  if (reverse) {
    nx = -nx;
    ny = -ny;
    d = -d;
  }
  const double e = d + radius;
  const double disc = r * r - e * e;
  if (disc < -eps) return 72;
  return writeCentres(disc, {c->cx - e * nx, c->cy - e * ny}, -ny, nx, radius, c1, c2, count);
}

// With w from p to c's centre, the centre X = p + u satisfies |u| = radius and
// |u - w| = radius + rho, so u . w = A / 2.
int32_t kv_circletancircle(int32_t mode, const circle_2d* c, const pnt_2d* p, double radius,
                           circle_2d* c1, circle_2d* c2, int32_t* count) {
  *count = 0;
  const double wx = c->cx - p->x, wy = c->cy - p->y;
  const double q = wx * wx + wy * wy;
  if (q <= eps) return 68;
  const double rho = mode == 1 ? -c->radius : c->radius;
  const double a = q - rho * (2.0 * radius + rho);
  const double disc = 4.0 * q * radius * radius - a * a;
  if (disc < -eps) return 72;
  const double along = a * 0.5 / q;
  const pnt_2d foot{p->x + along * wx, p->y + along * wy};
  if (kv_parmzero(disc, eps)) return writeCentres(0.0, foot, 0.0, 0.0, radius, c1, c2, count);
  const double h = std::sqrt(disc) * 0.5 / q;
  *c1 = {foot.x - h * wy, foot.y + h * wx, radius};
  *c2 = {foot.x + h * wy, foot.y - h * wx, radius};
  *count = 2;
  return 0;
}

}  // extern "C"
