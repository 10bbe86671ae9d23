#pragma once
// Whether a polygon crosses or touches itself.

#include "kernel/kvrecord.h"

#include <span>

namespace kv {

// Three points cross themselves when they are collinear. Otherwise a last
// point that repeats the first counts as a touch unless closedAllowed, and
// two edges (the closing one included) that meet at a point that is not an
// end of both make the polygon cross itself; edges of one direction never meet.
bool selfIntersecting(std::span<const pnt_2d> polygon, bool closedAllowed);

}  // namespace kv
