// Points told apart with the kernel's tolerance, filed by grid cell.

#include "kernel/polygons/point_index.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>

namespace kv {

// Far out, where cells would overflow, they merge: still correct, only slower.
// A coordinate that is no number files in cell 0.
PointIndex::Cell PointIndex::cellOf(const pnt_2d& p) {
  const auto index = [](double v) {
    const double cell = std::floor(v / KV_TOLERANCE);
    return std::isnan(cell) ? int64_t{0} : static_cast<int64_t>(std::clamp(cell, -4.0e18, 4.0e18));
  };
  return {index(p.x), index(p.y)};
}

std::optional<std::size_t> PointIndex::find(const pnt_2d& p) const {
  const Cell home = cellOf(p);
  std::optional<std::size_t> first;
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dy = -1; dy <= 1; ++dy) {
      const auto cell = cells_.find({home.x + dx, home.y + dy});
      if (cell == cells_.end()) continue;
      for (const std::size_t number : cell->second)
        if ((!first || number < *first) && kv_samepnt(&points_[number], &p)) first = number;
    }
  return first;
}

std::size_t PointIndex::add(const pnt_2d& p) {
  if (const std::optional<std::size_t> held = find(p)) return *held;
  points_.push_back(p);
  cells_[cellOf(p)].push_back(points_.size() - 1);
  return points_.size() - 1;
}

}  // namespace kv
