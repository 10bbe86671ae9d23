#pragma once
// Arcs whose chords would cut across other sides are halved until their
// chords stay clear, so that the chord polygon follows the outline. The
// margin is that of the boxes of the ring's sides before the halving, which
// also holds the points the halving adds on the arcs.

#include "breakdown/ring.h"
#include "support/tolerance.h"

namespace areasplit {

// Whether it halved any arc.
bool subdivideArcs(Ring& ring, double sideMargin, const vorn::Tolerance& tol);

}  // namespace areasplit
