// Oblique plane triangles from three of their parts: the laws of sines and
// cosines. Each solver validates first and writes its outputs only when it
// has solved the triangle.

#include "kernel/analytic/clamped_acos.h"
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/triangles/plane_right_angle.h"

#include <algorithm>
#include <cmath>

namespace {

using kv::eps;

constexpr int32_t solved = 0;
constexpr int32_t noTriangleOfSides = 34;
constexpr int32_t noTriangleOfSsa = 36;
constexpr int32_t rightAngleGiven = 37;
constexpr int32_t anglesTooLarge = 38;
constexpr int32_t partTooSmall = 39;

bool tooSmall(double part) { return kv_parmlezero(part, eps) != 0; }

// The checks shared by the two solvers that take two angles and a side.
int32_t checkTwoAngles(double A, double B, double side) {
  if (kv::isRightAngle(A) || kv::isRightAngle(B)) return rightAngleGiven;
  if (tooSmall(A) || tooSmall(B) || tooSmall(side)) return partTooSmall;
  if (kv_parmge(A + B, KV_PI, eps)) return anglesTooLarge;
  return solved;
}

}  // namespace

extern "C" {

int32_t kv_asaoblique(const double* c, const double* A, const double* B, double* a, double* b,
                      double* C) {
  if (const int32_t failure = checkTwoAngles(*A, *B, *c)) return failure;
  const double angleC = KV_PI - (*A + *B);
  const double perSine = *c * kv_inverse(std::sin(angleC));
  *a = perSine * std::sin(*A);
  *b = perSine * std::sin(*B);
  *C = angleC;
  return solved;
}

int32_t kv_saaoblique(const double* a, const double* A, const double* B, double* b, double* c,
                      double* C) {
  if (const int32_t failure = checkTwoAngles(*A, *B, *a)) return failure;
  const double angleC = KV_PI - (*A + *B);
  const double perSine = *a / std::sin(*A);
  *b = perSine * std::sin(*B);
  *c = perSine * std::sin(angleC);
  *C = angleC;
  return solved;
}

// An angle A of pi or more leaves no room for the other two: 38.
int32_t kv_sasoblique(const double* b, const double* c, const double* A, double* a, double* B,
                      double* C) {
  if (kv::isRightAngle(*A)) return rightAngleGiven;
  if (tooSmall(*A) || tooSmall(*b) || tooSmall(*c)) return partTooSmall;
  if (kv_parmge(*A, KV_PI, eps)) return anglesTooLarge;
  const double sideA = std::sqrt(*b * *b + *c * *c - 2.0 * *b * *c * std::cos(*A));
  // The quadrant follows the signs: obtuse when b < c cos A, right when equal.
  const double angleC = std::atan2(*c * std::sin(*A), *b - *c * std::cos(*A));
  *a = sideA;
  *C = angleC;
  *B = KV_PI - (angleC + *A);
  return solved;
}

// Compares a with b and with the height b sin A: an acute A gives no triangle
// below the height, a right triangle at it, two triangles between it and b and
// one from b on; an A that is not acute gives one triangle when a exceeds b.
// Of two triangles the one with the acute angle B is returned. The entry value
// of c is not read: callers pass a, b and A only.
int32_t kv_ssaoblique(const double* a, const double* b, const double* A, double* C, double* B,
                      double* c) {
  if (tooSmall(*A) || tooSmall(*a) || tooSmall(*b) || kv_parmge(*A, KV_PI, eps))
    return noTriangleOfSsa;
  const double sineA = std::sin(*A);
  const double height = *b * sineA;
  const bool fits = kv::isAcute(*A) ? kv_parmge(*a, height, eps) : kv_parmgt(*a, *b, eps);
  if (!fits) return noTriangleOfSsa;
  const double angleB = std::asin(std::min(height / *a, 1.0));
  const double angleC = KV_PI - (*A + angleB);
  *c = *a * std::sin(angleC) / sineA;
  *B = angleB;
  *C = angleC;
  return solved;
}

int32_t kv_sssoblique(const double* a, const double* b, const double* c, double* A, double* B,
                      double* C) {
  if (tooSmall(*a) || tooSmall(*b) || tooSmall(*c)) return noTriangleOfSides;
  const double cosineC = (*a * *a + *b * *b - *c * *c) / (2.0 * *a * *b);
  if (kv_parmlt(cosineC, -1.0, eps) || kv_parmgt(cosineC, 1.0, eps)) return noTriangleOfSides;
  // Sides that only just close give cosines a rounding step past +-1.
  const double angleC = kv::clampedAcos(cosineC);
  const double angleB = kv::clampedAcos((*a * *a + *c * *c - *b * *b) / (2.0 * *a * *c));
  *A = KV_PI - (angleB + angleC);
  *B = angleB;
  *C = angleC;
  return solved;
}

}  // extern "C"
