// Hyperbolic functions and their inverses. The inverses are scaled by the
// degrees-per-radian factor, as the circular inverses are. The library's
// functions give the values of the exponential and logarithmic forms without
// their overflow and cancellation: e/(e + f) with e = exp(800) would be inf/inf,
// and x + sqrt(x*x + 1) vanishes for a large negative x.

#include "kernel/numbers/bad_parameter.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

using kv::eps;

double scaled(double value) { return value * KV_DEGREES_PER_RADIAN; }

}  // namespace

extern "C" {

double kv_hsine(double x) { return std::sinh(x); }

double kv_hcosine(double x) { return std::cosh(x); }

double kv_htangent(double x) { return std::tanh(x); }

double kv_hsecant(double x) { return 1.0 / std::cosh(x); }

double kv_hcosecant(double x) {
  if (kv_parmzero(x, eps)) return kv::badParameter("kv_hcosecant");
  return 1.0 / std::sinh(x);
}

double kv_hcotangent(double x) {
  if (kv_parmzero(x, eps)) return kv::badParameter("kv_hcotangent");
  return 1.0 / std::tanh(x);
}

double kv_archsine(double x) { return scaled(std::asinh(x)); }

// Within the tolerance of 1 the result is ln(x), next to 0; below 1 it is 0.
double kv_archcosine(double x) {
  if (kv_parmgt(x, 1.0, eps)) return scaled(std::acosh(x));
  if (kv_parmeq(x, 1.0, eps)) return scaled(std::log(x));
  return 0.0;
}

double kv_archtangent(double x) {
  if (!kv_parmlt(x * x, 1.0, eps)) return kv::badParameter("kv_archtangent");
  return scaled(std::atanh(x));
}

// Arguments a hair above 1 are accepted; 1 - x*x is then taken as 0 instead of
// giving the root of a negative number.
double kv_archsecant(double x) {
  if (!(kv_parmgtzero(x, eps) && kv_parmle(x, 1.0, eps))) return kv::badParameter("kv_archsecant");
  return scaled(std::log((1.0 + std::sqrt(std::max(0.0, 1.0 - x * x))) / x));
}

double kv_archcosecant(double x) {
  if (kv_parmzero(x, eps)) return 0.0;
  return scaled(std::asinh(1.0 / x));
}

double kv_archcotangent(double x) {
  if (!kv_parmgt(x * x, 1.0, eps)) return 0.0;
  return scaled(std::atanh(1.0 / x));
}

}  // extern "C"
