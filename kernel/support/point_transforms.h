#pragma once
// A point through a 4 x 4 matrix and through a view's projection: what
// kv_transformpnt3d and kv_perspective compute, inline for the draw's per-point
// loops, where the calls into the kernel cost more than the arithmetic. The
// exports compute with these, so both give the same bits.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"

#include <cmath>

namespace vorn {

// The matrix's rows are the images of the axes; its last row is the translation.
inline pnt_3d transformedPoint(const double matrix[16], const pnt_3d& p) {
  return {p.x * matrix[0] + p.y * matrix[4] + p.z * matrix[8] + matrix[12],
          p.x * matrix[1] + p.y * matrix[5] + p.z * matrix[9] + matrix[13],
          p.x * matrix[2] + p.y * matrix[6] + p.z * matrix[10] + matrix[14]};
}

// The point as the eye sees it through the view matrix, x and y over the depth;
// false, with out untouched, for a point at the eye's depth.
inline bool perspectivePoint(const pnt_3d& p, const pnt_3d& eye, const double matrix[16],
                             pnt_3d& out) {
  const pnt_3d q = transformedPoint(matrix, {p.x - eye.x, p.y - eye.y, p.z - eye.z});
  if (std::fabs(q.z) <= KV_TOLERANCE) return false;
  out = {q.x / q.z, q.y / q.z, q.z};
  return true;
}

}  // namespace vorn
