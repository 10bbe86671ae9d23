// Device pixels back to world points on the drawing plane.

#include "display/kvtransform.h"
#include "display/transforms/view_rules.h"

namespace {

using kvview::viewportAt;

// Returns 1 for a slot without a viewport or a null output pointer before writing anything, so a
// failed call leaves the caller's values as they were.
int32_t worldPoint(const scrn_glb* context, int32_t slot, int32_t x, int32_t y, double* world_x,
                   double* world_y) {
  const vport_tbl* viewport = viewportAt(context, slot);
  if (!viewport || !world_x || !world_y) return 1;
  const pnt_2d world = kvview::deviceToWorld(viewport, x, y);
  *world_x = world.x;
  *world_y = world.y;
  return 0;
}

// 0 when the slot converts the point; the codes of the slot conversions otherwise.
int32_t slotCheck(const scrn_glb* context, int32_t slot, int32_t x, int32_t y, bool checkPoint) {
  if (!context) return 1;
  const vport_tbl* viewport = viewportAt(context, slot);
  if (!viewport) return 2;
  // Tested before visibility: a point outside a viewport that is not shown gives 2, not 3.
  if (checkPoint && !kv_point_in_vport(context, slot, x, y)) return 2;
  return kvview::shownNow(context, viewport) ? 0 : 3;
}

}  // namespace

extern "C" {

int32_t kv_point_in_vport(const scrn_glb* context, int32_t slot, int32_t x, int32_t y) {
  const vport_tbl* viewport = viewportAt(context, slot);
  if (!viewport) return 0;
  // Widened before adding, as the sum can pass the 32-bit range: x 2147483647 with origin 10 gives
  // 2147483657. The edges include the origin, and both ends count as inside.
  const int64_t px = int64_t{x} + viewport->origin_x, py = int64_t{y} + viewport->origin_y;
  return px >= viewport->device_left && px <= viewport->device_right &&
         py >= viewport->device_top && py <= viewport->device_bottom;
}

int32_t kv_get_world_pnt(const scrn_glb* context, int32_t x, int32_t y, double* world_x,
                         double* world_y) {
  if (!context) return 1;
  // A slot without a viewport ends as 1 here; codes 2 and 3 come only from the calls that name a
  // slot.
  return worldPoint(context, kvview::onscreenSlotAt(context, x, y, true), x, y, world_x, world_y);
}

int32_t kv_get_world_pnt_nc(const scrn_glb* context, int32_t x, int32_t y, double* world_x,
                            double* world_y) {
  if (!context) return 1;
  return worldPoint(context, kvview::onscreenSlotAt(context, x, y, false), x, y, world_x, world_y);
}

int32_t kv_get_vport_world_pnt(const scrn_glb* context, int32_t slot, int32_t x, int32_t y,
                               double* world_x, double* world_y) {
  const int32_t check = slotCheck(context, slot, x, y, true);
  return check ? check : worldPoint(context, slot, x, y, world_x, world_y);
}

int32_t kv_get_vport_world_pnt_nc(const scrn_glb* context, int32_t slot, int32_t x, int32_t y,
                                  double* world_x, double* world_y) {
  // Without the point test, a pixel outside the viewport still converts, through the same view.
  const int32_t check = slotCheck(context, slot, x, y, false);
  return check ? check : worldPoint(context, slot, x, y, world_x, world_y);
}

int32_t kv_get_vport_world_rect(const scrn_glb* context, int32_t slot, rect_2d* rect) {
  // The zeros are placeholders, unread while the point test is off.
  const int32_t check = slotCheck(context, slot, 0, 0, false);
  if (check || !rect) return check ? check : 1;
  const vport_tbl* viewport = viewportAt(context, slot);
  const int32_t dx = viewport->origin_x, dy = viewport->origin_y;
  // Takes the origin off again, as deviceToWorld gets points without it: edge 110 with origin 100
  // passes 10. The two corners are stored unsorted, top left first.
  const pnt_2d first =
      kvview::deviceToWorld(viewport, viewport->device_left - dx, viewport->device_top - dy);
  const pnt_2d second =
      kvview::deviceToWorld(viewport, viewport->device_right - dx, viewport->device_bottom - dy);
  *rect = {first.x, first.y, second.x, second.y};
  return 0;
}

}  // extern "C"
