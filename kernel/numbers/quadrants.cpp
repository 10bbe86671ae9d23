// Quadrants 1-4 and octants 1-8 of directions given as vectors, pseudo-angles,
// degrees or radians. Unless said otherwise a bound belongs to the sector below
// it, within the kernel's tolerance; the axes of a vector belong to the
// quadrant they begin.

#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/numbers/turns.h"

#include <array>
#include <span>

namespace {

using kv::eps;

constexpr std::array<double, 3> quarterDegrees{90.0, 180.0, 270.0};
constexpr std::array<double, 3> quarterRadians{KV_HALF_PI, KV_PI, KV_THREE_HALF_PI};
constexpr std::array<double, 7> eighthDegrees{45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0};
constexpr std::array<double, 7> eighthRadians{0.7853981634, KV_HALF_PI,       2.3561944902, KV_PI,
                                              3.926990817,  KV_THREE_HALF_PI, 5.4977871438};
constexpr std::array<double, 7> eighthPseudo{0.414213562, 1.0, 1.414213562, 2.0,
                                             2.414213562, 3.0, 3.414213562};

// The sector of an angle brought into one turn. An angle a hair below a full
// turn comes out a hair below 0 and lies in the last sector.
int32_t sectorOf(double angle, std::span<const double> bounds) {
  const auto last = static_cast<int32_t>(bounds.size()) + 1;
  if (kv_parmltzero(angle, eps)) return last;
  for (std::size_t i = 0; i < bounds.size(); ++i)
    if (kv_parmle(angle, bounds[i], eps)) return static_cast<int32_t>(i) + 1;
  return last;
}

int32_t quadrantOfVector(double dx, double dy) {
  const bool leftward = kv_parmltzero(dx, eps);
  if (!kv_parmltzero(dy, eps)) return leftward ? 2 : 1;
  return leftward ? 3 : 4;
}

// A pseudo-angle within the tolerance of an axis lies in the quadrant that the
// axis begins; between the axes p lies in quadrant floor(p) + 1.
int32_t quadrantOfPseudoAngle(double pseudo_angle) {
  double p = kv::intoOneTurn(pseudo_angle, 4.0);
  if (kv_parmltzero(p, eps)) return 4;
  int32_t quadrant = 1;
  for (int32_t axis = 1; axis <= 3; ++axis)
    if (kv_parmge(p, axis, eps)) quadrant = axis + 1;
  return quadrant;
}

// Pseudo-angles are not brought into one turn: outside [0, 4) there is no octant.
int32_t octantOfPseudoAngle(double pseudo_angle) {
  if (kv_parmltzero(pseudo_angle, eps) || !kv_parmlt(pseudo_angle, 4.0, eps)) return 0;
  return sectorOf(pseudo_angle, eighthPseudo);
}

}  // namespace

extern "C" {

int32_t kv_quadrant_pnt(const pnt_2d* vector) {
  return vector ? quadrantOfVector(vector->x, vector->y) : 0;
}

int32_t kv_quadrant_deg(double degrees) {
  return sectorOf(kv::intoOneTurn(degrees, 360.0), quarterDegrees);
}

int32_t kv_quadrant_rad(double radians) {
  return sectorOf(kv::intoOneTurn(radians, KV_TWO_PI), quarterRadians);
}

int32_t kv_quadrant(int32_t mode, double value, const pnt_2d* vector) {
  switch (mode) {
    case 0: return kv_quadrant_pnt(vector);
    case 1: return quadrantOfPseudoAngle(value);
    case 2: return kv_quadrant_deg(value);
    default: return kv_quadrant_rad(value);
  }
}

// Within its quadrant q a vector lies in the first octant up to 45 degrees,
// which is the pseudo-angle q - 1 + tan(22.5 degrees).
int32_t kv_octant_pnt(const pnt_2d* vector) {
  if (!vector) return 0;
  const int32_t quadrant = quadrantOfVector(vector->x, vector->y);
  const pnt_2d origin{0.0, 0.0};
  const double pseudo_angle = kv_arcangle(0, &origin, vector);
  return kv_parmle(pseudo_angle, quadrant - 1 + 0.414213562, eps) ? 2 * quadrant - 1 : 2 * quadrant;
}

int32_t kv_octant_deg(double degrees) {
  return sectorOf(kv::intoOneTurn(degrees, 360.0), eighthDegrees);
}

int32_t kv_octant_rad(double radians) {
  return sectorOf(kv::intoOneTurn(radians, KV_TWO_PI), eighthRadians);
}

int32_t kv_octant(int32_t mode, double value, const pnt_2d* vector) {
  switch (mode) {
    case 0: return kv_octant_pnt(vector);
    case 1: return octantOfPseudoAngle(value);
    case 2: return kv_octant_deg(value);
    case 3: return kv_octant_rad(value);
    default: return 0;
  }
}

// Counter-clockwise, an arc in quadrant 1 or 2 moves towards -x and one in
// quadrant 3 or 4 towards +x; moving the other way it goes round the circle.
void kv_samequadrant(rect_2d* out, const pnt_2d* start, const pnt_2d* end, int32_t quadrant,
                     double cx, double cy, double radius) {
  if (!out || !start || !end) return;
  bool staysInQuadrant = false;
  if (quadrant == 1 || quadrant == 2) staysInQuadrant = kv_parmgt(start->x, end->x, eps);
  if (quadrant == 3 || quadrant == 4) staysInQuadrant = kv_parmgt(end->x, start->x, eps);
  if (staysInQuadrant)
    *out = rect_2d{kv_rmin(start->x, end->x), kv_rmin(start->y, end->y), kv_rmax(start->x, end->x),
                   kv_rmax(start->y, end->y)};
  else
    *out = rect_2d{cx - radius, cy - radius, cx + radius, cy + radius};
}

}  // extern "C"
