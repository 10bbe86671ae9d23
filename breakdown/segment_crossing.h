#pragma once
// The crossing point of two segments, as the kernel's kv_intersect_ls finds
// it: the same arithmetic in the same order, so that every answer stays the
// kernel's bit for bit. Made here because the outline check asks it of every
// pair of nearby sides, and a call into the kernel costs more than the test.

#include "breakdown/tolerance.h"
#include "kernel/kvrecord.h"

#include <cmath>
#include <optional>

namespace areasplit {

inline std::optional<pnt_2d> segmentCrossing(const line_2d& first, const line_2d& second) {
  // The kernel's own tolerance, absolute for the determinant and the snap.
  constexpr double kKernel = 1e-7;
  const auto onSegment = [](double parameter) {
    return parameter >= -kKernel && Tolerance{kKernel}.le(parameter, 1.0);
  };
  const auto snapped = [](double value) { return std::fabs(value) <= kKernel ? 0.0 : value; };

  const double d1x = first.end.x - first.start.x, d1y = first.end.y - first.start.y;
  const double d2x = second.end.x - second.start.x, d2y = second.end.y - second.start.y;
  const double det = d1y * d2x - d1x * d2y;
  if (std::fabs(det) <= kKernel) return std::nullopt;
  const double wx = second.start.x - first.start.x, wy = second.start.y - first.start.y;
  const double t = (wy * d2x - wx * d2y) / det;
  const double u = (wy * d1x - wx * d1y) / det;
  if (!onSegment(t) || !onSegment(u)) return std::nullopt;
  return pnt_2d{snapped(first.start.x + t * d1x), snapped(first.start.y + t * d1y)};
}

}  // namespace areasplit
