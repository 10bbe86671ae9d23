#pragma once
// Heights of a regular grid of nodes interpolated from scattered points: per
// node the three nearest points in each of eight 45-degree sectors within a
// radius, weighted by the inverse square of the squared distance.

#include <cstdint>
#include <vector>

#include "kernel/kvrecord.h"

namespace kv {

struct GridFrame {
  int32_t rows;
  int32_t rowLength;
  double margin;  // how far beyond the grid in x the points are used
  double radius;
  double x0;
  double y0;
  double dx;
  double dy;
};

// The rows x rowLength nodes (x0 + c dx, y0 + r dy, z) row by row; a node
// without a point in reach gets z = 1.7e200.
std::vector<pnt_3d> interpolateGrid(const std::vector<pnt_3d>& points, const GridFrame& frame);

}  // namespace kv
