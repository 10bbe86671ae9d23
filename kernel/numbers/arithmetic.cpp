// Integer and polynomial helpers: the greatest common divisor and the real
// roots of a quadratic equation.

#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>
#include <numeric>

extern "C" {

// A zero argument gives the other one (and 0 for two zeros), the
// mathematically right divisor.
int32_t kv_gcd(int32_t u, int32_t v) {
  if (u < 0 || v < 0) return 1;
  return std::gcd(u, v);
}

int32_t kv_quadratic_eq(double a, double b, double c, double* root1, double* root2) {
  if (kv_parmzero(a, KV_TOLERANCE)) return 1;
  double d = b * b - 4.0 * a * c;
  if (kv_parmltzero(d, KV_TOLERANCE)) return 1;
  double root = std::sqrt(std::max(d, 0.0));
  if (root1) *root1 = (root - b) / (2.0 * a);
  if (root2) *root2 = (-b - root) / (2.0 * a);
  return 0;
}

}  // extern "C"
