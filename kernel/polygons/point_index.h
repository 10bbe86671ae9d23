#pragma once
// A set of points told apart with the kernel's tolerance: a point within 1e-7
// of a held point on both axes (kv_samepnt) is that point. Held points are
// numbered in the order they were added. Lookups cost constant time on
// average: the points are filed in a grid of cells as wide as the tolerance.

#include "kernel/kvrecord.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kv {

class PointIndex {
 public:
  // The number of the first held point that is the same point.
  std::optional<std::size_t> find(const pnt_2d& p) const;
  // The number of the same held point, or of the point, added.
  std::size_t add(const pnt_2d& p);

  const pnt_2d& operator[](std::size_t number) const { return points_[number]; }
  std::size_t size() const { return points_.size(); }

 private:
  struct Cell {
    int64_t x, y;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    std::size_t operator()(const Cell& c) const {
      return std::hash<int64_t>()(c.x) ^ (std::hash<int64_t>()(c.y) * 0x9e3779b97f4a7c15ULL);
    }
  };
  static Cell cellOf(const pnt_2d& p);

  std::vector<pnt_2d> points_;
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> cells_;
};

}  // namespace kv
