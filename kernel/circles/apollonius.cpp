// The circle tangent to three points or circles, chosen among the solutions
// by a point the user picked near the wanted one.

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>
#include <optional>

namespace {

using kv::eps;

pnt_2d centreOf(const circle_2d& c) { return {c.cx, c.cy}; }

circle_2d shrunk(const circle_2d& c, double amount) { return {c.cx, c.cy, c.radius - amount}; }

// A circle through a point tangent to two circles: its centre, and its radius
// with a sign. A positive radius touches both circles from outside; a
// negative one stands for the circle of its magnitude that holds them or lies
// within them.
struct SignedCircle {
  pnt_2d centre;
  double radius;
};

// In a frame with p at the origin the centre X and radius R satisfy |X| = R
// and |X - ci| = R + ri, so 2 ai x + 2 bi y + 2 ri R = ai^2 + bi^2 - ri^2 for
// both circles: a line of possible centres, along which R changes linearly,
// and a quadratic for where |X| = R. Of its two solutions the smaller circle
// is taken when the pick point lies inside the triangle of the centres and p,
// the larger otherwise, the second on a tie.
std::optional<SignedCircle> throughPointTangentToTwo(const circle_2d& c1, const circle_2d& c2,
                                                     const pnt_2d& p, const pnt_2d& pick) {
  pnt_2d triangle[3] = {centreOf(c1), centreOf(c2), p};
  kv_orderpolygon(2, triangle, 3);
  const int32_t corners = 3;
  int32_t start = 0;
  const bool pickInside = kv_inpolygon(&pick, triangle, &corners, &start) == 1;

  const double a1 = c1.cx - p.x, b1 = c1.cy - p.y, r1 = c1.radius;
  const double a2 = c2.cx - p.x, b2 = c2.cy - p.y, r2 = c2.radius;
  const double k1 = a1 * a1 + b1 * b1 - r1 * r1, k2 = a2 * a2 + b2 * b2 - r2 * r2;
  const double alpha = 2 * (a1 * r2 - a2 * r1), beta = 2 * (b1 * r2 - b2 * r1);
  const double gamma = k1 * r2 - k2 * r1;
  if (kv_parmzero(alpha, eps) && kv_parmzero(beta, eps)) return std::nullopt;

  // X(t) = X0 + t v along the line, v a unit vector; R(t) = R0 + t Rv from the
  // circle of the larger radius.
  const double norm2 = alpha * alpha + beta * beta, norm = std::sqrt(norm2);
  const double x0 = alpha * gamma / norm2, y0 = beta * gamma / norm2;
  const double vx = -beta / norm, vy = alpha / norm;
  const bool useFirst = std::fabs(r1) >= std::fabs(r2);
  const double a = useFirst ? a1 : a2, b = useFirst ? b1 : b2, r = useFirst ? r1 : r2;
  const double k = useFirst ? k1 : k2;
  const double r0 = (k - 2 * (a * x0 + b * y0)) / (2 * r), rv = -(a * vx + b * vy) / r;

  double t1 = 0.0, t2 = 0.0;
  if (kv_quadratic_eq(1 - rv * rv, 2 * (x0 * vx + y0 * vy - r0 * rv), x0 * x0 + y0 * y0 - r0 * r0,
                      &t1, &t2) != 0)
    return std::nullopt;
  const double radius1 = r0 + t1 * rv, radius2 = r0 + t2 * rv;
  bool second = true;
  if (!kv_parmeq(std::fabs(radius1), std::fabs(radius2), eps))
    second = pickInside == (std::fabs(radius2) < std::fabs(radius1));
  const double t = second ? t2 : t1;
  return SignedCircle{{x0 + t * vx + p.x, y0 + t * vy + p.y}, second ? radius2 : radius1};
}

// The circles shrunk by m, with the circle of radius m shrunk to its centre,
// give a solution whose signed radius less m is, in magnitude, that of a
// circle tangent to the circles themselves.
int32_t grownBack(const std::optional<SignedCircle>& solution, double m, circle_2d* out) {
  if (!solution) return 1;
  *out = {solution->centre.x, solution->centre.y, std::fabs(solution->radius - m)};
  return 0;
}

// The circle through the three centres, made smaller or larger by the common
// radius as the pick point lies inside it or not, touches three circles of
// one radius.
int32_t tangentWithEqualRadii(const circle_2d& a, const circle_2d& b, const circle_2d& c,
                              const pnt_2d& pick, circle_2d* out) {
  const pnt_2d ca = centreOf(a), cb = centreOf(b), cc = centreOf(c);
  circle_2d through{};
  pnt_2d centre;
  if (kv_circle_3pnts(&ca, &cb, &cc, &centre, &through.radius) != 0) return 1;
  through.cx = centre.x;
  through.cy = centre.y;
  const double side = kv_incircle(&through, &pick) ? -1.0 : 1.0;
  *out = {through.cx, through.cy, std::fabs(through.radius + side * a.radius)};
  return 0;
}

}  // namespace

extern "C" {

// Two coinciding points give the circle on the other two as diameter.
int32_t kv_circle_tan_3p(const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3, circle_2d* out) {
  const bool same12 = kv_samepnt(p1, p2), same13 = kv_samepnt(p1, p3), same23 = kv_samepnt(p2, p3);
  if (same12 + same13 + same23 > 1) return 1;
  pnt_2d centre;
  double radius = 0.0;
  if (same12 || same13 || same23) {
    kv_circle_2pnts(p1, same12 ? p3 : p2, &centre, &radius);
  } else if (kv_pnts_in_line(p1, p2, p3) || kv_circle_3pnts(p1, p2, p3, &centre, &radius) != 0) {
    return 1;
  }
  *out = {centre.x, centre.y, radius};
  return 0;
}

int32_t kv_circle_tan_2cp(const circle_2d* c1, const circle_2d* c2, const pnt_2d* p,
                          const pnt_2d* pick, circle_2d* out) {
  return grownBack(throughPointTangentToTwo(*c1, *c2, *p, *pick), 0.0, out);
}

// The circle must pass through both points and touch c from outside.
int32_t kv_circle_tan_2pc(const pnt_2d* p1, const pnt_2d* p2, const circle_2d* c,
                          const pnt_2d* pick, circle_2d* out) {
  const circle_2d point{p2->x, p2->y, 0.0};
  circle_2d solution;
  if (kv_circle_tan_2cp(c, &point, p1, pick, &solution) != 0) return 1;
  const pnt_2d centre = centreOf(solution), cc = centreOf(*c);
  const double r = solution.radius;
  if (!kv_parmeq(kv_distance(&centre, p1), r, eps) ||
      !kv_parmeq(kv_distance(&centre, p2), r, eps) ||
      !kv_parmeq(kv_distance(&centre, &cc), c->radius + r, eps))
    return 1;
  *out = solution;
  return 0;
}

// Shrinking every circle by the smallest radius turns the smallest into its
// centre, through which the wanted circle passes.
int32_t kv_circle_tan_3c(const circle_2d* c1, const circle_2d* c2, const circle_2d* c3,
                         const pnt_2d* pick, circle_2d* out) {
  if (kv_parmeq(c1->radius, c2->radius, eps) && kv_parmeq(c3->radius, c1->radius, eps))
    return tangentWithEqualRadii(*c1, *c2, *c3, *pick, out);
  const circle_2d* circles[3] = {c1, c2, c3};
  int smallest = 0;
  for (int i = 1; i < 3; ++i)
    if (kv_parmlt(circles[i]->radius, circles[smallest]->radius, eps)) smallest = i;
  const double m = circles[smallest]->radius;
  // The other two in their order.
  const circle_2d& other1 = *circles[smallest == 0 ? 1 : 0];
  const circle_2d& other2 = *circles[smallest == 2 ? 1 : 2];
  return grownBack(throughPointTangentToTwo(shrunk(other1, m), shrunk(other2, m),
                                            centreOf(*circles[smallest]), *pick),
                   m, out);
}

}  // extern "C"
