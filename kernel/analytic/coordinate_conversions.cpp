// Conversions of a point between rectangular, cylindrical, spherical and
// direction-angle coordinates. Near-zero inputs give exact zeros, so that a
// point on an axis keeps the axis's exact angles.

#include "kernel/analytic/azimuth.h"
#include "kernel/analytic/clamped_acos.h"
#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/lists/record_values.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

// The shared three- and four-double setters and getters fill these records.
static_assert(kv::holdsDoubles<cylcoord, 3> && kv::holdsDoubles<sphercoord, 3> &&
              kv::holdsDoubles<polarcoord, 4>);

namespace {

using kv::eps;
using kv::nearZero;

pnt_3d fromSpherical(double r, double theta, double phi) {
  return {r * std::cos(theta) * std::sin(phi), r * std::sin(theta) * std::sin(phi),
          r * std::cos(phi)};
}

pnt_3d fromCylindrical(const cylcoord& c) {
  return {c.rho * std::cos(c.theta), c.rho * std::sin(c.theta), c.z};
}

pnt_3d fromPolar(const polarcoord& c) {
  return {c.r * std::cos(c.alpha), c.r * std::cos(c.beta), c.r * std::cos(c.gamma)};
}

double distanceFromOrigin(const pnt_3d& p) { return kv_vector_len(&p); }

double distanceFromZAxis(const pnt_3d& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// The distance and the angles to the three axes; the angles are 0 for a point
// too close to the origin to have a direction.
polarcoord directionAngles(const pnt_3d& p) {
  const double r = distanceFromOrigin(p);
  if (r <= eps) return {r, 0, 0, 0};
  return {r, kv::clampedAcos(p.x / r), kv::clampedAcos(p.y / r), kv::clampedAcos(p.z / r)};
}

int32_t reject(const char* key, int32_t number, const char* location) {
  kv_display_msg(key, number, location);
  return number;
}

// The range checks of the conversions that do not reduce the azimuth.
int32_t checkAngles(const sphercoord& s, const char* location) {
  if (s.theta < -eps || kv_parmgt(s.theta, KV_TWO_PI, eps))
    return reject("SPHRTHETA", 59, location);
  if (s.phi < -eps || kv_parmgt(s.phi, KV_PI, eps)) return reject("SPHRPHI", 60, location);
  return 0;
}

// The azimuth of a direction off the z axis, from +x counter-clockwise: the
// axes get their exact angles.
double azimuth(double x, double y, double r, double phi) {
  if (nearZero(x)) return y >= -eps ? KV_HALF_PI : KV_THREE_HALF_PI;
  if (nearZero(y)) return x >= -eps ? 0.0 : KV_PI;
  const double theta = kv::clampedAcos(x / (std::sin(phi) * r));
  return y < -eps ? KV_TWO_PI - theta : theta;
}

}  // namespace

namespace kv {

double azimuthWithinTurn(double theta) {
  const double limit = KV_TWO_PI + (KV_TWO_PI + 1) * eps;
  if (theta <= limit) return theta;
  const double reduced = std::fmod(theta, KV_TWO_PI);
  // Turn by turn the last subtraction starts above the limit, so it ends above
  // the tolerance.
  return reduced <= limit - KV_TWO_PI ? reduced + KV_TWO_PI : reduced;
}

}  // namespace kv

extern "C" {

void kv_recttospher(const pnt_3d* p, sphercoord* out) {
  const double x = p->x, y = p->y, z = p->z;
  if (nearZero(x) && nearZero(y) && nearZero(z)) {
    *out = {0, 0, 0};
  } else if (nearZero(z)) {
    if (nearZero(x)) {
      *out = {std::fabs(y), y >= -eps ? KV_HALF_PI : KV_THREE_HALF_PI, KV_HALF_PI};
    } else if (nearZero(y)) {
      *out = {std::fabs(x), x >= -eps ? 0.0 : KV_PI, KV_HALF_PI};
    } else {
      const double theta = std::atan2(y, x);
      *out = {distanceFromOrigin(*p), theta < -eps ? theta + KV_TWO_PI : theta, KV_HALF_PI};
    }
  } else if (nearZero(x) && nearZero(y)) {
    *out = z >= -eps ? sphercoord{z, 0, 0} : sphercoord{-z, 0, KV_PI};
  } else {
    const double r = distanceFromOrigin(*p);
    const double phi = kv::clampedAcos(z / r);
    *out = {r, azimuth(x, y, r, phi), phi};
  }
}

int32_t kv_sphertorect(const sphercoord* s, pnt_3d* out) {
  if (s->r <= eps) {
    *out = {0, 0, 0};
    return 0;
  }
  if (s->theta < -eps || s->phi < -eps) return reject("SPHRTHETA", 59, "kv_sphertorect");
  if (kv_parmgt(s->phi, KV_PI, eps)) return reject("SPHRPHI", 60, "kv_sphertorect");
  *out = fromSpherical(s->r, kv::azimuthWithinTurn(s->theta), s->phi);
  return 0;
}

int32_t kv_sphertocyl(const sphercoord* s, cylcoord* out) {
  *out = {0, 0, 0};
  if (s->r <= eps) return 0;
  if (const int32_t rejected = checkAngles(*s, "kv_sphertocyl")) return rejected;
  *out = {distanceFromZAxis(fromSpherical(s->r, s->theta, s->phi)), s->theta,
          s->r * std::cos(s->phi)};
  return 0;
}

// Shares the location of kv_sphertocyl in its messages.
int32_t kv_sphertopolar(const sphercoord* s, polarcoord* out) {
  *out = {0, 0, 0, 0};
  if (s->r <= eps) return 0;
  if (const int32_t rejected = checkAngles(*s, "kv_sphertocyl")) return rejected;
  *out = directionAngles(fromSpherical(s->r, s->theta, s->phi));
  return 0;
}

void kv_recttocyl(const pnt_3d* p, cylcoord* out) {
  if (nearZero(p->x) && nearZero(p->y) && nearZero(p->z)) {
    *out = {0, 0, 0};
    return;
  }
  // atan2 of two zeros may be pi when x is a negative zero.
  const double theta = p->x == 0 && p->y == 0 ? 0.0 : std::atan2(p->y, p->x);
  *out = {distanceFromZAxis(*p), theta, p->z};
}

void kv_cyltorect(const cylcoord* c, pnt_3d* out) {
  *out = nearZero(c->rho) && nearZero(c->z) ? pnt_3d{0, 0, 0} : fromCylindrical(*c);
}

void kv_cyltospher(const cylcoord* c, sphercoord* out) {
  if (nearZero(c->rho) && nearZero(c->z)) {
    *out = {0, 0, 0};
    return;
  }
  const double r = distanceFromOrigin(fromCylindrical(*c));
  *out = {r, c->theta, r <= eps ? 0.0 : kv::clampedAcos(c->z / r)};
}

void kv_cyltopolar(const cylcoord* c, polarcoord* out) {
  if (nearZero(c->rho) && nearZero(c->z)) {
    *out = {0, 0, 0, 0};
    return;
  }
  const pnt_3d p = fromCylindrical(*c);
  kv_recttopolar(&p, out);
}

void kv_recttopolar(const pnt_3d* p, polarcoord* out) {
  *out = nearZero(p->x) && nearZero(p->y) && nearZero(p->z) ? polarcoord{0, 0, 0, 0}
                                                            : directionAngles(*p);
}

void kv_polartorect(const polarcoord* c, pnt_3d* out) {
  *out = nearZero(c->r) ? pnt_3d{0, 0, 0} : fromPolar(*c);
}

// Unlike kv_recttospher, the azimuth runs from -pi to pi.
void kv_polartospher(const polarcoord* c, sphercoord* out) {
  if (nearZero(c->r)) {
    *out = {0, 0, 0};
    return;
  }
  const pnt_3d p = fromPolar(*c);
  *out = {c->r, std::atan2(p.y, p.x), kv::clampedAcos(p.z / c->r)};
}

// The azimuth is found in degrees, 0 to 360, and scaled with the ten-decimal factor.
void kv_polartocyl(const polarcoord* c, cylcoord* out) {
  if (nearZero(c->r)) {
    *out = {0, 0, 0};
    return;
  }
  const pnt_3d p = fromPolar(*c);
  *out = {distanceFromZAxis(p), kv_arctan(p.x, p.y) * KV_RADIANS_PER_DEGREE,
          c->r * std::cos(c->gamma)};
}

}  // extern "C"
