#pragma once
// A figure's coordinates are compared and measured from a point near the figure,
// so that a tolerance relative to the coordinates, (|b| + 1) * t, means the same
// length wherever the figure lies: a survey drawing keeps its coordinates, a
// million feet and more from the origin, where such a tolerance grows to feet.
//
// The point is a coordinate of the figure rounded to a multiple of a power of
// two: taking it off is exact, the same figure moved by a multiple of the grid
// is measured bit for bit alike, and a figure within half the grid of the
// origin keeps the origin, measured as it always was.

#include <cmath>

namespace vorn {

inline constexpr double kLocalOriginGrid = 1024;

// The grid line nearest the coordinate; 0 for a coordinate that is no number
// or lies beyond every grid line, which then stays as it is.
inline double LocalOrigin(double coordinate) {
  // Most coordinates lie near the origin: they are told apart without a rounding call.
  if (std::fabs(coordinate) < kLocalOriginGrid / 2) return 0.0;
  const double origin = std::nearbyint(coordinate / kLocalOriginGrid) * kLocalOriginGrid;
  return std::isfinite(origin) ? origin : 0.0;
}

// A coordinate from the origin and back; the origin 0 leaves every coordinate
// as it is, the sign of a zero too.
inline double LocalCoordinate(double coordinate, double origin) {
  return origin == 0.0 ? coordinate : coordinate - origin;
}
inline double WorldCoordinate(double local, double origin) {
  return origin == 0.0 ? local : local + origin;
}

}  // namespace vorn
