#pragma once
// The direction of an image's U or V vector.

#include "kernel/kvlist.h"

namespace kvview {

// The direction of the vector's x and y in degrees, 0 up to 360; 0 for a
// vector without length.
double directionAngle(const pnt_3d& v);

}  // namespace kvview
