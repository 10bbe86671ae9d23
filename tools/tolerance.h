#pragma once
// The zero test under the engine's tolerance and helpers of the snap rules.

#include "database/kvconvert.h"
#include "database/kventity.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvlist.h"
#include "kernel/support/angles.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace kvtools {

constexpr double kEps = KV_TOLERANCE;
constexpr double kFarAway = 1.7e200;

inline bool isZero(double a) { return std::fabs(a) <= kEps; }

inline double distance2d(const pnt_2d& p, const pnt_2d& q) {
  return std::hypot(q.x - p.x, q.y - p.y);
}
inline double distance3d(const pnt_3d& p, const pnt_3d& q) {
  return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) +
                   (q.z - p.z) * (q.z - p.z));
}
inline pnt_3d along(const pnt_3d& p, const pnt_3d& q, double t) {
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)};
}

// Start parameter zero and end parameter a whole turn.
inline bool isWholeEllipse(const ellipse_ent& ellipse) {
  return isZero(ellipse.start_param) &&
         std::fabs(ellipse.end_param - vorn::kTwoPi) <= 7.2831853072e-07;
}

inline double majorAxisLength(const ellipse_ent& ellipse) {
  return std::hypot(ellipse.major_axis.x, ellipse.major_axis.y);
}

// A point of the ellipse computed with its major axis along x, turned about
// the centre to the major axis's direction.
inline pnt_3d turnedToMajorAxis(const ellipse_ent& ellipse, const pnt_3d& p) {
  const pnt_2d centre{ellipse.centre.x, ellipse.centre.y};
  const pnt_2d tip{centre.x + ellipse.major_axis.x, centre.y + ellipse.major_axis.y};
  const double degrees = kv_arcangle(1, &centre, &tip);
  if (degrees <= kEps) return p;
  const pnt_2d flat{p.x, p.y};
  pnt_2d turned{};
  kv_rotatepnt2d(degrees, &centre, &flat, &turned);
  return {turned.x, turned.y, p.z};
}

// Extrusion +Z: x and y zero, z not below -1e-7.
inline bool isPlusZ(const pnt_3d& extrusion) {
  return isZero(extrusion.x) && isZero(extrusion.y) && extrusion.z >= -kEps;
}

// A point of the entity's coordinate system in world coordinates; raised by
// the thickness along the entity's z first.
inline pnt_3d toWorld(const entity& e, pnt_3d p, double raise = 0.0) {
  p.z += raise;
  if (isPlusZ(e.coordsys)) return p;
  const pnt_3d origin{0.0, 0.0, 0.0};
  ecs_def ecs{};
  kv_def_entity_coordsys(&origin, &e.coordsys, &ecs);
  pnt_3d world{};
  kv_ecs_to_wcs(&ecs, &p, &world);
  return world;
}

}  // namespace kvtools
