#pragma once
// The crossing point of two segments, as the kernel's kv_intersect_ls finds
// it: the same arithmetic in the same order, so that every answer stays the
// kernel's bit for bit. Made here because the outline check asks it of every
// pair of nearby sides, and a call into the kernel costs more than the test.

#include "kernel/support/tolerance.h"
#include "kernel/kvrecord.h"

#include <cmath>
#include <optional>

namespace areasplit {

namespace segment_crossing {

// The kernel's own tolerance, absolute for the determinant and the snap.
inline constexpr double kKernel = KV_TOLERANCE;

inline double snapped(double value) { return std::fabs(value) <= kKernel ? 0.0 : value; }

// The farthest coordinate of the sides that kJointFound speaks for.
inline constexpr double kJointReach = 1e9;

// Under a tolerance from this one up, the point that crossingOfJoined or crossingOfClosing
// finds of sides whose coordinates lie within kJointReach of the origin is their joint,
// where it finds one: start + (end - start) is off the end by at most three roundings of
// a coordinate that large (3.4e-7), and the snap to 0 moves it by the kernel's tolerance
// (1e-7) at most.
inline constexpr double kJointFound = 1e-6;

// Whether segmentCrossing of two segments that meet end to start gives their joint
// rather than none: their determinant is a number beyond the kernel's tolerance, and the
// product of the side's direction (the side whose parameter is taken as exact) is one.
inline bool jointIsANumber(const line_2d& first, const line_2d& second, const line_2d& whole) {
  const double d1x = first.end.x - first.start.x, d1y = first.end.y - first.start.y;
  const double d2x = second.end.x - second.start.x, d2y = second.end.y - second.start.y;
  const double det = d1y * d2x - d1x * d2y;
  const double wx = whole.end.x - whole.start.x, wy = whole.end.y - whole.start.y;
  return std::fabs(det) > kKernel && std::isfinite(det) && std::isfinite(wx * wy);
}

}  // namespace segment_crossing

inline std::optional<pnt_2d> segmentCrossing(const line_2d& first, const line_2d& second) {
  using segment_crossing::kKernel, segment_crossing::snapped;
  const auto onSegment = [](double parameter) {
    return parameter >= -kKernel && vorn::Tolerance{kKernel}.le(parameter, 1.0);
  };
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

// segmentCrossing of a segment and the one that starts where it ends (the
// same point, bit for bit), without the divisions: there the second start's
// offset is the first direction itself, so the crossing's parameters come out
// exactly 1 along the first and 0 along the second, or no number when the
// determinant or the first direction's product is none.
inline std::optional<pnt_2d> crossingOfJoined(const line_2d& first, const line_2d& second) {
  using segment_crossing::snapped;
  if (!segment_crossing::jointIsANumber(first, second, first)) return std::nullopt;
  const double d1x = first.end.x - first.start.x, d1y = first.end.y - first.start.y;
  return pnt_2d{snapped(first.start.x + d1x), snapped(first.start.y + d1y)};
}

// segmentCrossing of a segment and one that ends where it starts (the same
// point, bit for bit), as the first side of a ring against its last, without
// the divisions: there the second start's offset is the second direction
// turned about, so the crossing's parameters come out exactly 0 along the
// first and 1 along the second, or no number when the determinant or the
// second direction's product is none.
inline std::optional<pnt_2d> crossingOfClosing(const line_2d& first, const line_2d& second) {
  using segment_crossing::snapped;
  if (!segment_crossing::jointIsANumber(first, second, second)) return std::nullopt;
  return pnt_2d{snapped(first.start.x), snapped(first.start.y)};
}

}  // namespace areasplit
