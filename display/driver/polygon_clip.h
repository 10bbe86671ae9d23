#pragma once
// Clipping a polygon to a convex clip polygon, one clip edge at a time.

#include "kernel/kvrecord.h"

#include <span>

namespace kvview {

// Room for a clipped polygon of up to 600 points.
inline constexpr int kClipCapacity = 600;

// Clips the polygon to the rectangle (0, 0) - (width, height) and writes the
// result into out (room for kClipCapacity points); the number of points, 0
// when fewer than three remain or the result would not fit.
int clipToRectangle(std::span<const pnt_2d> polygon, double width, double height, pnt_2d* out);
// True when every point lies beyond one side of that rectangle, so that clipping the
// polygon, or any polygon of its points, leaves nothing.
bool outsideRectangle(std::span<const pnt_2d> polygon, double width, double height);

}  // namespace kvview
