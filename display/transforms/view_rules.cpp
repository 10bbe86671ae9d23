// Viewport lookups and the two directions between world and viewport points.

#include "display/transforms/view_rules.h"

#include "display/kvtransform.h"

#include "database/kvdata.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/support/point_transforms.h"

#include <cmath>

namespace kvview {
namespace {

bool nearZero(double value) { return std::fabs(value) <= KV_TOLERANCE; }

// The world coordinates that a view's first and second view axes run along.
pnt_2d viewOrigin(const vport_tbl* viewport, int code) {
  const pnt_3d& eye = viewport->eye;
  switch (code) {
    case 2:
    case 4: return {eye.x, eye.z};
    case 3:
    case 5: return {eye.y, eye.z};
    default: return {eye.x, eye.y};
  }
}

// The point of the plane z = 0 (relative to the eye) that the line of sight
// through the view-plane point (u, v) meets. A view matrix is a rotation, so
// its columns are the view axes in world coordinates.
pnt_2d obliqueGround(const vport_tbl* viewport, double u, double v) {
  const double* m = viewport->view_matrix;
  const pnt_3d onPlane{u * m[0] + v * m[1], u * m[4] + v * m[5], u * m[8] + v * m[9]};
  const pnt_3d& sight = viewport->view_direction;
  // A horizontal line of sight never meets the ground: keep the plane point.
  if (nearZero(sight.z)) return {onPlane.x, onPlane.y};
  const double along = -onPlane.z / sight.z;
  return {onPlane.x + along * sight.x, onPlane.y + along * sight.y};
}

}  // namespace

int axisCode(const pnt_3d& d) {
  if (nearZero(d.x) && nearZero(d.y)) return d.z >= -KV_TOLERANCE ? 1 : 6;
  if (nearZero(d.x) && nearZero(d.z)) return d.y >= -KV_TOLERANCE ? 4 : 2;
  if (nearZero(d.y) && nearZero(d.z)) return d.x >= -KV_TOLERANCE ? 3 : 5;
  return 0;
}

vport_tbl* viewportAt(const scrn_glb* context, int32_t slot) {
  return context && slot >= 0 && slot < KV_VPORT_SLOTS ? context->vport_slot[slot] : nullptr;
}

bool shownNow(const scrn_glb* context, const vport_tbl* viewport) {
  const header* values = context->drawing ? context->drawing->header : nullptr;
  const bool paperSpace = values && values->tilemode == 0;
  return viewport->status == 1 && (viewport->view_mode == 1) == paperSpace;
}

int32_t onscreenSlotAt(const scrn_glb* context, int32_t x, int32_t y, bool checkPoint) {
  for (const int32_t slot : context->onscreen_vport) {
    const vport_tbl* viewport = viewportAt(context, slot);
    if (!viewport || !shownNow(context, viewport)) continue;
    if (!checkPoint || kv_point_in_vport(context, slot, x, y)) return slot;
  }
  return -1;
}

pnt_2d deviceToWorld(const vport_tbl* viewport, int32_t x, int32_t y) {
  const int code = axisCode(viewport->view_direction);
  const pnt_2d origin = viewOrigin(viewport, code);
  double u =
      (static_cast<double>(x) + viewport->origin_x - viewport->device_left - viewport->offset_x) /
      viewport->scale;
  double v =
      (static_cast<double>(viewport->device_bottom) - y - viewport->origin_y - viewport->offset_y) /
      viewport->scale;
  if (viewport->perspective == 1) {
    double inverse[16];
    kv_getinversematrix3d(viewport->view_matrix, inverse);
    pnt_3d back{u, v, 0.0};
    kv_transformpnt3d(inverse, &back, &back);
    u = back.x;
    v = back.y;
  }
  const double depth = viewport->view_scale;
  pnt_2d world;
  if (code == 0) {
    const pnt_2d ground = obliqueGround(viewport, u * depth, v * depth);
    world = {origin.x + ground.x, origin.y + ground.y};
  } else {
    world = {code <= 3 ? origin.x + u * depth : origin.x - u * depth, origin.y + v * depth};
  }
  if (viewport->ucs_on == 1) {
    pnt_3d point{world.x, world.y, 0.0};
    kv_transformpnt3d(viewport->ucs_inverse, &point, &point);
    world = {point.x, point.y};
  }
  return world;
}

}  // namespace kvview
