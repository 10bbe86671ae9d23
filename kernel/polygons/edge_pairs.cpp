// The order of the edge-pair sweep: by low x, equal values in order of their
// numbers. A polygon's edges mostly come in long runs of rising or falling low
// x (a smooth outline's in a few), and those are merged. Otherwise long lists
// are sorted by radix, a byte of the low x at a time, each pass keeping the
// order of the one before; short ones by comparison.

#include "kernel/polygons/edge_pairs.h"

#include "kernel/polygons/radix_order.h"

#include <bit>
#include <cstdint>

namespace kv {
namespace {

constexpr std::size_t kShortList = 64;
// Merging beats the radix sort while the runs are on average this long.
constexpr std::size_t kMergingRun = 32;

using Entry = KeyedNumber;

// The ends of the runs the entries fall into, each run turned to rise: the
// entries are in order of their numbers, so a run of keys that never fall is
// in order already, and one of keys that always fall is once reversed.
std::pmr::vector<std::size_t> risingRuns(std::pmr::vector<Entry>& entries) {
  std::pmr::vector<std::size_t> ends = workingList<std::size_t>();
  for (std::size_t start = 0, end; start < entries.size(); start = end) {
    end = start + 1;
    if (end < entries.size() && entries[end].key < entries[start].key) {
      while (end < entries.size() && entries[end].key < entries[end - 1].key) ++end;
      std::reverse(entries.begin() + static_cast<std::ptrdiff_t>(start),
                   entries.begin() + static_cast<std::ptrdiff_t>(end));
    } else {
      while (end < entries.size() && entries[end].key >= entries[end - 1].key) ++end;
    }
    ends.push_back(end);
  }
  return ends;
}

// Merges neighbouring runs pairwise until one is left. A run holds a span of
// numbers, all below the next run's, and a merge takes equal keys from the
// first run first: so the keys alone are compared, and equal keys stay in
// order of their numbers.
void mergeRuns(std::pmr::vector<Entry>& entries, std::pmr::vector<std::size_t> ends) {
  const auto byKey = [](const Entry& e, const Entry& f) { return e.key < f.key; };
  std::pmr::vector<Entry> merged = workingList<Entry>(entries.size());
  while (ends.size() > 1) {
    std::size_t start = 0, kept = 0;
    for (std::size_t run = 0; run < ends.size(); run += 2) {
      const std::size_t middle = ends[run], end = run + 1 < ends.size() ? ends[run + 1] : middle;
      const auto at = [&](std::size_t k) {
        return entries.begin() + static_cast<std::ptrdiff_t>(k);
      };
      std::merge(at(start), at(middle), at(middle), at(end),
                 merged.begin() + static_cast<std::ptrdiff_t>(start), byKey);
      ends[kept++] = start = end;
    }
    ends.resize(kept);
    entries.swap(merged);
  }
}

}  // namespace

std::pmr::vector<KeyedNumber> byLowX(std::span<const line_2d> segments) {
  const auto lowX = [&](std::size_t i) { return std::min(segments[i].start.x, segments[i].end.x); };
  std::pmr::vector<Entry> entries = workingList<Entry>();
  entries.reserve(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) entries.push_back({orderedKey(lowX(i)), i});
  // Turning the runs keeps equal keys in order of their numbers, as the
  // sorts below need.
  std::pmr::vector<std::size_t> runs = risingRuns(entries);
  if (runs.size() * kMergingRun <= entries.size())
    mergeRuns(entries, std::move(runs));
  else if (entries.size() > kShortList)
    sortByRadix(entries);
  else
    std::sort(entries.begin(), entries.end(), [](const Entry& e, const Entry& f) {
      return e.key < f.key || (e.key == f.key && e.number < f.number);
    });
  return entries;
}

std::pmr::vector<SweepBox> sweepBoxes(std::span<const line_2d> segments, bool& anyNaN) {
  const auto high = [](double a, double b) {
    const double h = std::max(a, b);
    return h + vorn::kEngineTolerance.allowance(h);
  };
  std::pmr::vector<SweepBox> boxes = workingList<SweepBox>();
  boxes.reserve(segments.size());
  anyNaN = false;
  for (const auto& [key, number] : byLowX(segments)) {
    const line_2d& s = segments[number];
    boxes.push_back({valueOfKey(key), high(s.start.x, s.end.x), std::min(s.start.y, s.end.y),
                     high(s.start.y, s.end.y), number});
    const SweepBox& b = boxes.back();
    anyNaN = anyNaN || std::isnan(b.lowX + b.highX + b.lowY + b.highY);
  }
  return boxes;
}

MonotoneStretches::MonotoneStretches(std::span<const SweepBox> boxes)
    : boxes_(boxes),
      risingTo_(boxes.size(), workingMemory()),
      fallingTo_(boxes.size(), workingMemory()) {
  for (std::size_t m = boxes.size(); m-- > 0;) {
    const bool last = m + 1 == boxes.size();
    const SweepBox& box = boxes[m];
    const SweepBox& next = last ? box : boxes[m + 1];
    risingTo_[m] =
        !last && next.lowY >= box.lowY && next.highY >= box.highY ? risingTo_[m + 1] : m + 1;
    fallingTo_[m] =
        !last && next.lowY <= box.lowY && next.highY <= box.highY ? fallingTo_[m + 1] : m + 1;
  }
}

bool MonotoneStretches::longFrom(std::span<const SweepBox> boxes, std::size_t from, std::size_t to,
                                 std::size_t count) {
  if (to - from < count) return false;
  bool rising = true, falling = true;
  for (std::size_t m = from + 1; m < from + count && (rising || falling); ++m) {
    const SweepBox &box = boxes[m - 1], &next = boxes[m];
    rising = rising && next.lowY >= box.lowY && next.highY >= box.highY;
    falling = falling && next.lowY <= box.lowY && next.highY <= box.highY;
  }
  return rising || falling;
}

MonotoneStretches::Found MonotoneStretches::overlappingInFirst(std::size_t from, std::size_t to,
                                                               double lowY, double highY) const {
  const bool rising = risingTo_[from] >= fallingTo_[from];
  const std::size_t end = std::min(to, rising ? risingTo_[from] : fallingTo_[from]);
  const auto at = [&](std::size_t n) { return boxes_.begin() + static_cast<std::ptrdiff_t>(n); };
  // The end of the head of the stretch whose boxes are such.
  const auto headWhere = [&](auto such) {
    return static_cast<std::size_t>(std::partition_point(at(from), at(end), such) - at(0));
  };
  const SweepBox& head = boxes_[from];
  std::size_t apart, reaching;
  if (rising) {
    // Mostly the box lies below the stretch, as an edge of the same side does.
    if (head.lowY > highY) return {from, from, end};
    apart = headWhere([&](const SweepBox& b) { return lowY > b.highY; });
    reaching = headWhere([&](const SweepBox& b) { return !(b.lowY > highY); });
  } else {
    if (lowY > head.highY) return {from, from, end};
    apart = headWhere([&](const SweepBox& b) { return b.lowY > highY; });
    reaching = headWhere([&](const SweepBox& b) { return !(lowY > b.highY); });
  }
  return {apart, std::max(apart, reaching), end};
}

BoxBounds::BoxBounds(std::span<const SweepBox> boxes) : boxes_(boxes) {
  const std::size_t n = boxes.size(), blocks = (n + kBlock - 1) / kBlock;
  toBlockEnd_.resize(n);
  runs_.emplace_back(blocks);
  for (std::size_t block = 0; block < blocks; ++block) {
    const std::size_t begin = block * kBlock, end = std::min(n, begin + kBlock);
    Bounds after;
    for (std::size_t m = end; m-- > begin;)
      toBlockEnd_[m] = after = joined(after, {boxes[m].lowY, boxes[m].highY});
    runs_[0][block] = after;
  }
  for (std::size_t length = 2; length <= blocks; length *= 2) {
    const std::pmr::vector<Bounds>& halves = runs_.back();
    std::pmr::vector<Bounds> whole(blocks - length + 1, workingMemory());
    for (std::size_t block = 0; block + length <= blocks; ++block)
      whole[block] = joined(halves[block], halves[block + length / 2]);
    runs_.push_back(std::move(whole));
  }
}

BoxBounds::Bounds BoxBounds::ofBlocks(std::size_t first, std::size_t last) const {
  const auto level = static_cast<std::size_t>(std::bit_width(last - first) - 1);
  const std::pmr::vector<Bounds>& runs = runs_[level];
  return joined(runs[first], runs[last - (std::size_t{1} << level)]);
}

}  // namespace kv
