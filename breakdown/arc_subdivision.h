#pragma once
// Arcs whose chords would cut across other sides are halved until their
// chords stay clear, so that the chord polygon follows the outline. The
// margin is that of the boxes of the ring's sides before the halving, which
// also holds the points the halving adds on the arcs.

#include "breakdown/ring.h"
#include "kernel/support/tolerance.h"

#include <cstddef>

namespace areasplit {

// Whether the chord of side x's arc crosses side t while the arc stays clear
// of it, or touches it only at the vertex they share: the arc is to be halved.
bool wantsHalving(const Ring& ring, std::size_t x, std::size_t t, const vorn::Tolerance& tol);

// Whether it halved any arc. Nothing is halved unless wantsHalving holds for
// a pair of sides whose chord boxes meet.
bool subdivideArcs(Ring& ring, double sideMargin, const vorn::Tolerance& tol);

}  // namespace areasplit
