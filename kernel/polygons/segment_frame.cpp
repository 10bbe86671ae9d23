// Into and out of a segment's own frame, by the kernel's matrices.

#include "kernel/polygons/segment_frame.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"

namespace kv {

SegmentFrame::SegmentFrame(const line_2d& segment) {
  kv_getidmatrix2d(forward_);
  kv_translatematrix2d(-segment.start.x, -segment.start.y, forward_);
  const pnt_2d origin{0.0, 0.0};
  kv_rotationmatrix2d(-kv_arcangle(1, &segment.start, &segment.end), &origin, forward_);
  kv_getinversematrix2d(forward_, back_);
}

pnt_2d SegmentFrame::into(const pnt_2d& p) const {
  pnt_2d out;
  kv_transformpnt2d(forward_, &p, &out);
  return out;
}

pnt_2d SegmentFrame::outOf(const pnt_2d& p) const {
  pnt_2d out;
  kv_transformpnt2d(back_, &p, &out);
  return out;
}

}  // namespace kv
