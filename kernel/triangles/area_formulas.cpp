// Areas of plane figures from their defining measures. A measure counts only
// when it is above the kernel's tolerance; anything else gives 0.

#include "kernel/kvanalytic.h"
#include "kernel/kvlist.h"
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>
#include <optional>

namespace {

using kv::eps;

// The constants as the area formulas have always had them; stored areas and
// callers' comparisons depend on these exact values.
constexpr double threePi = 9.4247779608;
constexpr double piPer360 = 0.00872664626;
constexpr double perDegreeOfTurn = 0.002777777777777778;
constexpr double perTwoPi = 0.15915494309137826;
constexpr double filletPerSquaredChord = 0.1075;

bool positive(double measure) { return kv_parmgtzero(measure, eps) != 0; }

// A start angle may be 0; the end angle must be positive.
bool validSweep(double start, double end) { return kv_parmgezero(start, eps) && positive(end); }

// The radius of an arc from its length and its angle in degrees.
double radiusOfArc(double arcLength, double degrees) {
  return arcLength * KV_DEGREES_PER_RADIAN / degrees;
}

// An inner radius is not negative and lies below the outer one.
bool validRing(double inner, double outer) {
  return kv_parmgezero(inner, eps) && kv_parmgt(outer, inner, eps);
}

// The focal parameter f of the parabola y^2 = 4 f x (or -4 f x) through the
// point; a point of the y axis gives none.
std::optional<double> focalParameter(const pnt_2d& p) {
  if (kv_parmzero(p.x, eps)) return std::nullopt;
  return std::fabs(p.y * p.y / p.x) / 4.0;
}

bool atVertex(const pnt_2d& p) { return kv_parmzero(p.x, eps) && kv_parmzero(p.y, eps); }

// The vertex lies on every such parabola, any other point of the y axis on none.
bool onOneParabola(const pnt_2d& p, const pnt_2d& q) {
  const auto fp = focalParameter(p), fq = focalParameter(q);
  if (fp && fq) return kv_parmeq(*fp, *fq, eps) != 0;
  return (fp || atVertex(p)) && (fq || atVertex(q));
}

}  // namespace

extern "C" {

double kv_areacircle(int32_t mode, double diameter, double circumference) {
  if (mode == 0 && positive(diameter)) {
    const double radius = diameter / 2.0;
    return radius * radius * KV_PI;
  }
  if (mode == 1 && positive(circumference)) {
    const double radius = circumference * perTwoPi;
    return radius * radius * KV_PI;
  }
  return 0.0;
}

// The sweep between a start and an end angle must itself be positive: an arc
// of no angle has no radius.
double kv_areacircularsector(int32_t mode, double arc_length, double radius, double angle,
                             double start_angle, double end_angle) {
  const double sweep = std::fabs(end_angle - start_angle);
  switch (mode) {
    case 0: return positive(arc_length) && positive(radius) ? arc_length * radius / 2.0 : 0.0;
    case 1:
      return positive(arc_length) && positive(angle)
                 ? radiusOfArc(arc_length, angle) * arc_length / 2.0
                 : 0.0;
    case 2:
      return positive(arc_length) && validSweep(start_angle, end_angle) && positive(sweep)
                 ? radiusOfArc(arc_length, sweep) * arc_length / 2.0
                 : 0.0;
    case 3: return positive(angle) && positive(radius) ? radius * radius * angle * piPer360 : 0.0;
    default:
      return positive(radius) && validSweep(start_angle, end_angle)
                 ? sweep * radius * radius * piPer360
                 : 0.0;
  }
}

double kv_areacircularsegment(double arc_length, double radius, double height, double chord) {
  if (!positive(arc_length) || !positive(radius) || !positive(height) || !positive(chord))
    return 0.0;
  return (arc_length * radius - (radius - height) * chord) / 2.0;
}

// A negative inner radius would give a negative area.
double kv_arearing(double inner_radius, double outer_radius) {
  if (!validRing(inner_radius, outer_radius)) return 0.0;
  return (outer_radius * outer_radius - inner_radius * inner_radius) * KV_PI;
}

double kv_arearingsector(double angle, double inner_radius, double outer_radius) {
  if (!positive(angle) || !positive(outer_radius) || !validRing(inner_radius, outer_radius))
    return 0.0;
  return (outer_radius * outer_radius - inner_radius * inner_radius) * angle * KV_PI *
         perDegreeOfTurn;
}

double kv_areaellipse(double a, double b) {
  return positive(a) && positive(b) ? a * b * KV_PI : 0.0;
}

double kv_areaparabola(const pnt_2d* vertex, const pnt_2d* end) {
  const double width = std::fabs(end->x - vertex->x), height = std::fabs(end->y - vertex->y);
  if (kv_parmzero(width, eps) && kv_parmzero(height, eps)) return 0.0;
  return 2.0 / 3.0 * width * height;
}

double kv_areaparabolasegment(const pnt_2d* p, const pnt_2d* q, double height) {
  if (kv_samepnt(p, q)) return 0.0;
  if (!onOneParabola(*p, *q)) {
    kv_display_msg("NOPARB", 52, "kv_areaparabolasegment");
    return 0.0;
  }
  return 2.0 / 3.0 * kv_distance(p, q) * height;
}

// A point whose logarithm has no real value lies on no branch the area is
// measured on.
double kv_areahyperbola(double a, double b, const pnt_2d* point) {
  if (!positive(a) || !positive(b)) return 0.0;
  const double logArgument = point->x / a + point->y / b;
  if (!(logArgument > 0.0)) return 0.0;
  return point->x * point->y / 2.0 - a * b / 2.0 * std::log(logArgument);
}

double kv_areacycloid(double radius) { return threePi * radius * radius; }

double kv_areafillet(int32_t mode, double radius, double chord) {
  if (mode == 1) return positive(chord) ? chord * chord * filletPerSquaredChord : 0.0;
  const double squared = radius * radius;
  return positive(squared) ? squared - squared * KV_PI * 0.25 : 0.0;
}

double kv_arearectangle(double width, double height) {
  return positive(width) && positive(height) ? width * height : 0.0;
}

double kv_areatrapezoid(double a, double b, double height) {
  return positive(a) && positive(b) && positive(height) ? (a + b) * height / 2.0 : 0.0;
}

// Sides that break the triangle inequality enclose nothing: 0.
double kv_areatriangle(double a, double b, double c) {
  if (!positive(a) || !positive(b) || !positive(c)) return 0.0;
  const double s = (a + b + c) / 2.0;
  const double square = s * (s - a) * (s - b) * (s - c);
  return square > 0.0 ? std::sqrt(square) : 0.0;
}

// A side longer than the circumcircle's diameter fits no polygon: 0.
double kv_arearegpolygon(int32_t mode, double first, double second, int32_t sides) {
  if (!positive(first) || !positive(second) || sides <= 0) return 0.0;
  if (mode == 0) return sides * first * second / 2.0;
  if (mode != 1) return 0.0;
  const double squaredApothem = first * first - second * second / 4.0;
  return squaredApothem > 0.0 ? sides * second * std::sqrt(squaredApothem) / 2.0 : 0.0;
}

}  // extern "C"
