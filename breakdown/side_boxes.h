#pragma once
// Boxes around the sides of a ring, wide enough that two sides whose boxes do
// not meet cannot be found meeting by the kernel's intersections: those need
// a meeting point within both sides' boxes, give or take the kernel's
// tolerance, and for nearly parallel segments the rounding of their solve.
// A straight side's box is its chord's, a bulged side's that of its arc as the
// kernel sees it.

#include "breakdown/bulged_side.h"
#include "breakdown/ring.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace areasplit {

// The boxes made here have no edge that is no number, and no low edge above
// its high edge.
struct Box {
  double x1, y1, x2, y2;

  bool meets(const Box& other) const {
    return x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 && other.y1 <= y2;
  }
  // Both comparisons made, for one branch on the answer rather than two.
  bool overlapsAlongY(const Box& other) const { return (y1 <= other.y2) & (other.y1 <= y2); }
};

// The farthest coordinates of a ring's vertices along x and along y, the
// square of its longest side, and whether any side bulges.
struct RingExtent {
  double x = 0.0;
  double y = 0.0;
  double longestSquared = 0.0;
  bool bulges = false;
};

// How far every box of the ring's sides is widened; the circles' centres and
// radii of its bulged sides count for the farthest coordinate.
double sideMargin(const RingExtent& ring, std::span<const BulgedSide> sides);

// Meets every other box: the box of a side with a coordinate that is no
// number, so that the kernel's tests decide for it as they would without boxes.
inline constexpr Box kWholePlane{
    -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

// Each test asks of two sums at once whether either is no number.
inline Box comparable(const Box& box) {
  return std::isunordered(box.x1 + box.y1, box.x2 + box.y2) ? kWholePlane : box;
}

inline Box chordBox(const Ring& ring, std::size_t side, double margin) {
  const pnt_2d& p = ring.point(side);
  const pnt_2d& q = ring.point(ring.next(side));
  // min and max would pass over a coordinate that is no number.
  if (std::isunordered(p.x + p.y, q.x + q.y)) return kWholePlane;
  return comparable({std::min(p.x, q.x) - margin, std::min(p.y, q.y) - margin,
                     std::max(p.x, q.x) + margin, std::max(p.y, q.y) + margin});
}

Box arcBox(const arc_2d& arc, double margin);
// At least the box arcBox gives the arc of a bulged side with an end slip,
// from its ends, its centre and its radius.
Box arcBox(const BulgedSide& side, double margin);

// The least box that holds both.
inline Box enclosing(const Box& first, const Box& second) {
  return {std::min(first.x1, second.x1), std::min(first.y1, second.y1),
          std::max(first.x2, second.x2), std::max(first.y2, second.y2)};
}

// A box with its side: each moves in the sort with its side, for the sweep to
// read the boxes one after another.
struct SideBox {
  Box box;
  std::size_t side;
};

// Puts the boxes, given in ring order, in order of their left edges; boxes
// whose left edges are equal in any order.
void sortByLeftEdge(std::span<SideBox> boxes);

// Working storage of one call, its size known on entry: on the stack for the
// few sides that most outlines have, from the heap beyond, so that measuring a
// room asks the heap for nothing but its ring.
template <typename T, std::size_t OnStack>
class Scratch {
 public:
  explicit Scratch(std::size_t size)
      : heap_(size > OnStack ? std::make_unique_for_overwrite<T[]>(size) : nullptr), size_(size) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::span<T> items() { return {heap_ ? heap_.get() : stack_, size_}; }

 private:
  T stack_[OnStack];
  std::unique_ptr<T[]> heap_;
  std::size_t size_;
};

// Sides of an outline that its working boxes hold on the stack.
inline constexpr std::size_t kFewSides = 16;

// Boxes that are tried pair by pair: a room's outline, whose pairs are fewer
// than the steps of a sort.
inline constexpr std::size_t kPairedBoxes = 8;

// Whether the sides i and j, i < j, of a ring of n sides join.
inline bool neighbouringSides(std::size_t i, std::size_t j, std::size_t n) {
  return j == i + 1 || (i == 0 && j == n - 1);
}

// Calls meet(s, t), s < t, for each pair of boxes that meet, in no set order,
// until it returns false; whether it never did. Boxes of neighbouring sides
// are passed over when the caller has no need of them. Sorting the boxes
// along x keeps the cost near n log n for outlines whose sides are short
// against their extent.
template <typename Meet>
bool eachMeetingPair(std::span<const Box> boxes, Meet&& meet, bool passNeighbours = false) {
  const std::size_t n = boxes.size();
  if (n <= kPairedBoxes) {
    // The pairs of sides that do not join start two sides apart, and end
    // before the last side for the first.
    const std::size_t apart = passNeighbours ? 2 : 1;
    for (std::size_t s = 0; s + apart < n; ++s) {
      const std::size_t end = passNeighbours && s == 0 ? n - 1 : n;
      for (std::size_t t = s + apart; t < end; ++t)
        if (boxes[s].meets(boxes[t]) && !meet(s, t)) return false;
    }
    return true;
  }
  Scratch<SideBox, kFewSides> scratch(n);
  const std::span<SideBox> sorted = scratch.items();
  for (std::size_t i = 0; i < n; ++i) sorted[i] = {boxes[i], i};
  sortByLeftEdge(sorted);
  for (auto first = sorted.begin(); first != sorted.end(); ++first) {
    for (auto second = first + 1; second != sorted.end() && second->box.x1 <= first->box.x2;
         ++second) {
      // Sorted by left edges, the two boxes overlap along x here.
      if (!first->box.overlapsAlongY(second->box)) continue;
      const std::size_t s = std::min(first->side, second->side);
      const std::size_t t = std::max(first->side, second->side);
      if (passNeighbours && neighbouringSides(s, t, n)) continue;
      if (!meet(s, t)) return false;
    }
  }
  return true;
}

}  // namespace areasplit
