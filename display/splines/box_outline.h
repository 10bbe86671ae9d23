#pragma once
// The outline of a box entity (type 45): a rectangle whose corners may each
// be square, chamfered or rounded.

#include "database/kventtypes.h"
#include "display/kvbox.h"

#include <array>
#include <vector>

namespace kvview {

struct BoxSide {
  pnt_3d from;
  pnt_3d to;
};

struct BoxOutline {
  // Bottom, right, top and left, between the corners' cut points.
  std::array<BoxSide, 4> sides;
  // The segments across chamfered corners.
  std::vector<BoxSide> chamfers;
  // Quarter arcs of the rounded corners, in degrees.
  std::vector<arc_ent> rounds;
};

BoxOutline boxOutline(const box_ent& box);

}  // namespace kvview
