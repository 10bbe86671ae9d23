#include "breakdown/outline.h"

#include "breakdown/arc_joint.h"
#include "breakdown/arc_subdivision.h"
#include "breakdown/bulge_arc.h"
#include "breakdown/bulged_side.h"
#include "breakdown/segment_crossing.h"
#include "breakdown/side_boxes.h"
#include "breakdown/sides.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "support/local_origin.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

namespace areasplit {
namespace {

// The ring's coordinates are taken from a point near the first vertex, which the
// tolerance's comparisons then read as they read an outline near the origin.
pnt_2d originOf(const BreakdownVertex* chain) {
  return chain ? pnt_2d{vorn::LocalOrigin(chain->x), vorn::LocalOrigin(chain->y)}
               : pnt_2d{0.0, 0.0};
}

// A last vertex that repeats the first point closes the chain and is no
// vertex of its own. The ring is filled where it is kept: a ring of few
// vertices holds them itself, and a move would copy them.
void appendChain(Ring& ring, const BreakdownVertex* chain, const pnt_2d& origin,
                 const vorn::Tolerance& tol) {
  for (const BreakdownVertex* v = chain; v; v = v->next) {
    const pnt_2d point{vorn::LocalCoordinate(v->x, origin.x),
                       vorn::LocalCoordinate(v->y, origin.y)};
    if (!v->next && v != chain && tol.samePoint(point, ring.point(0))) break;
    ring.append({point, sideBulge(v->bulge, tol)});
  }
}

// No floor plan reaches a billion units from its origin, nor bows a side
// round a circle that large. Beyond such sizes the halving of arcs can grow
// the ring without end, and squares of coordinates overflow.
constexpr double kFarthestReach = 1e9;

// The ring's extent, for the margin of its boxes; nothing beyond that reach, of the
// chain's coordinates or of the ring's.
std::optional<RingExtent> extentWithinReach(const Ring& ring, const pnt_2d& origin) {
  const auto withinReach = [](double x, double y) {
    return std::fabs(x) <= kFarthestReach && std::fabs(y) <= kFarthestReach;
  };
  RingExtent extent;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const pnt_2d& start = ring.point(i);
    if (!withinReach(start.x, start.y) || !withinReach(vorn::WorldCoordinate(start.x, origin.x),
                                                       vorn::WorldCoordinate(start.y, origin.y)))
      return std::nullopt;
    const pnt_2d& end = ring.point(ring.next(i));
    const double dx = end.x - start.x, dy = end.y - start.y, squared = dx * dx + dy * dy;
    extent.x = std::max(extent.x, std::fabs(start.x));
    extent.y = std::max(extent.y, std::fabs(start.y));
    extent.longestSquared = std::max(extent.longestSquared, squared);
    const double bulge = std::fabs(ring[i].bulge);
    if (bulge == 0.0) continue;
    extent.bulges = true;
    // The plain square root is within a few units in the last place of the
    // hypotenuse where the square does not fall short of the normal numbers.
    const double factor = (bulge + 1.0 / bulge) / 4.0;
    if (squared >= DBL_MIN && std::sqrt(squared) * factor <= 0.5 * kFarthestReach) continue;
    const double radius = std::hypot(dx, dy) / 4.0 * (bulge + 1.0 / bulge);
    if (!(radius <= kFarthestReach)) return std::nullopt;
  }
  return extent;
}

// The angles of bulges, each size taken once: the sides of an outline often
// share their bulges (bays and rounded corners of one size), and the angles
// cost an arctangent, a sine and a cosine. A slot keeps the last size that
// came to it.
class BulgeAngles {
 public:
  BulgeAngles() { sizes_.fill(std::numeric_limits<double>::quiet_NaN()); }

  const BulgeAngle& of(double bulge) {
    const double size = std::fabs(bulge);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(size) * 0x9E3779B97F4A7C15u;
    const std::size_t slot = bits >> (64 - kSlotBits);
    if (!(sizes_[slot] == size)) {
      sizes_[slot] = size;
      angles_[slot] = bulgeAngle(size);
    }
    return angles_[slot];
  }

 private:
  static constexpr int kSlotBits = 5;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  std::array<double, kSlots> sizes_;  // no number where none came yet
  std::array<BulgeAngle, kSlots> angles_;
};

struct SideMeeting {
  int32_t count = 0;
  pnt_2d points[2]{};
};

// The bulged sides of a ring, each with its circle made once, found by side;
// their arcs are made only where a test needs their angles. Only the bulged
// sides are kept, which keeps the working memory of long outlines below the
// size where freeing it hands it back to the system on every call.
class SideArcs {
 public:
  // A ring of straight sides, as most rooms are, is not looked through again.
  SideArcs(const Ring& ring, bool bulges, const vorn::Tolerance& tol) : tol_(tol) {
    if (!bulges) return;
    const auto& vertices = ring.vertices();
    const auto count = static_cast<std::size_t>(std::count_if(
        vertices.begin(), vertices.end(), [](const RingVertex& v) { return v.bulge != 0.0; }));
    if (count == 0) return;
    // Which sides are bulged follows no pattern: they are listed without a
    // branch on each side, and the loops below go over the list. Each side
    // writes its place into the slot after the bulged sides found so far.
    places_.resize(ring.size());
    bulged_.resize(count + 1);
    std::size_t found = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const bool isBulged = ring[i].bulge != 0.0;
      places_[i] = isBulged ? static_cast<std::uint32_t>(found) : kStraight;
      bulged_[found] = static_cast<std::uint32_t>(i);
      found += isBulged ? 1 : 0;
    }
    bulged_.pop_back();
    // The circles are made first, one after another: the long chains of
    // arithmetic of neighbouring sides then run side by side.
    std::vector<BulgeCircle> circles;
    circles.reserve(count);
    BulgeAngles angles;
    for (const std::uint32_t i : bulged_) {
      const double bulge = ring[i].bulge;
      circles.push_back(
          circleOfBulge(ring.point(i), ring.point(ring.next(i)), bulge, angles.of(bulge), tol));
    }
    sides_.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint32_t i = bulged_[k];
      sides_.push_back(
          bulgedSide(ring.point(i), ring.point(ring.next(i)), ring[i].bulge, circles[k], tol));
    }
  }

  bool empty() const { return sides_.empty(); }
  // In side order.
  std::span<const BulgedSide> sides() const { return sides_; }
  // The bulged sides' places in the ring, in side order.
  std::span<const std::uint32_t> bulgedSides() const { return bulged_; }
  // Of a bulged side.
  const BulgedSide& side(std::size_t i) const { return sides_[places_[i]]; }

  const arc_2d& arc(std::size_t i) {
    if (arcs_.empty()) arcs_.resize(sides_.size());
    std::optional<arc_2d>& arc = arcs_[places_[i]];
    if (!arc) {
      const BulgedSide& bulged = side(i);
      arc = arcOfBulge(bulged.circle, bulged.start, bulged.end, bulged.bulge, tol_);
    }
    return *arc;
  }

 private:
  static constexpr std::uint32_t kStraight = UINT32_MAX;
  vorn::Tolerance tol_;
  std::vector<std::uint32_t> places_;  // by side, in sides_
  std::vector<std::uint32_t> bulged_;
  std::vector<BulgedSide> sides_;
  std::vector<std::optional<arc_2d>> arcs_;
};

SideMeeting meetingOfSides(const Ring& ring, SideArcs& arcs, std::size_t s, std::size_t t) {
  SideMeeting meeting;
  const bool sArc = ring[s].bulge != 0.0, tArc = ring[t].bulge != 0.0;
  if (!sArc && !tArc) {
    const line_2d first = chordOf(ring, s), second = chordOf(ring, t);
    const std::optional<pnt_2d> crossing =
        t == s + 1 ? crossingOfJoined(first, second) : segmentCrossing(first, second);
    if (crossing) {
      meeting.count = 1;
      meeting.points[0] = *crossing;
    }
  } else if (sArc && tArc) {
    if (arcsClearlyApart(arcs.side(s), arcs.side(t))) return meeting;
    kv_intarcs(&arcs.arc(s), &arcs.arc(t), &meeting.points[0], &meeting.points[1], &meeting.count);
  } else {
    const line_2d segment = chordOf(ring, sArc ? t : s);
    if (arcClearlyApart(arcs.side(sArc ? s : t), segment)) return meeting;
    kv_intarcline_ls(&arcs.arc(sArc ? s : t), &segment, &meeting.points[0], &meeting.points[1],
                     &meeting.count);
  }
  return meeting;
}

// Neighbouring sides, one bulged and one straight, that clearly meet only at
// their joint; false where the kernel has to decide.
// A side whose arc's angles follow its ends is told without them.
bool clearlyMeetOnlyAtJoint(const Ring& ring, SideArcs& arcs, std::size_t s, std::size_t t,
                            const vorn::Tolerance& tol) {
  const bool sArc = ring[s].bulge != 0.0, tArc = ring[t].bulge != 0.0;
  if (sArc == tArc) return false;
  const std::optional<std::size_t> joint = sharedVertex(ring, s, t);
  if (!joint) return false;
  const std::size_t bulged = sArc ? s : t;
  const line_2d straight = chordOf(ring, sArc ? t : s);
  const pnt_2d& at = ring.point(*joint);
  const BulgedSide& side = arcs.side(bulged);
  return side.endSlip ? meetOnlyAtJoint(side, straight, at, tol)
                      : meetOnlyAtJoint(arcs.arc(bulged), straight, at, tol);
}

struct CheckResult {
  bool passed = false;
  bool first_side_crossed = false;
  double side_margin = 0.0;
  bool arc_to_halve = false;  // as subdivideArcs would find it; known once the check passed
};

// Passes when no two sides meet but at their shared vertex, except for the
// tolerated crossing of the first side with the last-but-one side. Neighbouring
// sides are all tested, in ring order; other sides only where their boxes meet,
// since sides whose boxes do not meet cannot be found meeting.
CheckResult checkOutline(const Ring& ring, const RingExtent& extent, SideArcs& arcs,
                         const vorn::Tolerance& tol) {
  CheckResult result;
  const std::size_t n = ring.size();
  if (n < 3) return result;
  result.side_margin = sideMargin(extent, arcs.sides());
  const auto meetAcceptably = [&](std::size_t s, std::size_t t) {
    if (clearlyMeetOnlyAtJoint(ring, arcs, s, t, tol)) return true;
    const SideMeeting meeting = meetingOfSides(ring, arcs, s, t);
    if (meeting.count == 0) return true;
    if (meeting.count == 1 && meetOnlyAtSharedVertex(ring, s, t, meeting.points[0], tol))
      return true;
    if (s == 0 && t == n - 2) {
      result.first_side_crossed = true;
      return true;
    }
    return false;
  };
  // The usual case first: two straight sides that meet where they join, which under the
  // usual tolerance they always do as far as the test can tell, the ring lying within
  // reach.
  static_assert(kFarthestReach <= segment_crossing::kJointReach);
  const bool jointsFound = tol.t >= segment_crossing::kJointFound;
  const auto meetOnlyAt = [&](const std::optional<pnt_2d>& crossing, const pnt_2d& joint) {
    return !crossing || tol.samePoint(*crossing, joint);
  };
  for (std::size_t s = 0; s + 1 < n; ++s) {
    const pnt_2d& joint = ring.point(s + 1);
    if (ring[s].bulge == 0.0 && ring[s + 1].bulge == 0.0 &&
        (jointsFound ||
         meetOnlyAt(crossingOfJoined({ring.point(s), joint}, {joint, ring.point(ring.next(s + 1))}),
                    joint)))
      continue;
    if (!meetAcceptably(s, s + 1)) return result;
  }
  if (!(ring[0].bulge == 0.0 && ring[n - 1].bulge == 0.0 &&
        (jointsFound ||
         meetOnlyAt(crossingOfClosing(chordOf(ring, 0), chordOf(ring, n - 1)), ring.point(0)))) &&
      !meetAcceptably(0, n - 1))
    return result;

  // One sweep serves the check, over the boxes of the sides, and the search
  // for an arc to halve, over the boxes of their chords: where there are arcs,
  // it goes over boxes that hold both.
  // The three kinds of boxes share one block.
  const std::size_t boxCount = arcs.empty() ? n : 3 * n;
  Scratch<Box, 3 * kFewSides> scratch(boxCount);
  const std::span<Box> boxes = scratch.items();
  const std::span<Box> sides = boxes.subspan(0, n);
  const std::span<Box> chords = arcs.empty() ? std::span<Box>() : boxes.subspan(n, n);
  const std::span<Box> swept = arcs.empty() ? std::span<Box>() : boxes.subspan(2 * n, n);
  for (std::size_t i = 0; i < n; ++i) sides[i] = chordBox(ring, i, result.side_margin);
  if (!arcs.empty()) {
    std::copy(sides.begin(), sides.end(), chords.begin());
    for (const std::uint32_t i : arcs.bulgedSides()) {
      sides[i] = arcs.side(i).endSlip ? arcBox(arcs.side(i), result.side_margin)
                                      : arcBox(arcs.arc(i), result.side_margin);
    }
    for (std::size_t i = 0; i < n; ++i) swept[i] = enclosing(sides[i], chords[i]);
  }
  // The chords of neighbouring sides cross, if at all, at their shared vertex
  // to within a unit in the last place, or the kernel's snap to 0, which the
  // halving test takes for their vertex under any tolerance from this one up.
  // Neighbouring sides were checked above: the sweep needs them only for the
  // halving test.
  constexpr double kNeighboursNeverHalved = 2e-7;
  const bool neighboursNeverHalved = tol.t >= kNeighboursNeverHalved;
  result.passed = eachMeetingPair(
      arcs.empty() ? sides : swept,
      [&](std::size_t s, std::size_t t) {
        const bool neighbours = neighbouringSides(s, t, n);
        if (!chords.empty() && !result.arc_to_halve && !(neighbours && neighboursNeverHalved) &&
            (ring[s].bulge != 0.0 || ring[t].bulge != 0.0) && chords[s].meets(chords[t]))
          result.arc_to_halve = wantsHalving(ring, s, t, tol) || wantsHalving(ring, t, s, tol);
        return neighbours || !sides[s].meets(sides[t]) || meetAcceptably(s, t);
      },
      arcs.empty() || neighboursNeverHalved);
  return result;
}

int32_t statusOf(int32_t orientation, bool firstSideCrossed) {
  if (orientation == 0) return BREAKDOWN_REJECTED;
  const int32_t status = orientation < 0 ? BREAKDOWN_COUNTER_CLOCKWISE : BREAKDOWN_CLOCKWISE;
  return firstSideCrossed ? status + BREAKDOWN_FIRST_SIDE_CROSSED : status;
}

std::vector<CircularSegment> circularSegments(std::span<const BulgedSide> sides,
                                              int32_t orientation) {
  std::vector<CircularSegment> segments;
  segments.reserve(sides.size());
  for (const BulgedSide& side : sides)
    segments.push_back({side.start, side.end, side.bulge, side.circle.chord,
                        circularSegmentArea(side.circle, side.bulge, orientation)});
  return segments;
}

}  // namespace

// The outline is made in the answer, which every return gives back itself.
std::optional<Outline> measureOutline(const BreakdownVertex* chain, const vorn::Tolerance& tol) {
  std::optional<Outline> measured(std::in_place);
  Outline& outline = *measured;
  outline.origin = originOf(chain);
  appendChain(outline.ring, chain, outline.origin, tol);
  const std::optional<RingExtent> extent = extentWithinReach(outline.ring, outline.origin);
  if (!extent) {
    measured.reset();
    return measured;
  }
  SideArcs arcs(outline.ring, extent->bulges, tol);
  const CheckResult check = checkOutline(outline.ring, *extent, arcs, tol);
  if (!check.passed) {
    measured.reset();
    return measured;
  }

  const bool hasArcs = !arcs.empty();
  if (check.arc_to_halve && subdivideArcs(outline.ring, check.side_margin, tol))
    arcs = SideArcs(outline.ring, true, tol);

  outline.chord_area = chordArea(outline.ring.vertices());
  if (hasArcs) outline.segments = circularSegments(arcs.sides(), outline.chord_area.orientation);
  outline.area = outline.chord_area.area;
  for (const CircularSegment& segment : outline.segments) outline.area += segment.area;
  outline.first_side_crossed = check.first_side_crossed;
  outline.status = statusOf(outline.chord_area.orientation, check.first_side_crossed);
  return measured;
}

}  // namespace areasplit
