// The block-insertion transform: a reference's own placement composed before
// the transform of the blocks that enclose it.

#include "database/kventtypes.h"
#include "database/kvscreen.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace {

// Reflects about the insertion point rather than the origin.
void reflectAbout(const pnt_3d& point, int32_t mode, double matrix[16]) {
  kv_translatematrix3d(-point.x, -point.y, -point.z, matrix);
  kv_reflectmatrix3d(mode, matrix);
  kv_translatematrix3d(point.x, point.y, point.z, matrix);
}

}  // namespace

extern "C" {

void kv_set_block_matrix(scrn_glb* context, const entity* insert) {
  if (!context || !insert || !insert->geometry) return;
  const auto* record = static_cast<const insert_ent*>(insert->geometry);
  const pnt_3d& base = context->blk_base;
  const pnt_3d& point = context->blk_insert_pnt;

  double placement[16];
  kv_getidmatrix3d(placement);
  if (context->blk_nested == 0) kv_getidmatrix3d(context->blk_matrix);
  kv_translatematrix3d(point.x - base.x, point.y - base.y, point.z - base.z, placement);
  // A negative z scale adds no reflection; a factor near zero counts as 1.
  kv_scalematrix3d(std::fabs(record->xscale), std::fabs(record->yscale), std::fabs(record->zscale),
                   &point, placement);
  if (record->xscale < -KV_TOLERANCE) reflectAbout(point, 0, placement);
  if (record->yscale < -KV_TOLERANCE) reflectAbout(point, 1, placement);
  if (std::fabs(record->rotangle) > KV_TOLERANCE) {
    const pnt_3d& normal = insert->coordsys;
    const line_3d axis = {point, {point.x + normal.x, point.y + normal.y, point.z + normal.z}};
    kv_rotationmatrix3d(3, record->rotangle, &axis, placement);
  }
  kv_mat44mult(context->blk_matrix, placement);
  kv_movematrix3d(placement, context->blk_matrix);
}

}  // extern "C"
