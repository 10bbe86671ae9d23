#pragma once
// The circle and radial points of an arc record from its end points and a bulge.

#include "rubberband/vndraw.h"

namespace vndraw {

// The bulge is tan(included angle / 4); a positive one runs the arc counter-clockwise
// from (x1, y1) to (x2, y2) with y up, a negative one clockwise. A bulge of 0 gives a
// circle of radius 0 at the chord's middle.
void placeArc(DrawArcRecord& arc, double bulge);

}  // namespace vndraw
