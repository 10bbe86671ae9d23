#include "rubberband/arc_geometry.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "rubberband/coordinates.h"

#include <cmath>
#include <numbers>

namespace vndraw {
namespace {}  // namespace

void placeArc(DrawArcRecord& arc, double bulge) {
  const pnt_2d p1{double(arc.x1), double(arc.y1)}, p2{double(arc.x2), double(arc.y2)};
  pnt_2d centre;
  kv_midpoint(&p1, &p2, &centre);
  double radius = 0.0;
  if (kv_parmnotzero(bulge, KV_TOLERANCE)) {
    // With phi = 2 atan(b) the centre lies s = h cos(phi) / sin(phi) = h (1 - b^2) / 2b to
    // the left of the chord's middle; s changes side with the bulge's sign, so one
    // direction serves every bulge. The second form keeps exact halves exact.
    const double direction = kv_arcangle(2, &p1, &p2) + std::numbers::pi / 2;
    const double halfChord = kv_distance(&p1, &p2) / 2;
    const double s = halfChord * (1 - bulge * bulge) / (2 * bulge);
    radius = std::sqrt(halfChord * halfChord + s * s);
    const pnt_2d middle = centre;
    kv_pntangledist(1, &middle, s, direction, &centre);
  }
  arc.left = roundToInt(centre.x - radius);
  arc.top = roundToInt(centre.y - radius);
  arc.right = roundToInt(centre.x + radius);
  arc.bottom = roundToInt(centre.y + radius);
  // The system's arc runs counter-clockwise on the screen, whose y runs down: from the
  // second end point to the first for a bulge that turns counter-clockwise with y up.
  const bool clockwise = kv_parmltzero(bulge, KV_TOLERANCE);
  const DrawLineRecord radials = clockwise ? DrawLineRecord{arc.x1, arc.y1, arc.x2, arc.y2}
                                           : DrawLineRecord{arc.x2, arc.y2, arc.x1, arc.y1};
  arc.startX = radials.x1;
  arc.startY = radials.y1;
  arc.endX = radials.x2;
  arc.endY = radials.y2;
}

}  // namespace vndraw
