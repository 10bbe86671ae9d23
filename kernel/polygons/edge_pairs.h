#pragma once
// The pairs of segments that may meet: those whose boxes overlap within the
// tolerance, found by a sweep along x instead of trying every pair.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"
#include "kernel/polygons/radix_order.h"
#include "kernel/polygons/working_memory.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kv {

// The segments in order of their low x, equal ones in order of their numbers,
// as the low x's key (orderedKey) and the number: the sweep reads the value
// back as it makes its boxes, without a list of values between.
std::pmr::vector<KeyedNumber> byLowX(std::span<const line_2d> segments);

// A segment's box as the sweep reads it, with the tolerance added above.
struct SweepBox {
  double lowX, highX, lowY, highY;
  std::size_t number;
};

// The boxes in the sweep's order, and whether a coordinate is no number.
std::pmr::vector<SweepBox> sweepBoxes(std::span<const line_2d> segments, bool& anyNaN);

// The lowest low y and the highest high y of the boxes in runs of the
// sweep's order, so that a search among many boxes that lie within one x
// range, as the edges of an outline's long axis-parallel side do, passes over
// the runs whose boxes all lie above or below the box it is made for instead
// of reading every box. The order is cut into blocks; the bounds are kept
// from each box to the end of its block, and for runs of whole blocks of
// every length that is a power of two.
class BoxBounds {
 public:
  static constexpr std::size_t kBlock = 16;

  explicit BoxBounds(std::span<const SweepBox> boxes);

  // Calls visit(m) in rising order for every m in [from, to) whose box's y
  // range overlaps [lowY, highY].
  template <class Visit>
  void forEachOverlapping(std::size_t from, std::size_t to, double lowY, double highY,
                          Visit visit) const;

 private:
  struct Bounds {
    double low = HUGE_VAL, high = -HUGE_VAL;
    bool apart(double lowY, double highY) const { return low > highY || lowY > high; }
  };
  static Bounds joined(const Bounds& a, const Bounds& b) {
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
  }
  // Blocks [first, last), first < last.
  Bounds ofBlocks(std::size_t first, std::size_t last) const;
  template <class Visit>
  void forEachInBlocks(std::size_t first, std::size_t last, double lowY, double highY,
                       Visit& visit) const;
  template <class Visit>
  void forEachIn(std::size_t from, std::size_t to, double lowY, double highY, Visit& visit) const {
    for (std::size_t m = from; m < to; ++m)
      if (!(boxes_[m].lowY > highY || lowY > boxes_[m].highY)) visit(m);
  }

  std::span<const SweepBox> boxes_;
  std::pmr::vector<Bounds> toBlockEnd_{workingMemory()};
  // By level: runs of 2^level blocks, by their first block.
  std::pmr::vector<std::pmr::vector<Bounds>> runs_{workingMemory()};
};

template <class Visit>
void BoxBounds::forEachInBlocks(std::size_t first, std::size_t last, double lowY, double highY,
                                Visit& visit) const {
  if (ofBlocks(first, last).apart(lowY, highY)) return;
  if (last - first == 1) {
    forEachIn(first * kBlock, (first + 1) * kBlock, lowY, highY, visit);
    return;
  }
  const std::size_t middle = first + (last - first) / 2;
  forEachInBlocks(first, middle, lowY, highY, visit);
  forEachInBlocks(middle, last, lowY, highY, visit);
}

template <class Visit>
void BoxBounds::forEachOverlapping(std::size_t from, std::size_t to, double lowY, double highY,
                                   Visit visit) const {
  if (from >= to) return;
  const std::size_t headBlock = from / kBlock, tailBlock = (to - 1) / kBlock;
  if (!toBlockEnd_[from].apart(lowY, highY))
    forEachIn(from, std::min(to, (headBlock + 1) * kBlock), lowY, highY, visit);
  if (headBlock == tailBlock) return;
  if (headBlock + 1 < tailBlock) forEachInBlocks(headBlock + 1, tailBlock, lowY, highY, visit);
  if (!runs_[0][tailBlock].apart(lowY, highY))
    forEachIn(tailBlock * kBlock, to, lowY, highY, visit);
}

// Where the boxes' y ranges rise along the sweep's order, their low and
// high y never falling, or fall, neither ever rising: as the edges of an
// outline's long side parallel to the y axis do, all in one x range and in
// order of their numbers. Within such a stretch the boxes that overlap a y
// range are one run of it, whose ends a search finds without reading the
// boxes between. Made for boxes of which no coordinate is no number.
class MonotoneStretches {
 public:
  explicit MonotoneStretches(std::span<const SweepBox> boxes);

  // Whether the range [from, to) begins with `count` boxes that rise or
  // fall in y: where a range does not, as where the boxes of a circle's two
  // arcs take turns in the sweep's order or a few are left, the stretches
  // are not worth making.
  static bool longFrom(std::span<const SweepBox> boxes, std::size_t from, std::size_t to,
                       std::size_t count);

  // The longest stretch that [from, to) begins with, from < to, as its end,
  // and the run [first, last) of its boxes whose y range overlaps [lowY,
  // highY].
  struct Found {
    std::size_t first, last, end;
  };
  Found overlappingInFirst(std::size_t from, std::size_t to, double lowY, double highY) const;

 private:
  std::span<const SweepBox> boxes_;
  // Of each box, the end of the stretch from it that rises, and of that
  // which falls.
  std::pmr::vector<std::size_t> risingTo_, fallingTo_;
};

// Calls visit(i, j), i < j, once for every pair of segments whose boxes
// overlap, in the order of a sweep along x that reads, after each box, every
// later one whose low x lies within its high x. The first boxes after it are
// read in turn; where more lie within its x range, a search finds those that
// overlap it in y where they make one stretch rising or falling in y, and
// otherwise the bounds of runs of them do, in the same order.
template <class Visit>
void forEachOverlappingPair(std::span<const line_2d> segments, Visit visit) {
  constexpr std::size_t kReadInTurn = 8, kStretchesSearched = 4;
  bool anyNaN = false;
  const std::pmr::vector<SweepBox> boxes = sweepBoxes(segments, anyNaN);
  std::optional<MonotoneStretches> stretches;
  std::optional<BoxBounds> bounds;
  // The end of the x range last searched for, and its high x. Along a run of
  // boxes of one x range, as the edges of a long side parallel to the y axis
  // make, each box's range ends where the last one's did: found there at
  // once, where a search over all later boxes would read far apart ones.
  std::size_t lastEnd = 0;
  double lastHighX = -HUGE_VAL;
  // The end of the x range of the box k, whose later boxes before m lie
  // within it.
  const auto endOfRange = [&](std::size_t k, std::size_t m) {
    // The boxes in [low, high) hold the end: those before it lie within the
    // high x, those after it beyond.
    const double highX = boxes[k].highX;
    std::size_t low = m, high = boxes.size();
    if (highX >= lastHighX)
      low = std::max(low, lastEnd);
    else
      high = std::max(low, lastEnd);
    std::size_t end = low;
    if (low < high && !(boxes[low].lowX > highX)) {
      const auto at = [&](std::size_t n) { return boxes.begin() + static_cast<std::ptrdiff_t>(n); };
      end = static_cast<std::size_t>(
          std::upper_bound(at(low + 1), at(high), highX,
                           [](double x, const SweepBox& box) { return x < box.lowX; }) -
          boxes.begin());
    }
    lastEnd = end;
    lastHighX = highX;
    return end;
  };
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const SweepBox& first = boxes[k];
    const auto meet = [&](const SweepBox& second) {
      visit(std::min(first.number, second.number), std::max(first.number, second.number));
    };
    // The boxes of [m, readTo) are read in turn: first the next few, then
    // the runs of overlapping ones that the stretches find. They are read in
    // one loop, so that the visit, large as the overlay's is, is made part
    // of it once.
    std::size_t m = k + 1;
    // A coordinate that is no number compares as neither below nor above:
    // then every later box is read.
    std::size_t readTo = anyNaN ? boxes.size() : std::min(boxes.size(), m + kReadInTurn);
    // Past the first few: the end of the x range, and where the next
    // stretch begins.
    std::optional<std::size_t> end;
    std::size_t stretch = 0, searched = 0;
    for (;;) {
      for (; m < readTo; ++m) {
        const SweepBox& second = boxes[m];
        if (second.lowX > first.highX) break;
        if (second.lowY > first.highY || first.lowY > second.highY) continue;
        meet(second);
      }
      if (m < readTo) break;
      if (!end) {
        if (m == boxes.size()) break;
        end = endOfRange(k, m);
        stretch = m;
      }
      if (stretch == *end) break;
      // The range mostly is one stretch, or a few: a side's run, and the
      // ends of the sides that meet it.
      if (!stretches && MonotoneStretches::longFrom(boxes, stretch, *end, kReadInTurn))
        stretches.emplace(boxes);
      if (!stretches || searched++ == kStretchesSearched) {
        if (!bounds) bounds.emplace(boxes);
        bounds->forEachOverlapping(stretch, *end, first.lowY, first.highY,
                                   [&](std::size_t later) { meet(boxes[later]); });
        break;
      }
      const MonotoneStretches::Found found =
          stretches->overlappingInFirst(stretch, *end, first.lowY, first.highY);
      m = found.first;
      readTo = found.last;
      stretch = found.end;
    }
  }
}

}  // namespace kv
