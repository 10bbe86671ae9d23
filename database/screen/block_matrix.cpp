// The block-insertion transform: a reference's own placement composed before
// the transform of the blocks that enclose it.

#include "database/kvconvert.h"
#include "database/kventtypes.h"
#include "database/kvscreen.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "database/support/extrusion.h"

#include <cmath>

namespace {

// Reflects about the insertion point rather than the origin.
void reflectAbout(const pnt_3d& point, int32_t mode, double matrix[16]) {
  kv_translatematrix3d(-point.x, -point.y, -point.z, matrix);
  kv_reflectmatrix3d(mode, matrix);
  kv_translatematrix3d(point.x, point.y, point.z, matrix);
}

// Follows the matrix with the map from the extrusion's coordinate system to the world.
void intoWorld(const pnt_3d& extrusion, double matrix[16]) {
  const pnt_3d origin{0.0, 0.0, 0.0};
  ecs_def system;
  kv_def_entity_coordsys(&origin, &extrusion, &system);
  const pnt_3d &x = system.x_axis, &y = system.y_axis, &z = system.z_axis;
  const double to_world[16] = {x.x, x.y, x.z, 0.0, y.x, y.y, y.z, 0.0,
                               z.x, z.y, z.z, 0.0, 0.0, 0.0, 0.0, 1.0};
  kv_mat44mult(to_world, matrix);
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
  // Under any extrusion but +Z the insert is placed in its own coordinate system, turned
  // about that system's z axis, and the whole placement then taken into the world.
  const bool planar = vorn::alongWorldZ(insert->coordsys);
  if (std::fabs(record->rotangle) > KV_TOLERANCE) {
    const pnt_3d normal = planar ? insert->coordsys : pnt_3d{0.0, 0.0, 1.0};
    const line_3d axis = {point, {point.x + normal.x, point.y + normal.y, point.z + normal.z}};
    kv_rotationmatrix3d(3, record->rotangle, &axis, placement);
  }
  if (!planar) intoWorld(insert->coordsys, placement);
  kv_mat44mult(context->blk_matrix, placement);
  kv_movematrix3d(placement, context->blk_matrix);
}

}  // extern "C"
