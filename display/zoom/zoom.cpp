// Zooming a viewport to a centre and height, a point, a window, the limits
// or the extents, and zooming the viewport under a device point.

#include "display/kvtransform.h"
#include "display/kvviewport.h"
#include "display/kvzoom.h"
#include "display/transforms/view_rules.h"

#include "database/kvdata.h"

#include <algorithm>
#include <cmath>

namespace {

using kvview::axisCode;
using kvview::viewportAt;

void takeWindow(vport_tbl* v) {
  v->zoom_window = {v->window[0], v->window[1], v->window[2], v->window[3]};
}

// Centre, height and aspect, then the recomputed view; the new window is
// kept as the zoom window. A centre that is no point keeps the view's.
void show(scrn_glb* context, int32_t slot, vport_tbl* v, pnt_2d centre, double height,
          double aspect) {
  if (std::isfinite(centre.x) && std::isfinite(centre.y)) v->view_center = centre;
  v->view_height = height;
  v->aspect_ratio = aspect;
  v->zoom_factor = 1.0;
  kv_reset_vport(context, slot);
  takeWindow(v);
}

// The height and aspect that show a world window of the given size whole. A
// window without height, as the extents of a drawing of level lines, is shown
// across the device's width; one of no size at all, or of a size that is no
// number, leaves the viewport's own, so that no view is ever made of NaN.
struct Shown {
  double height, aspect;
};

Shown showing(const vport_tbl& v, double width, double height) {
  if (!std::isfinite(width) || !std::isfinite(height) || width < 0.0 || height < 0.0)
    return {v.view_height, v.aspect_ratio};
  if (height > 0.0) return {height, width / height};
  if (width == 0.0) return {v.view_height, v.aspect_ratio};
  const double device = v.device_width > 0 && v.device_height > 0
                            ? static_cast<double>(v.device_width) / v.device_height
                            : 1.0;
  return {width / device, device};
}

// How much wider a view of so many pixels is than the part of it a pixel inside both
// ends.
double pixelInside(int32_t pixels) { return pixels > 2 ? pixels / (pixels - 2.0) : 1.0; }

}  // namespace

extern "C" {

int32_t kv_zoom_vport_center(scrn_glb* context, int32_t slot, pnt_2d center, double height) {
  vport_tbl* v = viewportAt(context, slot);
  if (!v || !context->drawing) return 0;
  const int code = axisCode(v->view_direction);
  // A height or centre that is none keeps the one the view has.
  if (!(height > 0.0) || !std::isfinite(height)) height = v->view_height;
  if (!std::isfinite(center.x) || !std::isfinite(center.y)) center = v->view_center;
  v->zoom_factor = v->view_height / height;
  v->view_center = center;
  v->view_height = height;
  const header* values = context->drawing->header;
  const pnt_3d middle{(values->extmin.x + values->extmax.x) / 2.0,
                      (values->extmin.y + values->extmax.y) / 2.0,
                      (values->extmin.z + values->extmax.z) / 2.0};
  switch (code) {
    case 1:
    case 6: v->target = {center.x, center.y, middle.z}; break;
    case 2:
    case 4: v->target = {center.x, middle.y, center.y}; break;
    case 3:
    case 5: v->target = {middle.x, center.x, center.y}; break;
    default: v->target = {center.x, center.y, 0.0}; break;
  }
  if (code != 0) {
    // The aspect follows the device rectangle, so the window fills it.
    kv_reset_vport(context, slot);
    rect_2d shown;
    if (kv_get_vport_world_rect(context, slot, &shown) == 0) {
      v->zoom_window = shown;
      const double shownHeight = std::fabs(shown.y2 - shown.y1);
      if (shownHeight > 0.0) v->aspect_ratio = std::fabs(shown.x2 - shown.x1) / shownHeight;
    }
  }
  kv_reset_vport(context, slot);
  v->zoom_kind = 4;
  return slot;
}

int32_t kv_zoom_point(scrn_glb* context, int32_t slot, pnt_2d point, double factor) {
  vport_tbl* v = viewportAt(context, slot);
  if (!v || !context->drawing) return 0;
  kv_zoom_vport_center(context, slot, point, v->view_height / factor);
  v->zoom_kind = 2;
  v->zoom_factor = factor;
  return slot;
}

int32_t kv_zoom_window(scrn_glb* context, int32_t slot, rect_2d window) {
  vport_tbl* v = viewportAt(context, slot);
  if (!v || !context->drawing) return 0;
  v->zoom_window = window;
  const double height =
      showing(*v, std::fabs(window.x2 - window.x1), std::fabs(window.y2 - window.y1)).height;
  kv_zoom_vport_center(context, slot,
                       {(window.x1 + window.x2) / 2.0, (window.y1 + window.y2) / 2.0}, height);
  v->zoom_factor = height;
  v->zoom_kind = 1;
  return slot;
}

int32_t kv_zoom_vport_limits(scrn_glb* context, int32_t slot) {
  vport_tbl* v = viewportAt(context, slot);
  if (!v || !context->drawing) return 0;
  const double* w = context->world_window;
  const Shown shown = showing(*v, std::fabs(w[2] - w[0]), std::fabs(w[3] - w[1]));
  show(context, slot, v, {(w[0] + w[2]) / 2.0, (w[1] + w[3]) / 2.0}, shown.height, shown.aspect);
  v->zoom_kind = 0;
  return slot;
}

int32_t kv_zoom_vport_extents(scrn_glb* context, int32_t slot) {
  vport_tbl* v = viewportAt(context, slot);
  if (!v || !context->drawing) return 0;
  const pnt_3d& m = context->extents_min;
  const pnt_3d& M = context->extents_max;
  // The extents seen along the view: across and up in the view plane.
  double ax = m.x, bx = M.x, ay = m.y, by = M.y, height = std::fabs(M.z - m.z);
  switch (axisCode(v->view_direction)) {
    case 1:
    case 6: height = std::fabs(M.y - m.y); break;
    case 2:
    case 4: ay = m.z, by = M.z, height = std::fabs(M.z - m.z); break;
    case 3:
    case 5: ax = m.y, bx = M.y, ay = m.z, by = M.z; break;
    default: break;
  }
  // The view spans the device from the edge of its first pixel to the far edge of its
  // last, where an edge of the extents would round to the pixel beyond: the extents stay
  // a pixel inside each way, so that every edge of them is drawn.
  const double across = pixelInside(v->device_width), up = pixelInside(v->device_height);
  const Shown shown = showing(*v, std::fabs(bx - ax) * across, height * up);
  show(context, slot, v, {(ax + bx) / 2.0, (ay + by) / 2.0}, shown.height, shown.aspect);
  v->zoom_kind = 3;
  return slot;
}

int32_t kv_zoom_vport(scrn_glb* context, int32_t x, int32_t y, int32_t kind,
                      const rect_2d* device_rect, double factor) {
  if (!context || (kind == 1 && !device_rect)) return 1;
  const bool window = kind == 1;
  const int32_t refX = window ? static_cast<int32_t>((device_rect->x1 + device_rect->x2) / 2.0) : x;
  const int32_t refY = window ? static_cast<int32_t>((device_rect->y1 + device_rect->y2) / 2.0) : y;
  const int32_t slot = kvview::onscreenSlotAt(context, refX, refY, true);
  if (slot < 0) return 1;
  const int32_t previous = context->current_viewport;
  context->current_viewport = slot;
  pnt_2d world{0.0, 0.0};
  kv_get_world_pnt(context, x, y, &world.x, &world.y);
  if (window) {
    const auto left = static_cast<int32_t>(std::min(device_rect->x1, device_rect->x2));
    const auto right = static_cast<int32_t>(std::max(device_rect->x1, device_rect->x2));
    const auto top = static_cast<int32_t>(std::min(device_rect->y1, device_rect->y2));
    const auto bottom = static_cast<int32_t>(std::max(device_rect->y1, device_rect->y2));
    rect_2d area{};
    kv_get_vport_world_pnt_nc(context, slot, left, bottom, &area.x1, &area.y1);
    kv_get_vport_world_pnt_nc(context, slot, right, top, &area.x2, &area.y2);
    kv_zoom_window(context, slot, area);
  } else if (kind == 2) {
    kv_zoom_point(context, slot, world, factor);
  } else if (kind == 3) {
    kv_zoom_vport_extents(context, slot);
  } else {
    kv_zoom_vport_limits(context, slot);
  }
  context->current_viewport = previous;
  return 0;
}

int32_t kv_zoom_device_window(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const rect_2d device{double(x1), double(y1), double(x2), double(y2)};
  return kv_zoom_vport(context, x1, y1, 1, &device, 1.0);
}

}  // extern "C"
