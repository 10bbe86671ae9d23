#pragma once
// The coordinate system of a planar entity, whose z axis is its extrusion, by the
// arbitrary-axis rule of kvbase. It is the world's own when the extrusion is the world's z
// axis; every other extrusion, (0, 0, -1) included, maps the entity's points. Uses kvbase:
// for kvbase and the libraries above it.

#include <cmath>

#include "database/kvconvert.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

namespace vorn {

// x and y within 1e-7 of 0 and z not below -1e-7. A zero extrusion, which a record made
// without one holds, defines no coordinate system: it is taken as the world's z axis.
inline bool alongWorldZ(const pnt_3d& extrusion) {
  return std::fabs(extrusion.x) <= KV_TOLERANCE && std::fabs(extrusion.y) <= KV_TOLERANCE &&
         extrusion.z >= -KV_TOLERANCE;
}

class ExtrusionFrame {
 public:
  explicit ExtrusionFrame(const pnt_3d& extrusion) : world_(alongWorldZ(extrusion)) {
    if (world_) return;
    const pnt_3d origin{0.0, 0.0, 0.0};
    kv_def_entity_coordsys(&origin, &extrusion, &system_);
  }
  pnt_3d toWorld(const pnt_3d& point) const {
    if (world_) return point;
    pnt_3d world;
    kv_ecs_to_wcs(&system_, &point, &world);
    return world;
  }
  pnt_3d toEntity(const pnt_3d& point) const {
    if (world_) return point;
    pnt_3d local;
    kv_wcs_to_ecs(&system_, &point, &local);
    return local;
  }

 private:
  bool world_;
  ecs_def system_{};
};

}  // namespace vorn
