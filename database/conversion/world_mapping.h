#pragma once
// Points of a planar entity's own coordinate system carried into world
// coordinates by the system's to_world matrix.

#include "database/kvconvert.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace kv {

class WorldMapping {
 public:
  // An extrusion along the world Z axis, either way, leaves points as stored.
  explicit WorldMapping(const pnt_3d& extrusion)
      : as_stored_(std::fabs(extrusion.x) <= KV_TOLERANCE &&
                   std::fabs(extrusion.y) <= KV_TOLERANCE) {
    if (as_stored_) return;
    const pnt_3d origin{0.0, 0.0, 0.0};
    kv_def_entity_coordsys(&origin, &extrusion, &system_);
  }

  pnt_3d operator()(const pnt_3d& p) const {
    if (as_stored_) return p;
    pnt_3d world;
    kv_transformpnt3d(system_.to_world, &p, &world);
    return world;
  }

 private:
  bool as_stored_;
  ecs_def system_{};
};

}  // namespace kv
