// Oblique spherical triangles: the half-angle and half-side formulas, Napier's
// analogies and, for the ambiguous cases, the law of sines.

#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/triangles/spherical_parts.h"
#include "kernel/triangles/spherical_trigonometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using namespace kv::spherical;

using kv::eps;

// This solver's cotangent and cosecant are 0 at a pole, without a report.
double cot(double angle) { return kv::cotangentOffPole(angle).value_or(0.0); }
double csc(double angle) { return kv::cosecantOffPole(angle).value_or(0.0); }

// The inverse cotangent as the kernel takes it, through degrees.
double arccot(double x) { return kv_radian(kv_arccotangent(x)); }

// The parts named after two sides x and y: the angles X and Y opposite them,
// the third side z and its opposite angle Z.
struct Roles {
  Part x, y, X, Y, z, Z;
};

constexpr Part opposite(Part side) { return static_cast<Part>(side - sideA); }

constexpr Roles rolesOf(Part x, Part y) {
  const auto z = static_cast<Part>(sideA + sideB + sideC - x - y);
  return {x, y, opposite(x), opposite(y), z, opposite(z)};
}

// The two sides and the angle between them, or two angles and the side between.
constexpr std::array<Roles, 3> aboutCorner{rolesOf(sideA, sideB), rolesOf(sideB, sideC),
                                           rolesOf(sideA, sideC)};
// Two sides and the angle Y opposite y, or two angles and the side y opposite Y.
constexpr std::array<Roles, 6> withOpposite{rolesOf(sideA, sideB), rolesOf(sideB, sideA),
                                            rolesOf(sideC, sideA), rolesOf(sideA, sideC),
                                            rolesOf(sideC, sideB), rolesOf(sideB, sideC)};

// Napier's analogies for the third side and the third angle from x, y, X, Y:
// tan(z/2) = tan((x-y)/2) sin((X+Y)/2) / sin((X-Y)/2) and
// cot(Z/2) = tan((X-Y)/2) sin((x+y)/2) / sin((x-y)/2). When the two sides are
// equal, and so the two angles, these quotients are 0/0; the companion
// analogies with the sums hold then.
double thirdSide(const Parts& t, const Roles& r) {
  const double x = t[r.x], y = t[r.y], X = t[r.X], Y = t[r.Y];
  const auto perSine = kv::cosecantOffPole((X - Y) / 2);
  const double tangent =
      perSine ? std::tan((x - y) / 2) * std::sin((X + Y) / 2) * *perSine
              : std::tan((x + y) / 2) * std::cos((X + Y) / 2) / std::cos((X - Y) / 2);
  return 2.0 * addPi(std::atan(tangent));
}

double thirdAngle(const Parts& t, const Roles& r) {
  const double x = t[r.x], y = t[r.y], X = t[r.X], Y = t[r.Y];
  const auto perSine = kv::cosecantOffPole((x - y) / 2);
  const double cotangent =
      perSine ? std::tan((X - Y) / 2) * std::sin((x + y) / 2) * *perSine
              : std::tan((X + Y) / 2) * std::cos((x + y) / 2) / std::cos((x - y) / 2);
  return 2.0 * addPi(arccot(cotangent));
}

// Napier's analogy for the half sum of the two parts sought: its tangent is
// cos m / cos p times the factor, with p and m the half sum and half difference
// of the two known parts. At p = 90 degrees the tangent is infinite.
double halfSumSought(double m, double p, double factor) {
  const auto secant = kv::secantOffPole(p);
  if (!secant) return KV_HALF_PI;
  return addPi(std::atan(std::cos(m) * *secant * factor));
}

Solutions threeSides(Parts t) {
  auto& [A, B, C, a, b, c] = t;
  const double s = (a + b + c) / 2;
  if (!kv_parmnotzero(std::sin(s), eps)) return {};
  const double square = std::sin(s - a) * std::sin(s - b) * std::sin(s - c) / std::sin(s);
  if (!(square > 0.0)) return {};  // the sides do not close into a triangle
  const double k = std::sqrt(square);
  A = 2.0 * std::atan(k / std::sin(s - a));
  B = 2.0 * std::atan(k / std::sin(s - b));
  C = 2.0 * std::atan(k / std::sin(s - c));
  return Solutions::single(t);
}

Solutions threeAngles(Parts t) {
  auto& [A, B, C, a, b, c] = t;
  const double S = (A + B + C) / 2;
  if (!kv_parmnotzero(std::cos(KV_PI - S), eps)) return {};
  const double square = std::cos(S - A) * std::cos(S - B) * std::cos(S - C) / std::cos(KV_PI - S);
  if (!(square > 0.0)) return {};  // the angles do not close into a triangle
  const double K = std::sqrt(square);
  a = 2.0 * arccot(K / std::cos(S - A));
  b = 2.0 * arccot(K / std::cos(S - B));
  c = 2.0 * arccot(K / std::cos(S - C));
  return Solutions::single(t);
}

Solutions twoSidesAndAngleBetween(Parts t, const Roles& r) {
  const double p = (t[r.x] + t[r.y]) / 2, m = (t[r.x] - t[r.y]) / 2;
  const double factor = cot(t[r.Z] / 2);
  const double S = halfSumSought(m, p, factor);
  const double D = std::atan(std::sin(m) * csc(p) * factor);
  t[r.X] = S + D;
  t[r.Y] = S - D;
  t[r.z] = thirdSide(t, r);
  return Solutions::single(t);
}

Solutions twoAnglesAndSideBetween(Parts t, const Roles& r) {
  const double p = (t[r.X] + t[r.Y]) / 2, m = (t[r.Y] - t[r.X]) / 2;
  const double factor = std::tan(t[r.z] / 2);
  const double S = halfSumSought(m, p, factor);
  const double D = std::atan(std::sin(m) * csc(p) * factor);
  t[r.x] = S - D;
  t[r.y] = S + D;
  t[r.Z] = thirdAngle(t, r);
  return Solutions::single(t);
}

// Two half sums lie in the same quadrant, and one is 90 degrees only when the
// other is: two angles that add up to pi with two sides that do not, as the
// second candidate of two equal sides has them, close into no triangle.
bool sameQuadrant(double sidesHalfSum, double anglesHalfSum) {
  const auto atRight = [](double angle) { return kv_parmeq(angle, KV_HALF_PI, eps) != 0; };
  return kv_quadrant_rad(sidesHalfSum) == kv_quadrant_rad(anglesHalfSum) &&
         atRight(sidesHalfSum) == atRight(anglesHalfSum);
}

// The law of sines gives the unknown part U from its opposite u and the known
// pair V, v of the same two kinds: sin U = sin u sin V / sin v, with U or pi - U.
// The larger part lies opposite the larger one, which settles the order of
// the two candidates when v < u. Only candidates whose half sums agree as
// sameQuadrant asks make triangles; each gets its third side and angle.
Solutions withOppositePart(Parts t, const Roles& r, Part U, Part u, Part V, Part v) {
  kv::SphericalInverses inverse;
  double first = inverse.asin(std::sin(t[u]) * std::sin(t[V]) / std::sin(t[v]));
  if (!inverse.fitted()) return {};
  double other = KV_PI - first;
  if (kv_parmlt(t[v], t[u], eps) && kv_parmgt(t[V], first, eps)) std::swap(first, other);

  Solutions solutions;
  for (const double candidate : {first, other}) {
    t[U] = candidate;
    if (!known(candidate) || !sameQuadrant((t[r.x] + t[r.y]) / 2, (t[r.X] + t[r.Y]) / 2)) continue;
    t[r.Z] = thirdAngle(t, r);
    t[r.z] = thirdSide(t, r);
    solutions.add(t);
  }
  return solutions;
}

// The first configuration of known parts decides how the triangle is solved.
Solutions solveOblique(const Parts& t) {
  const auto has = [&t](std::initializer_list<Part> parts) {
    return std::all_of(parts.begin(), parts.end(), [&t](Part p) { return known(t[p]); });
  };
  if (has({sideA, sideB, sideC})) return threeSides(t);
  if (has({angleA, angleB, angleC})) return threeAngles(t);
  for (const Roles& r : aboutCorner)
    if (has({r.x, r.y, r.Z})) return twoSidesAndAngleBetween(t, r);
  for (const Roles& r : aboutCorner)
    if (has({r.X, r.Y, r.z})) return twoAnglesAndSideBetween(t, r);
  for (const Roles& r : withOpposite)
    if (has({r.x, r.y, r.Y})) return withOppositePart(t, r, r.X, r.x, r.Y, r.y);
  for (const Roles& r : withOpposite)
    if (has({r.X, r.Y, r.y})) return withOppositePart(t, r, r.x, r.X, r.y, r.Y);
  return {};
}

}  // namespace

extern "C" {

// Right angles and quadrants belong to the right and quadrantal solvers.
void kv_oblsphrtriag(int32_t* status, double parts[6], double second[6]) {
  *status = 0;
  second[sideA] = second[sideB] = second[sideC] = 0.0;
  const Parts given = read(parts);
  if (std::any_of(given.begin(), given.end(),
                  [](double part) { return kv_parmeq(part, KV_HALF_PI, eps); }))
    return;
  solveOblique(given).report(status, parts, second);
}

}  // extern "C"
