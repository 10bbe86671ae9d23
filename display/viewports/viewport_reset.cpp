// Recomputing a viewport: view matrix, view box, device rectangle, scale,
// offsets and the world size of a pixel; and resizing all viewports.

#include "display/kvdevice.h"
#include "display/kvtransform.h"
#include "display/kvviewport.h"
#include "display/transforms/device_rules.h"
#include "display/transforms/view_rules.h"
#include "display/viewports/view_matrix.h"

#include "database/kvdata.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "platform/gdi/device_contexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

using kvview::axisCode;
using kvview::truncateViewport;
using kvview::viewportAt;

// Recomputes what a viewport slot derives from its target, centre, direction, height, aspect ratio
// and twist. resetViewport runs the steps in a fixed order (window, view matrix, view box, sheet
// placement, device rectangle, scale with offsets, pixel size), because later steps read fields
// that earlier ones stored in the same vport_tbl. A view whose box or sizes cannot be used is
// undone from a copy. Some pixel conversions take no slot, so the context's current viewport is
// switched around them. A resize stores the new device size first and then resets the occupied
// slots.
bool nearZero(double value) { return std::fabs(value) <= KV_TOLERANCE; }

// Makes a slot current for the length of a step.
template <typename Step>
auto withCurrent(scrn_glb* context, int32_t slot, Step step) {
  const int32_t previous = context->current_viewport;
  context->current_viewport = slot;
  auto result = step();
  context->current_viewport = previous;
  return result;
}

// The box the view shows: the window against the extents for an axial view,
// the extents (widened by a twentieth) or the window for an oblique one.
void viewBox(const scrn_glb* context, vport_tbl* v) {
  const double x1 = v->window[0], y1 = v->window[1], x2 = v->window[2], y2 = v->window[3];
  // Extents measured over nothing stay inverted at +-1.7e200; such a depth
  // would squeeze the window to nothing, so an empty drawing has none.
  const bool empty = context->extents_min.x > context->extents_max.x;
  const pnt_3d m = empty ? pnt_3d{} : context->extents_min;
  const pnt_3d M = empty ? pnt_3d{} : context->extents_max;
  const int code = axisCode(v->view_direction);
  std::array<pnt_3d, 8> corners;
  // Two opposite corners are enough for an axial view: the window gives the two coordinates in the
  // plane of the view and the extents give the depth. Code 2, for example, puts the window's y
  // into world z and takes y from the extents.
  switch (code) {
    case 1:
    case 6: corners = {pnt_3d{x1, y1, m.z}, pnt_3d{x2, y2, M.z}}; break;
    case 2: corners = {pnt_3d{x1, m.y, y1}, pnt_3d{x2, M.y, y2}}; break;
    case 4: corners = {pnt_3d{x2, m.y, y2}, pnt_3d{x1, M.y, y1}}; break;
    case 3:
    case 5: corners = {pnt_3d{m.x, x1, y1}, pnt_3d{M.x, x2, y2}}; break;
    default: break;
  }
  const bool wholeExtents = code == 0 && std::fabs(v->zoom_factor - 1.0) <= 2e-7;
  if (code == 0) {
    const header* values = context->drawing->header;
    if (wholeExtents) {
      const pnt_3d& a = values->extmin;
      const pnt_3d& b = values->extmax;
      // In an oblique view any corner of the extents can project to the outermost point, so all
      // eight are listed.
      corners = {pnt_3d{a.x, a.y, a.z}, {b.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z},
                 {a.x, a.y, b.z},       {b.x, a.y, b.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}};
    } else {
      // The window is taken at height 0 and listed twice to fill the eight places; repeated
      // corners do not change a minimum or maximum.
      corners = {pnt_3d{x1, y1, 0}, {x2, y1, 0}, {x1, y2, 0}, {x2, y2, 0},
                 {x1, y1, 0},       {x2, y1, 0}, {x1, y2, 0}, {x2, y2, 0}};
    }
  }
  const std::size_t count = code == 0 ? 8 : 2;
  std::array<pnt_3d, 8> projected{};
  for (std::size_t i = 0; i < count; ++i)
    kv_perspective(&corners[i], &v->eye, v->view_matrix, &projected[i]);
  // The axial pair is stored unsorted, so the order of the corners in the switch decides the sign
  // of the box's width and height.
  if (code != 0) {
    v->view_min = projected[0];
    v->view_max = projected[1];
    return;
  }
  v->view_min = v->view_max = projected[0];
  for (std::size_t i = 1; i < count; ++i) {
    const pnt_3d& p = projected[i];
    v->view_min = {std::min(v->view_min.x, p.x), std::min(v->view_min.y, p.y),
                   std::min(v->view_min.z, p.z)};
    v->view_max = {std::max(v->view_max.x, p.x), std::max(v->view_max.y, p.y),
                   std::max(v->view_max.z, p.z)};
  }
  if (wholeExtents) {
    v->view_min = {0.95 * v->view_min.x, 0.95 * v->view_min.y, 0.95 * v->view_min.z};
    v->view_max = {1.05 * v->view_max.x, 1.05 * v->view_max.y, 1.05 * v->view_max.z};
  }
}

// A paper viewport takes its window fractions from where its sheet rectangle
// lands through the context's paper viewport.
void placeOnSheet(scrn_glb* context, vport_tbl* v) {
  if (v->view_mode != 1 || std::strcmp(v->name, "KVBASEPAPERVP") == 0) return;
  // The corners are converted through the paper viewport and then divided by the device size, so
  // without either the fractions stay as they were.
  if (!viewportAt(context, context->paper_vport) || context->max_x <= 0 || context->max_y <= 0)
    return;
  const pnt_3d& c = v->paper_center;
  const double halfWidth = v->paper_width / 2.0, halfHeight = v->paper_height / 2.0;
  int32_t llx = 0, lly = 0, urx = 0, ury = 0;
  withCurrent(context, context->paper_vport, [&] {
    kv_get_device_pnt(context, c.x - halfWidth, c.y - halfHeight, 0.0, &llx, &lly);
    return kv_get_device_pnt(context, c.x + halfWidth, c.y + halfHeight, 0.0, &urx, &ury);
  });
  const double maxX = context->max_x, maxY = context->max_y;
  // Device y grows downwards and the fractions grow upwards: with maxY 600, an lly of 450 becomes
  // 0.25, which deviceRectangle turns back into 450.
  v->lower_left = {llx / maxX, (maxY - lly) / maxY};
  v->upper_right = {urx / maxX, (maxY - ury) / maxY};
}

// Turns the window fractions into pixel edges. With max_x 800, fractions 0.25 and 0.75 and
// origin_x 10, the edges are 210 and 610 and the width is 400.
void deviceRectangle(const scrn_glb* context, vport_tbl* v) {
  // The origin is added before the truncation, which then saturates the sum.
  v->device_left = truncateViewport(context->max_x * v->lower_left.x + v->origin_x);
  v->device_top = truncateViewport((1.0 - v->upper_right.y) * context->max_y + v->origin_y);
  v->device_right = truncateViewport(context->max_x * v->upper_right.x + v->origin_x);
  v->device_bottom = truncateViewport((1.0 - v->lower_left.y) * context->max_y + v->origin_y);
  // The sizes come from the truncated edges, not from the fractions, so they agree with the edges.
  // The difference is taken in double because saturated edges could overflow an integer
  // subtraction.
  v->device_width = truncateViewport(std::fabs(double(v->device_right) - v->device_left));
  v->device_height = truncateViewport(std::fabs(double(v->device_bottom) - v->device_top));
}

// fitToDevice divides by the box's width and height, so a box flat in either direction has to be
// rejected before it runs.
bool degenerate(const vport_tbl* v) {
  return std::fabs(v->view_max.x - v->view_min.x) <= KV_TOLERANCE ||
         std::fabs(v->view_max.y - v->view_min.y) <= KV_TOLERANCE;
}

// A window without height or a box beyond the range of doubles leaves sizes
// that are not numbers; such a view must not reach the pixel conversions.
bool finiteSizes(const vport_tbl* v) {
  for (const double value : {v->scale, v->scale_x, v->scale_y, v->offset_x, v->offset_y})
    if (!std::isfinite(value)) return false;
  return true;
}

// Uses the smaller of the two ratios so that the whole box fits, and puts the box's centre in the
// middle of the rectangle. A 400 by 300 rectangle and a 10 by 5 box give 40 and 60, so the scale
// is 40; a centre at x 5 then gives offset_x 200 - 40 * 5 = 0.
void fitToDevice(scrn_glb* context, int32_t index, vport_tbl* v) {
  const double boxWidth = v->view_max.x - v->view_min.x;
  const double boxHeight = v->view_max.y - v->view_min.y;
  v->scale_x = v->device_width / boxWidth;
  v->scale_y = v->device_height / boxHeight;
  v->scale = std::min(v->scale_x, v->scale_y);
  const double centreX = (v->view_min.x + v->view_max.x) / 2.0;
  const double centreY = (v->view_min.y + v->view_max.y) / 2.0;
  const double halfWidth = std::abs(v->device_right - v->device_left) / 2.0;
  v->offset_x = halfWidth - v->scale * centreX;
  v->offset_y = std::abs(v->device_bottom - v->device_top) / 2.0 - v->scale * centreY;
  const pnt_3d& d = v->view_direction;
  // A negative index names the same slot but keeps the view centred. The sizes are tested here as
  // well, because the conversion below must not run on values that are not finite.
  if (index < 0 || !nearZero(d.x) || !nearZero(d.y) || d.z < 1.0 - 2e-7 || !finiteSizes(v)) return;
  // A plan view starts at the window's left edge instead of centring it.
  const int32_t slot = std::abs(index);
  int32_t x = 0, y = 0;
  withCurrent(context, slot, [&] {
    return kv_get_device_pnt_nc(context, v->window[0], v->window[1], 0.0, &x, &y);
  });
  // If the window's left edge landed 50 pixels from device_left, offset_x becomes 50 less than the
  // centred value stored above.
  v->offset_x = halfWidth - std::fabs(static_cast<double>(x) - v->device_left) - v->scale * centreX;
}

// Converts two opposite corners of the device rectangle back to world points: 400 pixels across 10
// units give 0.025. Both sizes stay 0 when a conversion reports failure, and one stays 0 when its
// side has no pixels.
void measurePixels(const scrn_glb* context, int32_t slot, vport_tbl* v) {
  v->unit_x = v->unit_y = 0.0;
  double x1, y1, x2, y2;
  if (kv_get_vport_world_pnt(context, slot, v->device_left, v->device_top, &x1, &y1) ||
      kv_get_vport_world_pnt(context, slot, v->device_right, v->device_bottom, &x2, &y2))
    return;
  if (v->device_width > 0) v->unit_x = std::fabs(x2 - x1) / v->device_width;
  if (v->device_height > 0) v->unit_y = std::fabs(y2 - y1) / v->device_height;
}

void resetViewport(scrn_glb* context, int32_t index, bool initial) {
  const int32_t slot = std::abs(index);
  vport_tbl* v = viewportAt(context, slot);
  if (!v) return;
  // The copy holds line_widths as a bare pointer, so both restores below have to come before that
  // list is purged.
  const vport_tbl saved = *v;
  v->eye = v->target;
  const double halfHeight = v->view_height / 2.0;
  const double halfWidth = v->aspect_ratio * v->view_height / 2.0;
  // A half width or half height below about 1 replaces the stored distance by 100; a view height
  // of 1.5 has a half height of 0.75 and does so.
  const double distance =
      halfHeight >= 0.9999998 && halfWidth >= 0.9999998 ? v->view_distance : 100.0;
  const pnt_2d& c = v->view_center;
  const double window[4] = {c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight};
  std::copy(window, window + 4, v->window);
  kvview::viewMatrix(v->view_direction, distance, v->twist_angle, v->view_matrix);
  v->view_scale = v->view_matrix[14];
  viewBox(context, v);
  placeOnSheet(context, v);
  deviceRectangle(context, v);
  // Comparisons with a value that is not a number are false, so degenerate lets such a box through
  // and finiteness is tested separately.
  if (degenerate(v) || !std::isfinite(v->view_max.x - v->view_min.x) ||
      !std::isfinite(v->view_max.y - v->view_min.y)) {
    *v = saved;
    return;
  }
  fitToDevice(context, index, v);
  if (!finiteSizes(v)) {
    *v = saved;
    return;
  }
  // Reached only by an accepted view; a rejected one keeps its list. Clearing the pointer keeps
  // the purged list from being used again.
  kv_purge_line_width_list(v->line_widths);
  v->line_widths = nullptr;
  if (initial) kv_clear_viewport(context, slot);
  if (v->flags & 128) kv_purge_vport_ent_list(v);
  // Comes last because the conversion back to world points needs the final scale and offsets.
  measurePixels(context, slot, v);
}

}  // namespace

extern "C" {

// Also clears the viewport once its view is accepted, which kv_reset_vport does not do. Nothing is
// reported when the slot is empty.
void kv_init_vport(scrn_glb* context, int32_t slot) {
  if (!context || !context->drawing) return;
  resetViewport(context, slot, true);
}

// Index 9000 resets all occupied slots and gives 1 if there were none. Otherwise 1 means that the
// index named no viewport; a view that was rejected and restored still gives 0.
int32_t kv_reset_vport(scrn_glb* context, int32_t index) {
  if (!context || !context->drawing) return 0;
  if (index == 9000) {
    int32_t done = 0;
    for (int32_t slot = 0; slot < KV_VPORT_SLOTS; ++slot) {
      if (!context->vport_slot[slot]) continue;
      resetViewport(context, slot, false);
      ++done;
    }
    return done ? 0 : 1;
  }
  // The range is tested before std::abs, which has no valid result for the lowest int32_t.
  if (index <= -KV_VPORT_SLOTS || index >= KV_VPORT_SLOTS || !viewportAt(context, std::abs(index)))
    return 1;
  resetViewport(context, index, false);
  return 0;
}

void kv_resize_vports(scrn_glb* context, int32_t width, int32_t height) {
  if (!context) return;
  if (width <= 0 || height <= 0) {
    kv_set_screen_metrics(context);
  } else {
    context->max_x = width;
    context->max_y = height;
  }
  // A device context is borrowed from the window only when the context has none of its own, and
  // only a borrowed one is released below.
  HDC dc = context->hdc ? context->hdc : GetDC(context->hwnd);
  if (dc) {
    HRGN clip = CreateRectRgn(0, 0, context->max_x, context->max_y);
    SelectClipRgn(dc, clip);
    // SelectClipRgn works with a copy of the region, so the handle can be deleted at once.
    DeleteObject(clip);
    if (dc != context->hdc) ReleaseDC(context->hwnd, dc);
  }
  if (context->max_x > 0 && context->max_y > 0) kv_reset_vport(context, 9000);
}

}  // extern "C"
