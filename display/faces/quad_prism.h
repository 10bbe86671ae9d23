#pragma once
// The four corners of a trace or solid in outline order, in world
// coordinates, and their copies raised by the entity's thickness.

#include "database/kventity.h"

#include <array>

namespace kvview {

using Quad = std::array<pnt_3d, 4>;

struct QuadPrism {
  Quad base;
  Quad raised;
  bool thick;
  // Side face i joins base edge i to raised edge i, the last one running
  // from the fourth corner back to the first.
  Quad side(int32_t i) const;
};

// Corners stored as the DXF groups 10 to 13 run first, second, fourth, third
// around the outline.
QuadPrism quadPrism(const std::array<pnt_3d, 4>& stored, const pnt_3d& extrusion, double thickness);

}  // namespace kvview
