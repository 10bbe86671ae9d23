#pragma once
// Whether a polygon crosses or touches itself.

#include "kernel/analytic/segment_crossing.h"
#include "kernel/kvrecord.h"

#include <optional>
#include <span>

namespace kv {

// Three points cross themselves when they are collinear. Otherwise a last
// point that repeats the first counts as a touch unless closedAllowed, and
// two edges (the closing one included) that meet at a point that is not an
// end of both make the polygon cross itself; edges of one direction never meet.
bool selfIntersecting(std::span<const pnt_2d> polygon, bool closedAllowed);

// selfIntersecting's answer where the polygon's size or its ends give it;
// none where it takes the edge pairs whose boxes overlap.
std::optional<bool> selfIntersectingByEnds(std::span<const pnt_2d> polygon, bool closedAllowed);

// Whether the crossing of two edges of one polygon (crossSegments(first,
// second)) makes the polygon cross itself: it is found, and not at an end of
// both edges.
bool crossesItselfAt(const SegmentCrossing& crossing, const line_2d& first, const line_2d& second);

}  // namespace kv
