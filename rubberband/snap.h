#pragma once
// The grid snap of the points taken from the mouse, and ortho, which turns a segment
// onto the nearest multiple of 45 degrees.

#include <cstdint>

namespace vndraw {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

// To the snap grid when snap is on, else to the step grid.
void gridSnap(Point& point);

// When ortho is on, moves `current` so that the segment from `base` runs at the nearest
// multiple of 45 degrees; true when it did.
bool ortho(const Point& base, Point& current);

}  // namespace vndraw
