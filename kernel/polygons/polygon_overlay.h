#pragma once
// The planar overlay of two polygons: both boundaries cut wherever they cross,
// touch or run together, so that every place of the plane lies inside the
// subject, the clip polygon, both or neither. The regions of the Boolean
// operations and of the polygon cuts are read off it.

#include "kernel/kvrecord.h"
#include "kernel/polygons/point_index.h"

#include <memory_resource>
#include <span>
#include <vector>

namespace kv {

// Where a place lies: bit 1 inside the subject, bit 2 inside the clip polygon.
enum Membership : unsigned { kInNeither = 0, kInSubject = 1, kInClip = 2, kInBoth = 3 };

// A set of memberships: bit (1 << m) for each membership m it holds.
using Selection = unsigned;
constexpr Selection only(Membership m) { return 1u << m; }
constexpr Selection kUnion = only(kInSubject) | only(kInClip) | only(kInBoth);

// Made from the working memory of the caller's scope (heap memory outside
// one): a large block from the heap would have it gather up every small
// block freed before.
using Outline = std::pmr::vector<pnt_2d>;

// Room for the vertices of the overlay of polygons of `points` points in all:
// theirs and a margin for where they cross, so that a few crossings do not
// make an index filed with their points move all it holds to grow.
constexpr std::size_t overlayVertexRoom(std::size_t points) { return points + points / 16 + 16; }

// The outlines of the region of the places whose membership is selected, each
// counter-clockwise round the region or clockwise round a hole in it, and
// beginning at its lowest, then leftmost vertex. Every crossing, touching
// point and end of a shared stretch of the two boundaries is a vertex. Each
// polygon must be simple (it may touch itself at a vertex); polygons of fewer
// than 3 vertices or of no area hold no place. Throws std::bad_alloc when
// memory runs out.
std::vector<Outline> regionOutlines(std::span<const pnt_2d> subject, std::span<const pnt_2d> clip,
                                    Selection selection);

// The outlines of two polygons that must each be simple, or which of them the
// overlay found crossing itself (selfIntersecting(polygon, false)), with no
// outlines: where it found the clip polygon, the subject may cross itself too.
struct CheckedOutlines {
  std::vector<Outline> outlines;
  Membership crossingItself = kInNeither;  // kInSubject, kInClip or kInNeither
};

// The same, checked, for polygons whose points the caller has filed already,
// in order and none the same point as another, in `filed` (made from the
// working memory): the subject's, or the subject's and then the clip
// polygon's. The overlay numbers its vertices in that index instead of
// filing those points again, and its sweep tells on its way whether the
// polygons it took filed cross themselves.
CheckedOutlines checkedRegionOutlines(PointIndex filed, std::span<const pnt_2d> subject,
                                      std::span<const pnt_2d> clip, Selection selection);

}  // namespace kv
