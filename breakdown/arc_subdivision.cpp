#include "breakdown/arc_subdivision.h"

#include "breakdown/bulge_arc.h"
#include "breakdown/segment_crossing.h"
#include "breakdown/side_boxes.h"
#include "breakdown/sides.h"
#include "kernel/kvcircle.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace areasplit {
namespace {

constexpr int kMaxPasses = 300;

bool chordCrosses(const Ring& ring, std::size_t x, std::size_t t, const vorn::Tolerance& tol) {
  const line_2d chord = chordOf(ring, x), side = chordOf(ring, t);
  const std::optional<pnt_2d> crossing =
      t == ring.next(x) ? crossingOfJoined(chord, side) : segmentCrossing(chord, side);
  return crossing && !meetOnlyAtSharedVertex(ring, x, t, *crossing, tol);
}

// The chord crosses the side while the arc stays clear of it, or touches it
// only at the vertex they share.
bool arcClearOfSide(const Ring& ring, std::size_t x, std::size_t t, const vorn::Tolerance& tol) {
  const arc_2d arc = arcOfSide(ring, x, tol);
  const line_2d side = chordOf(ring, t);
  pnt_2d first, second;
  int32_t count = 0;
  kv_intarcline_ls(&arc, &side, &first, &second, &count);
  return count == 0 || (count == 1 && meetOnlyAtSharedVertex(ring, x, t, first, tol));
}

// Inserts the arc's middle point after x; both halves get the bulge of half
// the included angle. Halves too flat to be arcs become straight, which ends
// the halving of an arc whose chords keep meeting a side at its start.
void halveArc(Ring& ring, std::size_t x, const vorn::Tolerance& tol) {
  const double bulge = ring[x].bulge;
  const arc_2d arc = arcOfSide(ring, x, tol);
  double middle = (arc.start_angle + arc.end_angle) / 2.0;
  if (arc.start_angle > arc.end_angle) middle -= 180.0;
  const pnt_2d point = polarPoint({arc.cx, arc.cy}, arc.radius, middle);
  const double halfBulge =
      sideBulge(std::copysign(std::tan(std::atan(std::fabs(bulge)) / 2.0), bulge), tol);
  ring[x].bulge = halfBulge;
  ring.insertAfter(x, {point, halfBulge});
}

// Whether some arc's chord crosses a side its arc stays clear of, found among
// the pairs of sides whose chord boxes meet. When none does, a walk would
// halve nothing; the sweep finds that without testing every arc against every
// side.
bool anyArcToHalve(const Ring& ring, std::span<const Box> chords, const vorn::Tolerance& tol) {
  return !eachMeetingPair(chords, [&](std::size_t s, std::size_t t) {
    return !wantsHalving(ring, s, t, tol) && !wantsHalving(ring, t, s, tol);
  });
}

// One walk over the arcs, those inserted on the way included; whether it
// halved any. Chords whose boxes do not meet cannot cross. The walk's order
// decides where the arcs are halved, so it is kept whenever one is.
bool subdivisionPass(Ring& ring, double margin, const vorn::Tolerance& tol) {
  std::vector<Box> chords;
  chords.reserve(ring.size());
  for (std::size_t i = 0; i < ring.size(); ++i) chords.push_back(chordBox(ring, i, margin));
  if (!anyArcToHalve(ring, chords, tol)) return false;
  bool halved = false;
  for (std::size_t x = 0; x < ring.size(); ++x) {
    if (ring[x].bulge == 0.0) continue;
    for (std::size_t t = 0; t < ring.size(); ++t) {
      if (t == x) continue;
      while (chords[x].meets(chords[t]) && wantsHalving(ring, x, t, tol)) {
        halveArc(ring, x, tol);
        chords[x] = chordBox(ring, x, margin);
        chords.insert(chords.begin() + static_cast<std::ptrdiff_t>(x) + 1,
                      chordBox(ring, x + 1, margin));
        if (t > x) ++t;  // the same side, moved along by the inserted vertex
        halved = true;
      }
    }
  }
  return halved;
}

}  // namespace

bool wantsHalving(const Ring& ring, std::size_t x, std::size_t t, const vorn::Tolerance& tol) {
  return ring[x].bulge != 0.0 && chordCrosses(ring, x, t, tol) && arcClearOfSide(ring, x, t, tol);
}

// A pass that halves nothing leaves the ring as it was, so the next one would
// too.
bool subdivideArcs(Ring& ring, double sideMargin, const vorn::Tolerance& tol) {
  bool halved = false;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    if (!subdivisionPass(ring, sideMargin, tol)) break;
    halved = true;
  }
  return halved;
}

}  // namespace areasplit
