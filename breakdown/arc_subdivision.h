#pragma once
// Arcs whose chords would cut across other sides are halved until their
// chords stay clear, so that the chord polygon follows the outline.

#include "breakdown/ring.h"
#include "breakdown/tolerance.h"

namespace areasplit {

void subdivideArcs(Ring& ring, const Tolerance& tol);

}  // namespace areasplit
