#pragma once
// The closed outline that a hatch fills, taken from the entity to be hatched.

#include "database/kvscreen.h"

#include <optional>
#include <vector>

namespace kvview {

struct HatchBoundary {
  // Drawing x and y; the last point does not repeat the first.
  std::vector<pnt_2d> points;
  // The first point with its z (0 for an outline without heights): the base
  // point of the hatch block and the height of its entities.
  pnt_3d base;
};

// The outline of a circle, solid, 3D face, polyline with an outline or
// ellipse; nothing for other entities or an outline of fewer than 3 points.
std::optional<HatchBoundary> hatchBoundary(const scrn_glb& context, const entity& source);

}  // namespace kvview
