// Entity coordinate systems by the arbitrary-axis rule of kvbase. The raised
// copy is made before the mapping, so a thickness rises along the extrusion.

#include "display/curves/extrusion_frame.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"

#include <cmath>
#include <utility>

namespace kvview {

bool alongWorldZ(const pnt_3d& extrusion) {
  return std::fabs(extrusion.x) <= KV_TOLERANCE && std::fabs(extrusion.y) <= KV_TOLERANCE &&
         extrusion.z > KV_TOLERANCE;
}

ExtrusionFrame::ExtrusionFrame(const pnt_3d& extrusion) : world_(alongWorldZ(extrusion)) {
  if (world_) return;
  const pnt_3d origin{0.0, 0.0, 0.0};
  kv_def_entity_coordsys(&origin, &extrusion, &system_);
}

pnt_3d ExtrusionFrame::toWorld(const pnt_3d& point) const {
  if (world_) return point;
  pnt_3d world;
  kv_ecs_to_wcs(&system_, &point, &world);
  return world;
}

pnt_3d ExtrusionFrame::toEntity(const pnt_3d& point) const {
  if (world_) return point;
  pnt_3d local;
  kv_wcs_to_ecs(&system_, &point, &local);
  return local;
}

ExtrudedOutline extrudeToWorld(std::vector<pnt_3d> points, const pnt_3d& extrusion,
                               double thickness) {
  ExtrudedOutline outline{std::move(points), {}};
  const auto count = static_cast<int32_t>(outline.base.size());
  if (std::fabs(thickness) > KV_TOLERANCE && count > 0) {
    outline.raised.resize(outline.base.size());
    kv_extrude_polylineA(outline.base.data(), count, thickness, outline.raised.data());
  }
  const ExtrusionFrame frame(extrusion);
  for (auto* copy : {&outline.base, &outline.raised})
    for (pnt_3d& point : *copy) point = frame.toWorld(point);
  return outline;
}

}  // namespace kvview
