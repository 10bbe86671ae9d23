// Segment against segment in the plane, by the parameters of the crossing
// along each.

#include "kernel/analytic/segment_crossing.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

namespace kv {

bool onSegment(double parameter) {
  return kv_parmgezero(parameter, KV_TOLERANCE) && kv_parmle(parameter, 1.0, KV_TOLERANCE);
}

// Writing the crossing as start + t·d1 on one segment and start + u·d2 on the other, each
// parameter is a quotient of cross products over det. For (0,0)-(2,0) and (1,-1)-(1,1), det is -4,
// t and u are both 0.5, and the point is (1,0).
SegmentCrossing crossSegments(const line_2d& first, const line_2d& second) {
  const double d1x = first.end.x - first.start.x, d1y = first.end.y - first.start.y;
  const double d2x = second.end.x - second.start.x, d2y = second.end.y - second.start.y;
  const double det = d1y * d2x - d1x * d2y;
  // A segment without length gives det 0 and is reported as parallel too; returning here keeps the
  // divisions below away from zero.
  if (nearZero(det)) return {SegmentCrossing::kParallel, {0, 0}, 0, 0};

  const double wx = second.start.x - first.start.x, wy = second.start.y - first.start.y;
  const double t = (wy * d2x - wx * d2y) / det;
  const double u = (wy * d1x - wx * d1y) / det;
  if (!onSegment(t) || !onSegment(u)) return {SegmentCrossing::kMissed, {0, 0}, t, u};
  // t is not clamped, so a crossing accepted by the tolerance may lie slightly past the segment's
  // end.
  pnt_2d point{first.start.x + t * d1x, first.start.y + t * d1y};
  kv_set_zeropnt_2d(&point);
  return {SegmentCrossing::kFound, point, t, u};
}

}  // namespace kv

extern "C" {

// Parallel and missed both give 0, and out is then left unwritten.
int32_t kv_intersect_ls(const line_2d* s1, const line_2d* s2, pnt_2d* out) {
  const kv::SegmentCrossing crossing = kv::crossSegments(*s1, *s2);
  if (crossing.kind != kv::SegmentCrossing::kFound) return 0;
  *out = crossing.point;
  return 1;
}

int32_t kv_intersectls(const line_2d* s1, const line_2d* s2, pnt_2d* out, int32_t* status) {
  const kv::SegmentCrossing crossing = kv::crossSegments(*s1, *s2);
  switch (crossing.kind) {
    case kv::SegmentCrossing::kParallel: *status = 1; return 0;
    case kv::SegmentCrossing::kMissed: *status = 2; return 0;
    case kv::SegmentCrossing::kFound: break;
  }
  *status = 0;
  *out = crossing.point;
  return 1;
}

}  // extern "C"
