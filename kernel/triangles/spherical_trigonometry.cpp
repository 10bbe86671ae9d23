#include "kernel/triangles/spherical_trigonometry.h"

#include "kernel/numbers/circular_poles.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>

namespace kv {

// Off a pole the kernel's functions give their value without a report.
std::optional<double> cotangentOffPole(double angle) {
  if (atSinePole(angle)) return std::nullopt;
  return kv_cotangent(angle);
}

std::optional<double> secantOffPole(double angle) {
  if (atCosinePole(angle)) return std::nullopt;
  return kv_secant(angle);
}

std::optional<double> cosecantOffPole(double angle) {
  if (atSinePole(angle)) return std::nullopt;
  return kv_cosecant(angle);
}

double SphericalInverses::withinUnit(double value) {
  // Written so that a NaN fails too.
  if (!(std::fabs(value) <= 1.0 + 2.0 * KV_TOLERANCE)) fits = false;
  return std::clamp(value, -1.0, 1.0);
}

double SphericalInverses::asin(double sine) { return std::asin(withinUnit(sine)); }

double SphericalInverses::acos(double cosine) { return std::acos(withinUnit(cosine)); }

}  // namespace kv
