// Right spherical triangles by Napier's rules, and quadrantal ones through
// their polar triangles.

#include "kernel/kvlist.h"
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/triangles/spherical_parts.h"
#include "kernel/triangles/spherical_trigonometry.h"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

using namespace kv::spherical;

using kv::eps;

// This solver's cotangent, secant and cosecant report a pole as a right angle
// that leaves the function undefined, and go on with 0.
double orReportedPole(std::optional<double> value) {
  if (value) return *value;
  kv_display_msg("BAD90ANG", 23, "xxcotangent");
  return 0.0;
}

double cot(double angle) { return orReportedPole(kv::cotangentOffPole(angle)); }
double sec(double angle) { return orReportedPole(kv::secantOffPole(angle)); }
double csc(double angle) { return orReportedPole(kv::cosecantOffPole(angle)); }

bool aboveRight(double angle) { return kv_parmgt(angle, KV_HALF_PI, eps) != 0; }
bool belowRight(double angle) { return kv_parmlt(angle, KV_HALF_PI, eps) != 0; }
bool sameSideOfRight(double x, double y) {
  return (aboveRight(x) && aboveRight(y)) || (belowRight(x) && belowRight(y));
}

// The triangle with the listed parts replaced by their supplements.
Parts supplemented(Parts t, std::initializer_list<Part> parts) {
  for (const Part part : parts) t[part] = KV_PI - t[part];
  return t;
}

// Solves from the first pair of known parts in a fixed order; C is the right angle.
Solutions solveRight(Parts t) {
  kv::SphericalInverses inverse;
  auto& [A, B, C, a, b, c] = t;
  const bool kA = known(A), kB = known(B), ka = known(a), kb = known(b), kc = known(c);
  C = KV_HALF_PI;
  std::optional<Parts> mirror;  // the second triangle of the ambiguous pairs

  if (kA && kB) {
    const double sum = A + B;
    if (!kv_parmge(sum, KV_HALF_PI, eps) || !kv_parmle(std::fabs(A - B), KV_HALF_PI, eps) ||
        !kv_parmle(sum, KV_THREE_HALF_PI, eps))
      return {};
    c = inverse.acos(cot(A) * cot(B));
    b = addPi(std::atan(std::cos(A) * std::tan(c)));
    a = addPi(std::atan(std::cos(B) * std::tan(c)));
  } else if (kA && kc) {
    a = inverse.asin(std::sin(A) * std::sin(c));
    if (aboveRight(A)) a = KV_PI - a;
    b = addPi(std::atan(std::cos(A) * std::tan(c)));
    B = inverse.acos(std::sin(A) * std::cos(b));
  } else if (kA && ka) {
    if (!sameSideOfRight(A, a)) return {};
    b = inverse.asin(cot(A) * std::tan(a));
    B = inverse.acos(std::sin(A) * std::cos(b));
    c = inverse.acos(std::cos(a) * std::cos(b));
    mirror = supplemented(t, {sideB, angleB, sideC});
  } else if (kA && kb) {
    B = inverse.acos(std::sin(A) * std::cos(b));
    c = inverse.acos(cot(A) * cot(B));
    a = addPi(std::atan(std::cos(B) * std::tan(c)));
  } else if (kc && kB) {
    b = inverse.asin(std::sin(B) * std::sin(c));
    if (aboveRight(B)) b = KV_PI - b;
    a = addPi(std::atan(std::cos(B) * std::tan(c)));
    A = inverse.acos(std::sin(B) * std::cos(a));
  } else if (kc && ka) {
    if (!kv_parmle(std::sin(a), std::sin(c), eps)) return {};
    A = inverse.asin(std::sin(a) * csc(c));
    if (aboveRight(a)) A = KV_PI - A;
    B = inverse.asin(std::cos(A) * sec(a));
    if ((aboveRight(A) && belowRight(c)) || (belowRight(A) && aboveRight(c))) B = KV_PI - B;
    b = addPi(std::atan(std::cos(A) * std::tan(c)));
  } else if (kB && ka) {
    A = inverse.acos(std::sin(B) * std::cos(a));
    c = inverse.acos(cot(A) * cot(B));
    b = addPi(std::atan(std::cos(A) * std::tan(c)));
  } else if (kB && kb) {
    if (!sameSideOfRight(B, b)) return {};
    a = inverse.asin(cot(B) * std::tan(b));
    A = inverse.asin(std::cos(B) * sec(b));
    c = inverse.acos(cot(A) * cot(B));
    mirror = supplemented(t, {sideA, angleA, sideC});
  } else if (ka && kb) {
    c = inverse.acos(std::cos(a) * std::cos(b));
    A = inverse.acos(std::tan(b) / std::tan(c));
    B = inverse.acos(std::sin(A) * std::cos(b));
  } else if (kc && kb) {
    a = inverse.acos(std::cos(c) / std::cos(b));
    A = inverse.acos(std::tan(b) / std::tan(c));
    B = inverse.acos(std::sin(A) * std::cos(b));
  } else {
    return {};
  }

  Solutions solutions;
  if (!inverse.fitted()) return solutions;
  solutions.add(t);
  if (mirror) solutions.add(*mirror);
  return solutions;
}

// The polar triangle's parts are the supplements of the sides and angles
// opposite in kind: A' = pi - a, a' = pi - A, and so on. Parts without a value
// in the given triangle stay unknown in the polar one.
Parts polarOfGiven(const Parts& t) {
  Parts polar{};
  for (int i = 0; i < 6; ++i) {
    const double counterpart = t[(i + 3) % 6];
    if (kv_parmnotzero(counterpart, eps)) polar[i] = KV_PI - counterpart;
  }
  return polar;
}

Parts polarOf(const Parts& t) {
  Parts polar;
  for (int i = 0; i < 6; ++i) polar[i] = KV_PI - t[(i + 3) % 6];
  return polar;
}

}  // namespace

extern "C" {

void kv_rtsphertriag(int32_t* status, double parts[6], double second[6]) {
  solveRight(read(parts)).report(status, parts, second);
}

// A side c of 90 degrees makes the polar triangle's angle C' right.
void kv_quadsphertriag(int32_t* status, double parts[6], double second[6]) {
  Solutions solutions = solveRight(polarOfGiven(read(parts)));
  for (int32_t i = 0; i < solutions.count; ++i)
    solutions.triangles[i] = polarOf(solutions.triangles[i]);
  solutions.report(status, parts, second);
}

}  // extern "C"
