#pragma once
// The coordinate system of a planar entity, whose z axis is its extrusion:
// points given in it, and their copies raised by the entity's thickness, in
// world coordinates.

#include "database/kvconvert.h"
#include "database/kvscreen.h"

#include <vector>

namespace kvview {

// The world z axis itself: x and y within 1e-7 of 0 and z above 1e-7.
bool alongWorldZ(const pnt_3d& extrusion);

class ExtrusionFrame {
 public:
  explicit ExtrusionFrame(const pnt_3d& extrusion);
  pnt_3d toWorld(const pnt_3d& point) const;
  pnt_3d toEntity(const pnt_3d& point) const;

 private:
  bool world_;
  ecs_def system_{};
};

// Points of an outline and, for a thickness beyond 1e-7, the same points
// raised along the extrusion; empty when there is no thickness.
struct ExtrudedOutline {
  std::vector<pnt_3d> base;
  std::vector<pnt_3d> raised;
};

// The points become the base, mapped in place.
ExtrudedOutline extrudeToWorld(std::vector<pnt_3d> points, const pnt_3d& extrusion,
                               double thickness);

}  // namespace kvview
