// The unit tangent and unit normal of an ellipse, parabola or hyperbola at a
// point of it. The normal is the gradient of the curve's implicit equation,
// which also serves the ends of the axes and the vertices; the tangent is its
// left normal.

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace {

using kv::eps;

struct Direction {
  double dx, dy;
};

// Made a unit vector first, so that the unit vector functions, which take a
// short vector for none, see the direction whatever the curve's size.
Direction unit(Direction n) {
  const double length = std::hypot(n.dx, n.dy);
  return length > 0.0 ? Direction{n.dx / length, n.dy / length} : n;
}

void writeStats(Direction normal, vector_2d* tangent_out, vector_2d* normal_out) {
  normal = unit(normal);
  const vector_2d n{0.0, 0.0, normal.dx, normal.dy};
  vector_2d t{};
  kv_normalvector2d(&n, &t);
  kv_unitvector2d(&t, tangent_out);
  kv_unitvector2d(&n, normal_out);
}

void writeStats(Direction normal, vector_3d* tangent_out, vector_3d* normal_out) {
  normal = unit(normal);
  const vector_3d n{0.0, 0.0, normal.dx, normal.dy, 0.0};
  vector_3d t{};
  kv_normalvector3d(&n, &t);
  kv_unitvector(&t, tangent_out);
  kv_unitvector(&n, normal_out);
}

// (x - cx)^2 / a^2 + (y - cy)^2 / b^2 = 1, scaled by a^2 b^2.
Direction ellipseNormal(double cx, double cy, double a, double b, double px, double py) {
  return {b * b * (px - cx), a * a * (py - cy)};
}

// Orientation 0: (y - vy)^2 = 4 p (x - vx); any other: x and y exchanged.
Direction parabolaNormal(double vx, double vy, double p, int32_t orientation, double px,
                         double py) {
  if (orientation == 0) return {-2.0 * p, py - vy};
  return {px - vx, -2.0 * p};
}

// Orientation 0: ((x - cx) / a)^2 - ((y - cy) / b)^2 = 1 with the transverse
// axis along x; any other: along y, a its semi-axis there. Scaled by a^2 b^2.
Direction hyperbolaNormal(double cx, double cy, double a, double b, int32_t orientation, double px,
                          double py) {
  if (orientation == 0) return {b * b * (px - cx), -a * a * (py - cy)};
  return {-a * a * (px - cx), b * b * (py - cy)};
}

bool offPlane(double z, double pz) {
  return std::fabs(z - pz) > vorn::Tolerance{eps}.allowance(pz);
}

}  // namespace

extern "C" {

int32_t kv_ellipse_stats(const ellipse_2d* e, double px, double py, vector_2d* tangent_out,
                         vector_2d* normal_out) {
  if (kv_parmzero(e->major, eps) || kv_parmzero(e->minor, eps)) return 81;
  writeStats(ellipseNormal(e->cx, e->cy, e->major, e->minor, px, py), tangent_out, normal_out);
  return 0;
}

int32_t kv_ellipse_stats_3d(double cx, double cy, double cz, double a, double b, double px,
                            double py, double pz, vector_3d* tangent_out, vector_3d* normal_out) {
  if (kv_parmzero(a, eps) || kv_parmzero(b, eps)) return 81;
  if (offPlane(cz, pz)) return 82;
  writeStats(ellipseNormal(cx, cy, a, b, px, py), tangent_out, normal_out);
  return 0;
}

int32_t kv_parabola_stats(const parabola_2d* p, double px, double py, vector_2d* tangent_out,
                          vector_2d* normal_out) {
  if (kv_parmzero(p->p, eps)) return 82;
  writeStats(parabolaNormal(p->x, p->y, p->p, p->orientation, px, py), tangent_out, normal_out);
  return 0;
}

int32_t kv_parabola_stats_3d(double vx, double vy, double vz, double p, int32_t orientation,
                             double px, double py, double pz, vector_3d* tangent_out,
                             vector_3d* normal_out) {
  if (kv_parmzero(p, eps)) return 82;
  if (offPlane(vz, pz)) return 83;
  writeStats(parabolaNormal(vx, vy, p, orientation, px, py), tangent_out, normal_out);
  return 0;
}

int32_t kv_hyperbola_stats(const hyperbola_2d* h, double px, double py, vector_2d* tangent_out,
                           vector_2d* normal_out) {
  if (kv_parmzero(h->a, eps) || kv_parmzero(h->b, eps)) return 40;
  writeStats(hyperbolaNormal(h->cx, h->cy, h->a, h->b, h->orientation, px, py), tangent_out,
             normal_out);
  return 0;
}

int32_t kv_hyperbola_stats_3d(double cx, double cy, double cz, double a, double b,
                              int32_t orientation, double px, double py, double pz,
                              vector_3d* tangent_out, vector_3d* normal_out) {
  if (kv_parmzero(a, eps) || kv_parmzero(b, eps)) return 81;
  if (offPlane(cz, pz)) return 82;
  writeStats(hyperbolaNormal(cx, cy, a, b, orientation, px, py), tangent_out, normal_out);
  return 0;
}

}  // extern "C"
