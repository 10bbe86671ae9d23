#pragma once
// Points of a planar entity given in its own coordinate system, and their copies
// raised by the entity's thickness, in world coordinates.

#include "database/kvconvert.h"
#include "database/kvscreen.h"
#include "database/support/extrusion.h"

#include <vector>

namespace kvview {

using vorn::ExtrusionFrame;

// Points of an outline and, for a thickness beyond 1e-7, the same points
// raised along the extrusion; empty when there is no thickness.
struct ExtrudedOutline {
  std::vector<pnt_3d> base;
  std::vector<pnt_3d> raised;
};

// The points become the base, mapped in place.
ExtrudedOutline extrudeToWorld(std::vector<pnt_3d> points, const pnt_3d& extrusion,
                               double thickness);
// extrudeToWorld for an outline whose base holds the points: the raised copy is made
// anew (or emptied) in the storage it holds.
void extrudeInPlace(ExtrudedOutline& outline, const pnt_3d& extrusion, double thickness);

}  // namespace kvview
