// Points told apart with the kernel's tolerance, filed by grid cell.

#include "kernel/polygons/point_index.h"

#include "kernel/kvmath.h"
#include "kernel/polygons/mixed_bits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace kv {
namespace {

constexpr uint32_t kNone = UINT32_MAX;
constexpr int kCellsPerBlockShift = 10;
static_assert(PointIndex::kCellsPerBlock == int64_t{1} << kCellsPerBlockShift);

// kv_samepnt, inlined: the look-up's inner comparison.
bool samePoint(const pnt_2d& a, const pnt_2d& b) {
  return std::fabs(a.x - b.x) <= KV_TOLERANCE && std::fabs(a.y - b.y) <= KV_TOLERANCE;
}

bool neighbours(int64_t a, int64_t b) { return a - b <= 1 && b - a <= 1; }

}  // namespace

// The look-up's helpers are inline, so that they are not called through the
// library's symbol table. Far out, where cells would overflow, they merge:
// still correct, only slower. A coordinate that is no number files in cell 0.
inline PointIndex::Cell PointIndex::cellOf(const pnt_2d& p) {
  // The floor by truncation: without SSE4.1, std::floor is a long sequence.
  const auto index = [](double v) {
    constexpr double kFar = 4.0e18;
    const double cell = v / KV_TOLERANCE;
    if (!(cell >= -kFar && cell <= kFar))
      return std::isnan(cell) ? int64_t{0} : static_cast<int64_t>(cell < 0 ? -kFar : kFar);
    const auto truncated = static_cast<int64_t>(cell);
    return static_cast<double>(truncated) > cell ? truncated - 1 : truncated;
  };
  return {index(p.x), index(p.y)};
}

inline PointIndex::Cell PointIndex::blockOf(const Cell& cell) {
  constexpr int64_t kShift = kCellsPerBlock - kFirstCellOfBlock;
  return {(cell.x + kShift) >> kCellsPerBlockShift, (cell.y + kShift) >> kCellsPerBlockShift};
}

// A cell's neighbour lies in another block where the cell is the first or
// the last of its block along an axis.
inline bool PointIndex::inOneBlock(const Cell& home) {
  const auto inner = [](int64_t cell) {
    const int64_t along = (cell + kCellsPerBlock - kFirstCellOfBlock) & (kCellsPerBlock - 1);
    return along != 0 && along != kCellsPerBlock - 1;
  };
  return inner(home.x) && inner(home.y);
}

inline uint64_t PointIndex::hashOf(const Cell& block) {
  return mixedBits(static_cast<uint64_t>(block.x) * 0x9e3779b97f4a7c15ULL +
                   static_cast<uint64_t>(block.y));
}

// The slot holding the block, or the free slot where it would go.
inline std::size_t PointIndex::slotOf(const Cell& block) const {
  return slotOf(block, hashOf(block));
}

// Made part of each caller, as addAt is: every point filed probes through it.
[[gnu::always_inline]] inline std::size_t PointIndex::slotOf(const Cell& block,
                                                             uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const auto tag = static_cast<uint32_t>(hash >> 32);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& s = slots_[slot];
    if (s.last == kNone || (s.tag == tag && blockOf(entries_[s.last].cell) == block)) return slot;
  }
}

std::optional<std::size_t> PointIndex::find(const pnt_2d& p) const {
  const uint32_t held = findFrom(p, cellOf(p));
  return held == kNone ? std::nullopt : std::optional<std::size_t>(held);
}

inline uint32_t PointIndex::findFrom(const pnt_2d& p, const Cell& home) const {
  if (slots_.empty()) return kNone;
  const Cell low = blockOf({home.x - 1, home.y - 1}), high = blockOf({home.x + 1, home.y + 1});
  uint32_t first = kNone;
  for (int64_t bx = low.x; bx <= high.x; ++bx)
    for (int64_t by = low.y; by <= high.y; ++by)
      first = firstInBlock(slots_[slotOf({bx, by})].last, p, home, first);
  return first;
}

inline uint32_t PointIndex::firstInBlock(uint32_t last, const pnt_2d& p, const Cell& home,
                                         uint32_t first) const {
  for (uint32_t number = last; number != kNone; number = entries_[number].next) {
    const Entry& held = entries_[number];
    if (number < first && neighbours(held.cell.x, home.x) && neighbours(held.cell.y, home.y) &&
        samePoint(points_[number], p))
      first = number;
  }
  return first;
}

inline void PointIndex::fileIn(std::size_t slot, uint32_t number, uint64_t hash) {
  entries_[number].next = slots_[slot].last;
  slots_[slot] = {static_cast<uint32_t>(hash >> 32), number};
}

void PointIndex::reserve(std::size_t count) {
  points_.reserve(count);
  entries_.reserve(count);
  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(64, 2 * count));
  if (slots <= slots_.size()) return;
  slots_.assign(slots, {0, kNone});
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    const Cell block = blockOf(entries_[k].cell);
    const uint64_t hash = hashOf(block);
    fileIn(slotOf(block, hash), static_cast<uint32_t>(k), hash);
  }
}

// The points are taken out last first: each is then the last filed in its
// block, and a block's slot is freed only once every block filed after it
// (the only ones whose probes may pass it) has gone, so every slot is left
// as it was before the point was filed.
void PointIndex::truncate(std::size_t count) {
  while (points_.size() > count) {
    const Entry& gone = entries_.back();
    Slot& slot = slots_[slotOf(blockOf(gone.cell))];
    if (gone.next == kNone)
      slot = {0, kNone};
    else
      slot.last = gone.next;
    points_.pop_back();
    entries_.pop_back();
  }
}

// Made part of each caller: called for every point, it would otherwise save
// and restore most registers each time.
[[gnu::always_inline]] inline std::size_t PointIndex::addAt(const pnt_2d& p, const Cell& home,
                                                            uint64_t hash, bool oneBlock) {
  // Mostly the cells round the point lie in its own block, and the slot the
  // look-up finds is the one the point is filed in.
  const Cell block = blockOf(home);
  std::optional<std::size_t> slot;
  if (!slots_.empty() && oneBlock) {
    slot = slotOf(block, hash);
    if (const uint32_t held = firstInBlock(slots_[*slot].last, p, home, kNone); held != kNone)
      return held;
  } else if (const uint32_t held = findFrom(p, home); held != kNone) {
    return held;
  }
  if (points_.size() >= kNone) throw std::length_error("too many points to tell apart");
  const auto number = static_cast<uint32_t>(points_.size());
  points_.push_back(p);
  entries_.push_back({home, kNone});
  // There are never more blocks than points; on growing to room for twice
  // as many, every point is filed again.
  if (2 * points_.size() > slots_.size()) {
    reserve(slots_.size());
  } else {
    fileIn(slot ? *slot : slotOf(block, hash), number, hash);
  }
  return number;
}

std::size_t PointIndex::add(const pnt_2d& p) {
  const Cell home = cellOf(p);
  return addAt(p, home, hashOf(blockOf(home)), inOneBlock(home));
}

// Each point's first slots are fetched while the points before it are filed:
// the slots are spread over the table, and waiting for each in turn would
// take most of the time. A point whose cell lies at the edge of its block is
// looked for in the blocks beside it too, as are all the points of a side
// that runs along a block's edge: their slots are fetched as well.
std::pmr::vector<uint32_t> PointIndex::addAll(std::span<const pnt_2d> points) {
  constexpr std::size_t kAhead = 16;  // a power of two
  struct Ahead {
    Cell home;
    uint64_t hash;  // of its block
    bool oneBlock;  // inOneBlock(home)
  };
  std::array<Ahead, kAhead> ahead;
  const auto prefetchSlot = [&](uint64_t hash) {
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  };
  const auto readAhead = [&](std::size_t k) {
    const Cell home = cellOf(points[k]);
    const Cell block = blockOf(home);
    const uint64_t hash = hashOf(block);
    const bool oneBlock = inOneBlock(home);
    ahead[k % kAhead] = {home, hash, oneBlock};
    if (slots_.empty()) return;
    prefetchSlot(hash);
    if (oneBlock) return;
    const Cell low = blockOf({home.x - 1, home.y - 1}), high = blockOf({home.x + 1, home.y + 1});
    for (int64_t bx = low.x; bx <= high.x; ++bx)
      for (int64_t by = low.y; by <= high.y; ++by)
        if (!(Cell{bx, by} == block)) prefetchSlot(hashOf({bx, by}));
  };
  for (std::size_t k = 0; k < std::min(kAhead, points.size()); ++k) readAhead(k);
  std::pmr::vector<uint32_t> numbers(points.size(), entries_.get_allocator());
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Ahead next = ahead[k % kAhead];
    if (k + kAhead < points.size()) readAhead(k + kAhead);
    numbers[k] = addAt(points[k], next.home, next.hash, next.oneBlock);
  }
  return numbers;
}

}  // namespace kv
