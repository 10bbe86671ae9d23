// The raised copy is made before the mapping, so a thickness rises along the
// extrusion.

#include "display/curves/extrusion_frame.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"

#include <cmath>
#include <utility>

namespace kvview {

ExtrudedOutline extrudeToWorld(std::vector<pnt_3d> points, const pnt_3d& extrusion,
                               double thickness) {
  ExtrudedOutline outline{std::move(points), {}};
  extrudeInPlace(outline, extrusion, thickness);
  return outline;
}

// The base must still be in the entity's own coordinates: a second call would map it twice.
// Afterwards raised is either empty or matches base index for index, which drawRisers relies on.
void extrudeInPlace(ExtrudedOutline& outline, const pnt_3d& extrusion, double thickness) {
  outline.raised.clear();
  const auto count = static_cast<int32_t>(outline.base.size());
  // The absolute value lets a negative thickness make a copy too.
  if (std::fabs(thickness) > KV_TOLERANCE && count > 0) {
    // Sized first, since the kernel call writes through the bare pointer.
    outline.raised.resize(outline.base.size());
    kv_extrude_polylineA(outline.base.data(), count, thickness, outline.raised.data());
  }
  const ExtrusionFrame frame(extrusion);
  for (auto* copy : {&outline.base, &outline.raised})
    for (pnt_3d& point : *copy) point = frame.toWorld(point);
}

}  // namespace kvview
