// Traces and solids: a quadrilateral raised into a box by the thickness.

#include "display/faces/quad_prism.h"

#include "display/curves/extrusion_frame.h"

#include <algorithm>

namespace kvview {

// The corners go along the base edge and back along the raised one, so the face does not cross
// itself. For i = 3 they are base 3, base 0, raised 0, raised 3.
Quad QuadPrism::side(int32_t i) const {
  const int32_t next = (i + 1) % 4;
  return {base[i], base[next], raised[next], raised[i]};
}

QuadPrism quadPrism(const std::array<pnt_3d, 4>& stored, const pnt_3d& extrusion,
                    double thickness) {
  // The last two are exchanged: a square stored as (0, 0), (1, 0), (0, 1), (1, 1) would otherwise
  // be drawn as a bow tie.
  const std::vector<pnt_3d> outline{stored[0], stored[1], stored[3], stored[2]};
  const ExtrudedOutline world = extrudeToWorld(outline, extrusion, thickness);
  QuadPrism prism{{}, {}, !world.raised.empty()};
  std::ranges::copy(world.base, prism.base.begin());
  if (prism.thick) std::ranges::copy(world.raised, prism.raised.begin());
  return prism;
}

}  // namespace kvview
