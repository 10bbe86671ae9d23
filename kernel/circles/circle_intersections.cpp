// The common points of two circles and of a circle and a line, and the line
// through the common points of two circles.

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>
#include <cstdint>

namespace {

using kv::eps;

// Up to two points found, in their order.
struct Found {
  int32_t count = 0;
  pnt_2d points[2] = {};

  void add(const pnt_2d& p) { points[count++] = p; }

  // Writes the points the count holds; the count is already 0.
  int32_t writeTo(pnt_2d* p1, pnt_2d* p2, int32_t* count_out) const {
    if (count > 0) *p1 = points[0];
    if (count > 1) *p2 = points[1];
    *count_out = count;
    return count;
  }
};

// The points of the circle on a line with a unit direction, in the line's
// direction.
Found circleWithLine(double cx, double cy, double radius, const ple_2d& line) {
  const double wx = cx - line.x0, wy = cy - line.y0;
  const double foot = line.dx * wx + line.dy * wy;
  const double across = line.dx * wy - line.dy * wx;
  const double d = radius * radius - across * across;
  Found found;
  auto at = [&](double t) { return pnt_2d{line.x0 + t * line.dx, line.y0 + t * line.dy}; };
  if (d < -eps) return found;
  if (kv_parmzero(d, eps)) {
    found.add(at(foot));
  } else {
    const double s = std::sqrt(d);
    found.add(at(foot - s));
    found.add(at(foot + s));
  }
  return found;
}

// The points that lie within the segment's box.
Found withinSegment(const line_2d& segment, const Found& found) {
  Found kept;
  for (int32_t i = 0; i < found.count; ++i)
    if (kv_inbetween(&segment, &found.points[i])) kept.add(found.points[i]);
  return kept;
}

// The segment's line with a unit direction; false for a segment without one.
bool unitLineOf(const line_2d& segment, ple_2d& line) {
  return kv_lineeq_ple(&segment.start, &segment.end, &line) == 0 && kv_normal_ple(&line) == 0;
}

}  // namespace

extern "C" {

int32_t kv_intcircles(const circle_2d* c1, const circle_2d* c2, pnt_2d* p1, pnt_2d* p2,
                      int32_t* count) {
  *count = 0;
  const double dx = c2->cx - c1->cx, dy = c2->cy - c1->cy;
  const double q = dx * dx + dy * dy;
  if (q <= eps) return 0;
  const double r1 = c1->radius * c1->radius, r2 = c2->radius * c2->radius;
  const double delta = r2 - r1;
  // ((r1 + r2)^2 - q) (q - (r1 - r2)^2) in the radii's squares.
  const double k = 2.0 * (r2 + r1) * q - q * q - delta * delta;
  if (k < -eps) return 0;
  const double a = 0.5 - 0.5 / q * delta;
  const pnt_2d foot{c1->cx + a * dx, c1->cy + a * dy};
  Found found;
  if (kv_parmzero(k, eps)) {
    found.add(foot);
  } else {
    const double h = std::sqrt(k) * (0.5 / q);
    found.add({foot.x - h * dy, foot.y + h * dx});
    found.add({foot.x + h * dy, foot.y - h * dx});
  }
  return found.writeTo(p1, p2, count);
}

int32_t kv_intcircleln_ple(const circle_2d* c, const ple_2d* line, pnt_2d* p1, pnt_2d* p2,
                           int32_t* count) {
  *count = 0;
  ple_2d unit = *line;
  if (kv_normal_ple(&unit) != 0) return 0;
  return circleWithLine(c->cx, c->cy, c->radius, unit).writeTo(p1, p2, count) > 0 ? 1 : 0;
}

int32_t kv_intcircleln_ls(const circle_2d* c, const line_2d* segment, pnt_2d* p1, pnt_2d* p2,
                          int32_t* count) {
  *count = 0;
  ple_2d line;
  if (!unitLineOf(*segment, line)) return 0;
  const Found found = withinSegment(*segment, circleWithLine(c->cx, c->cy, c->radius, line));
  return found.writeTo(p1, p2, count) > 0 ? 1 : 0;
}

// Odd modes take the circle from its coefficients, modes 0 and 1 the segment
// and 2 and 3 the parametric line. The caller's records stay as they are.
int32_t kv_intcircleline(int32_t mode, const circleeq* c, const line_2d* line, const ple_2d* ple,
                         pnt_2d* p1, pnt_2d* p2, int32_t* count) {
  *count = 0;
  const auto selector = static_cast<uint32_t>(mode);
  if (selector > 3) return 0;
  circleeq circle = *c;
  if (selector % 2 == 1) kv_cpradcircle(&circle);
  const bool segment = selector < 2;
  ple_2d unit{};
  if (segment) {
    if (kv_lineequation(1, &line->start, &line->end, nullptr, &unit) != 0) return 0;
  } else {
    unit = *ple;
  }
  if (kv_normal_ple(&unit) != 0) return 0;
  Found found = circleWithLine(circle.cx, circle.cy, circle.radius, unit);
  if (segment) found = withinSegment(*line, found);
  return found.writeTo(p1, p2, count) > 0 ? 1 : 0;
}

// Touching circles have no chord; their common tangent stands in for it.
int32_t kv_linetwocircles(int32_t form, const circle_2d* c1, const circle_2d* c2, ple_2d* ple_out,
                          ile_2d* ile_out) {
  pnt_2d p1, p2;
  int32_t count = 0;
  kv_intcircles(c1, c2, &p1, &p2, &count);
  if (count == 2)
    return form == 0 ? kv_lineeq_ple(&p1, &p2, ple_out) : kv_lineeq_ile(&p1, &p2, ile_out);
  if (count == 0) return 0;
  const pnt_2d centre1{c1->cx, c1->cy}, centre2{c2->cx, c2->cy};
  ile_2d centres, tangent;
  kv_lineeq_ile(&centre1, &centre2, &centres);
  kv_linepntperpend(&centres, &p1, &tangent);
  if (form == 0) kv_normalizeline(0, &tangent, nullptr);
  if (ile_out) *ile_out = tangent;
  return form == 0 ? kv_convlineeq(0, &tangent, ple_out) : 0;
}

}  // extern "C"
