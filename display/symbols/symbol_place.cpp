// The world position of a point's symbol.

#include "display/symbols/symbol_place.h"

#include "database/kvconvert.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace kvview {

pnt_3d symbolPosition(const entity& point, const pnt_ent& record) {
  const pnt_3d& extrusion = point.coordsys;
  // With no lean in x or y the stored point is used as it is, and no matrix is built.
  if (std::fabs(extrusion.x) <= KV_TOLERANCE && std::fabs(extrusion.y) <= KV_TOLERANCE)
    return record.pnt;
  // The system is set up at the world origin, so the stored point is converted from there.
  const pnt_3d origin{0.0, 0.0, 0.0};
  ecs_def system;
  kv_def_entity_coordsys(&origin, &extrusion, &system);
  pnt_3d world;
  kv_transformpnt3d(system.to_world, &record.pnt, &world);
  return world;
}

}  // namespace kvview
