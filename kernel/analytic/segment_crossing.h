#pragma once
// The crossing of two segments in the plane: the one routine behind the
// exported segment intersections and the kernel's own users (polygon tests,
// the line-solid intersection and the 3D segment intersection).

#include "kernel/kvrecord.h"

namespace kv {

// A segment parameter counts as on the segment within [-1e-7, 1 + 2e-7]: the
// lower bound is the absolute tolerance, the upper the relative one of 1.
bool onSegment(double parameter);

struct SegmentCrossing {
  enum Kind { kFound, kParallel, kMissed } kind;
  // Found: the crossing, its coordinates within 1e-7 of 0 set to exactly 0.
  pnt_2d point;
  // Found or missed: the crossing's parameter along each segment.
  double along_first;
  double along_second;
};

// Parallel when the cross product of the two directions is within 1e-7 of 0;
// missed when either parameter lies off its segment.
SegmentCrossing crossSegments(const line_2d& first, const line_2d& second);

}  // namespace kv
