// Points told apart with the kernel's tolerance, filed by grid cell.

#include "kernel/polygons/point_index.h"

#include "kernel/kvmath.h"
#include "kernel/polygons/mixed_bits.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kv {
namespace {

constexpr std::size_t kNone = SIZE_MAX;
constexpr int kCellsPerBlockShift = 10;  // 1,024 cells a side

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
  const auto index = [](double v) {
    const double cell = std::floor(v / KV_TOLERANCE);
    return std::isnan(cell) ? int64_t{0} : static_cast<int64_t>(std::clamp(cell, -4.0e18, 4.0e18));
  };
  return {index(p.x), index(p.y)};
}

inline PointIndex::Cell PointIndex::blockOf(const Cell& cell) {
  return {cell.x >> kCellsPerBlockShift, cell.y >> kCellsPerBlockShift};
}

// The slot holding the block, or the free slot where it would go.
inline std::size_t PointIndex::slotOf(const Cell& block) const {
  const std::size_t mask = slots_.size() - 1;
  const uint64_t key = static_cast<uint64_t>(block.x) * 0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(block.y);
  for (std::size_t slot = mixedBits(key) & mask;; slot = (slot + 1) & mask)
    if (slots_[slot] == kNone || blockOf(cells_[slots_[slot]]) == block) return slot;
}

std::optional<std::size_t> PointIndex::find(const pnt_2d& p) const { return findFrom(p, cellOf(p)); }

inline std::optional<std::size_t> PointIndex::findFrom(const pnt_2d& p, const Cell& home) const {
  if (slots_.empty()) return std::nullopt;
  const Cell low = blockOf({home.x - 1, home.y - 1}), high = blockOf({home.x + 1, home.y + 1});
  std::optional<std::size_t> first;
  for (int64_t bx = low.x; bx <= high.x; ++bx)
    for (int64_t by = low.y; by <= high.y; ++by) {
      for (std::size_t number = slots_[slotOf({bx, by})]; number != kNone; number = next_[number])
        if ((!first || number < *first) && neighbours(cells_[number].x, home.x) &&
            neighbours(cells_[number].y, home.y) && samePoint(points_[number], p))
          first = number;
    }
  return first;
}

inline void PointIndex::file(std::size_t number) {
  std::size_t& slot = slots_[slotOf(blockOf(cells_[number]))];
  next_[number] = slot;
  slot = number;
}

void PointIndex::reserve(std::size_t count) {
  points_.reserve(count);
  cells_.reserve(count);
  next_.reserve(count);
  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(64, 2 * count));
  if (slots <= slots_.size()) return;
  slots_.assign(slots, kNone);
  for (std::size_t k = 0; k < points_.size(); ++k) file(k);
}

std::size_t PointIndex::add(const pnt_2d& p) {
  const Cell home = cellOf(p);
  if (const std::optional<std::size_t> held = findFrom(p, home)) return *held;
  const std::size_t number = points_.size();
  points_.push_back(p);
  cells_.push_back(home);
  next_.push_back(kNone);
  // There are never more blocks than points; on growing to room for twice
  // as many, every point is filed again.
  if (2 * points_.size() > slots_.size()) {
    reserve(slots_.size());
  } else {
    file(number);
  }
  return number;
}

}  // namespace kv
