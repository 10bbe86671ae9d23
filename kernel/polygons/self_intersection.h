#pragma once
// Whether a polygon crosses or touches itself.

#include "kernel/analytic/segment_crossing.h"
#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"

#include <cmath>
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
// both edges. Inline, as the overlay's sweep asks it for every pair of
// neighbouring edges.
inline bool crossesItselfAt(const SegmentCrossing& crossing, const line_2d& first,
                            const line_2d& second) {
  // kv_samepnt, inlined.
  const auto isEndOf = [&](const line_2d& edge) {
    const auto same = [&](const pnt_2d& p) {
      return std::fabs(p.x - crossing.point.x) <= KV_TOLERANCE &&
             std::fabs(p.y - crossing.point.y) <= KV_TOLERANCE;
    };
    return same(edge.start) || same(edge.end);
  };
  return crossing.kind == SegmentCrossing::kFound && !(isEndOf(first) && isEndOf(second));
}

}  // namespace kv
