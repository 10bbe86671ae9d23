// Lines tangent to circles: the common tangents of two circles, the tangents
// from a point, and the tangents perpendicular to a line.

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

using kv::eps;

// The touching point of a tangent line on a circle.
bool touchingPoint(const circle_2d& circle, const ple_2d& line, pnt_2d& point) {
  pnt_2d second;
  int32_t found = 0;
  kv_intcircleln_ple(&circle, &line, &point, &second, &found);
  return found > 0;
}

}  // namespace

extern "C" {

// Tangent i is the line n . x + c = 0 at the signed distances -rhoA and -rhoB
// from the centres; the signs pick the two external (0, 1) and the two
// internal (2, 3) tangents. Only tangents that exist are written, in order,
// and counted.
int32_t kv_tantwocircles(const circle_2d* a, const circle_2d* b, int32_t* count, line_2d* t1,
                         line_2d* t2, line_2d* t3, line_2d* t4) {
  *count = 0;
  pnt_2d p1, p2;
  int32_t common = 0;
  kv_intcircles(a, b, &p1, &p2, &common);
  const pnt_2d centreA{a->cx, a->cy}, centreB{b->cx, b->cy};
  const double apart = kv_distance(&centreA, &centreB);
  int32_t candidates = 0;
  if (common == 2) candidates = 2;
  if (common == 1) candidates = 3;
  if (common == 0 && apart > a->radius && apart > b->radius) candidates = 4;

  const bool aFirst = kv_parmlt(a->cx, b->cx, eps) ||
                      (kv_parmeq(a->cx, b->cx, eps) && kv_parmle(a->cy, b->cy, eps));
  const circle_2d& first = aFirst ? *a : *b;
  const circle_2d& second = aFirst ? *b : *a;
  const double dx = second.cx - first.cx, dy = second.cy - first.cy;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= eps) return 16;

  const double ra = first.radius, rb = second.radius;
  const double signs[4][2] = {{ra, rb}, {-ra, -rb}, {ra, -rb}, {-ra, rb}};
  line_2d* outputs[4] = {t1, t2, t3, t4};
  int32_t written = 0;
  for (int32_t i = 0; i < candidates; ++i) {
    const double rhoA = signs[i][0], k = signs[i][1] - rhoA;
    if (d2 - k * k < -eps) continue;
    const double s = std::sqrt(std::max(0.0, d2 - k * k));
    const double nx = (-k * dx - s * dy) / d2, ny = (-k * dy + s * dx) / d2;
    const double c = -(nx * first.cx + ny * first.cy + rhoA);
    const ple_2d tangent{-c * nx, -c * ny, ny, -nx};
    line_2d line;
    if (!touchingPoint(first, tangent, line.start) || !touchingPoint(second, tangent, line.end))
      continue;
    *outputs[written++] = line;
  }
  *count = written;
  return 0;
}

int32_t kv_tanpntcircle(const circle_2d* c, const pnt_2d* p, line_2d* t1, line_2d* t2,
                        int32_t* count) {
  *count = 0;
  const double ux = p->x - c->cx, uy = p->y - c->cy, r = c->radius;
  const double q = ux * ux + uy * uy;
  if (q <= eps) return 68;
  const double beyond = q - r * r;
  if (beyond < -eps) return 69;
  if (kv_parmzero(beyond, eps)) {
    *t1 = {*p, {c->cx + r * r / q * ux, c->cy + r * r / q * uy}};
    *count = 1;
    return 0;
  }
  const double s = std::sqrt(beyond), k = r / q;
  *t1 = {*p, {c->cx + k * (r * ux + s * uy), c->cy + k * (r * uy - s * ux)}};
  *t2 = {*p, {c->cx + k * (r * ux - s * uy), c->cy + k * (r * uy + s * ux)}};
  *count = 2;
  return 0;
}

int32_t kv_tanlenpntcircle(const circle_2d* c, const pnt_2d* p, double* length_out) {
  line_2d t1, t2;
  int32_t count = 0;
  const int32_t result = kv_tanpntcircle(c, p, &t1, &t2, &count);
  if (result == 0) *length_out = kv_distance(p, &t1.end);
  return result;
}

// The touching points lie on the circle along the line's direction; each
// output runs from its touching point to the foot of that point on the line.
int32_t kv_tancircnormln(const circle_2d* c, const line_2d* line, line_2d* s1, line_2d* s2) {
  ile_2d unused;
  if (kv_lineeq_ile(&line->start, &line->end, &unused) != 0) return 2;
  const double dx = line->start.x - line->end.x, dy = line->start.y - line->end.y;
  const double squared = dx * dx + dy * dy;
  if (squared <= eps) return 3;
  const double length = std::sqrt(squared), ux = dx / length, uy = dy / length;
  auto segmentFrom = [&](double side) {
    const pnt_2d touch{c->cx + side * c->radius * ux, c->cy + side * c->radius * uy};
    const double along = (touch.x - line->start.x) * ux + (touch.y - line->start.y) * uy;
    return line_2d{touch, {line->start.x + along * ux, line->start.y + along * uy}};
  };
  *s1 = segmentFrom(1.0);
  *s2 = segmentFrom(-1.0);
  return 0;
}

}  // extern "C"
