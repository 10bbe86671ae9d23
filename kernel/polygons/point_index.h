#pragma once
// A set of points told apart with the kernel's tolerance: a point within 1e-7
// of a held point on both axes (kv_samepnt) is that point. Held points are
// numbered in the order they were added. Lookups cost constant time on
// average: the points are filed in a grid of cells as wide as the tolerance,
// and a point is looked for in its cell and the eight round it.

#include "kernel/kvrecord.h"

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

namespace kv {

class PointIndex {
 public:
  explicit PointIndex(std::pmr::memory_resource* memory = std::pmr::new_delete_resource())
      : points_(memory), entries_(memory), slots_(memory) {}

  // The number of the first held point that is the same point.
  std::optional<std::size_t> find(const pnt_2d& p) const;
  // The number of the same held point, or of the point, added.
  std::size_t add(const pnt_2d& p);
  // add() for each point in turn, with their numbers (within 32 bits, as the
  // index holds no more points): faster on many points, as the table is read
  // ahead of the points.
  std::pmr::vector<uint32_t> addAll(std::span<const pnt_2d> points);
  // Room for this many points in all, made at once instead of as they come.
  void reserve(std::size_t count);
  // Forgets every point but the first `count`, as if they had never been
  // added.
  void truncate(std::size_t count);

  const pnt_2d& operator[](std::size_t number) const { return points_[number]; }
  std::size_t size() const { return points_.size(); }

  // The blocks of cells (below) are kCellsPerBlock cells a side, and each
  // begins kFirstCellOfBlock cells past a multiple of that. A point whose
  // cell lies at a block's edge is looked for in the blocks beside it too.
  // A coordinate of at most five decimals makes a cell number at or just
  // below a multiple of 4, and the cells at a block's edge are 1 and 2 past
  // one: so no block's edge falls on such a coordinate, and an outline's
  // side along x = 0 or another round value has its points looked for in
  // their own block alone.
  static constexpr int64_t kCellsPerBlock = 1024;
  static constexpr int64_t kFirstCellOfBlock = 514;

 private:
  struct Cell {
    int64_t x, y;
    bool operator==(const Cell&) const = default;
  };
  static Cell cellOf(const pnt_2d& p);

  // The cells are grouped in square blocks, so that the nine cells round a
  // point mostly lie in one block and take one look-up. The blocks are kept
  // in an open-addressed table of slots, each naming the last point filed in
  // its block, whose cell tells the block; the points of a block are chained
  // from there, each to the one filed before it. Each point's entry holds
  // what a look-up reads of it before its point, which is read only in a
  // neighbouring cell: the points stand in a list of their own, which walks
  // over them read densely. The cell is kept to spare the divisions that
  // make it. A slot also holds bits of its block's hash, which tell most
  // other blocks apart without reading the entry.
  static Cell blockOf(const Cell& cell);
  // Whether the nine cells round the cell lie in its own block.
  static bool inOneBlock(const Cell& home);
  static uint64_t hashOf(const Cell& block);
  std::size_t slotOf(const Cell& block) const;
  std::size_t slotOf(const Cell& block, uint64_t hash) const;  // hash: hashOf(block)
  // The first held point within the tolerance of p, whose cell is `home`;
  // kNone for none.
  uint32_t findFrom(const pnt_2d& p, const Cell& home) const;
  // The same among the points filed in one block, from its last, or `first`
  // when none is within the tolerance and filed before it.
  uint32_t firstInBlock(uint32_t last, const pnt_2d& p, const Cell& home, uint32_t first) const;
  // hash: that of the home cell's block.
  std::size_t addAt(const pnt_2d& p, const Cell& home, uint64_t hash, bool oneBlock);
  // Files the point in the slot that holds its block or is free for it.
  void fileIn(std::size_t slot, uint32_t number, uint64_t hash);

  struct Entry {
    Cell cell;
    uint32_t next;  // the point filed before it in its block
  };
  struct Slot {
    uint32_t tag;   // the high half of the block's hash
    uint32_t last;  // kNone for a free slot
  };
  std::pmr::vector<pnt_2d> points_;
  std::pmr::vector<Entry> entries_;  // of each point
  std::pmr::vector<Slot> slots_;     // a power of two of them, at most half in use
};

}  // namespace kv
