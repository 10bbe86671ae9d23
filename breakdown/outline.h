#pragma once
// An outline chain turned into a ring, checked for crossings of its sides,
// its arcs subdivided where their chords would cut across other sides, and
// measured: the chord polygon plus the circular segments of the arcs.

#include "breakdown/areasplit.h"
#include "breakdown/polygon_measures.h"
#include "breakdown/ring.h"
#include "kernel/support/tolerance.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace areasplit {

struct CircularSegment {
  pnt_2d start;
  pnt_2d end;
  double bulge;
  double chord;
  double area;  // signed
};

struct Outline {
  // Not defaulted: an outline made as a value would have the room that its ring keeps for
  // vertices zeroed first, for every outline measured.
  Outline() {}  // NOLINT(modernize-use-equals-default)

  // The point near the outline that the ring's coordinates are taken from, and the
  // pieces' given back from: the chain's coordinates are the ring's plus the origin.
  pnt_2d origin{0.0, 0.0};
  Ring ring;  // after the arc subdivision, with its bulges
  ChordArea chord_area;
  std::vector<CircularSegment> segments;  // in ring order from the head
  double area = 0.0;                      // the chord polygon's and the segments' areas together
  bool first_side_crossed = false;
  int32_t status = BREAKDOWN_REJECTED;
};

// Nothing when the check rejects the outline. An outline that passes the
// check may still carry the status of a chord polygon without area.
std::optional<Outline> measureOutline(const BreakdownVertex* chain, const vorn::Tolerance& tol);

}  // namespace areasplit
