#pragma once
// Plane geometry the circle tests check their results with.

#include "kernel/kvcircle.h"

#include <cmath>

// Where two unit circles a unit apart meet: half a unit along, this far across.
inline const double kSin60 = std::sqrt(3.0) / 2;

// The distance from a point to the line through the segment.
inline double distanceToLine(double x, double y, const line_2d& line) {
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  return std::fabs((x - line.start.x) * dy - (y - line.start.y) * dx) / std::hypot(dx, dy);
}
