// Creating a screen context for a window and a drawing, and its limits,
// extents, background and world window.

#include "display/kvdevice.h"
#include "display/kvdriver.h"
#include "display/kvpalette.h"
#include "display/kvview.h"

#include "database/kvdata.h"
#include "database/kvucsicon.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>

namespace {

// Brings a screen context to the state in which it can draw a drawing in a window, and sets and
// reads the limits, extents, background and world window. kv_init_drawing creates the context,
// writes limits and extents into the drawing's header, and later runs kv_set_up_screen, which
// reads them back for the first world window. kv_set_up_drawing ties an existing context to a
// window. A context without a drawing or header leaves the limit and extent functions with nothing
// to do in the header.
header* headerOf(const scrn_glb* context) {
  return context && context->drawing ? context->drawing->header : nullptr;
}

// Runs a set-up step with a device context of the window, released after it.
template <typename Step>
void withWindowDc(scrn_glb* context, Step step) {
  // The device context is valid only while the step runs. The field is cleared afterwards so that
  // nothing draws through a released handle, and a handle it held before is overwritten.
  context->hdc = GetDC(context->hwnd);
  step();
  ReleaseDC(context->hwnd, context->hdc);
  context->hdc = nullptr;
}

}  // namespace

extern "C" {

scrn_glb* kv_init_drawing(HWND window, data_area* drawing, int32_t background, int32_t color_mode,
                          const pnt_2d* lower_left, const pnt_2d* upper_right,
                          const pnt_3d* extents_min, const pnt_3d* extents_max) {
  if (!window || !drawing) return nullptr;
  scrn_glb* context = kv_create_scrn_glb();
  if (!context) return nullptr;
  context->drawing = drawing;
  if (drawing->header) drawing->header->handling = 1;
  context->hwnd = window;
  withWindowDc(context, [&] {
    // These are stored before the call below, as that call starts the graphics and should find
    // them in place.
    context->background = background;
    context->fill_color = background;
    context->color_mode = color_mode;
    kv_init_drawing_area(context, lower_left, upper_right, extents_min, extents_max);
  });
  kv_assign_layer(context, "0");
  // The order fixes the slots of a fresh context: "0" lands in slot 0 and the next in slot 1. Slot
  // 0 must be filled before kv_set_up_screen, because the world window is shown through it.
  kv_assign_vport(context, "0");
  kv_assign_vport(context, "KVBASEPAPERVP");
  kv_assign_line_style(context, "CONTINUOUS");
  kv_set_up_screen(context);
  kv_construct_ucsicon(context);
  // An assignment finds only layers already in the drawing's list, so this one has to exist by
  // now; the result is not looked at.
  kv_assign_layer(context, "ZIZEVORUD");
  return context;
}

scrn_glb* kv_set_up_drawing(scrn_glb* context, HWND window) {
  if (!context || !window) return nullptr;
  context->hwnd = window;
  withWindowDc(context, [&] { kv_init_graphics(context, nullptr); });
  kv_set_up_screen(context);
  if (context->ucsicon_block[0]) {
    if (entity* icon = kv_get_ucsicon(context, context->ucsicon_block))
      kv_set_ucsicon(context, icon);
  }
  return context;
}

int32_t kv_init_drawing_area(scrn_glb* context, const pnt_2d* lower_left, const pnt_2d* upper_right,
                             const pnt_3d* extents_min, const pnt_3d* extents_max) {
  if (!context) return 1;
  kv_set_dwg_limits(context, lower_left, upper_right);
  kv_set_dwg_extents(context, extents_min, extents_max);
  kv_init_graphics(context, nullptr);
  return 0;
}

// Does its work once per context, so a world window set later survives another call. The result is
// 1 in every case, even for null.
int32_t kv_set_up_screen(scrn_glb* context) {
  if (!context || context->screen_set_up == 1) return 1;
  kv_set_bkcolor(context, context->background);
  if (const header* values = headerOf(context)) {
    context->initial_extents_min = values->extmin;
    context->initial_extents_max = values->extmax;
    kv_set_world_coordinates(context, values->limmin.x, values->limmin.y, values->limmax.x,
                             values->limmax.y);
  }
  context->screen_set_up = 1;
  return 1;
}

int32_t kv_set_bkcolor(scrn_glb* context, int32_t color) {
  if (!context) return 0;
  const int32_t previous = context->background;
  context->background = color;
  g_setbkcolor(context, color);
  return previous;
}

void kv_set_dwg_limits(scrn_glb* context, const pnt_2d* lower_left, const pnt_2d* upper_right) {
  header* values = headerOf(context);
  // A null corner leaves both limits unchanged.
  if (!values || !lower_left || !upper_right) return;
  values->limmin = *lower_left;
  values->limmax = *upper_right;
}

void kv_get_dwg_limits(const scrn_glb* context, pnt_2d* lower_left, pnt_2d* upper_right) {
  const header* values = headerOf(context);
  if (!values || !lower_left || !upper_right) return;
  *lower_left = values->limmin;
  *upper_right = values->limmax;
}

scrn_glb* kv_set_dwg_extents(scrn_glb* context, const pnt_3d* minimum, const pnt_3d* maximum) {
  if (!context) return nullptr;
  header* values = headerOf(context);
  if (!values || !minimum || !maximum) return context;
  values->extmin = *minimum;
  values->extmax = *maximum;
  // The context keeps its own copy, written together with the header so that the two agree.
  context->extents_min = *minimum;
  context->extents_max = *maximum;
  return context;
}

void kv_get_dwg_extents(const scrn_glb* context, pnt_3d* minimum, pnt_3d* maximum) {
  const header* values = headerOf(context);
  if (!values || !minimum || !maximum) return;
  *minimum = values->extmin;
  *maximum = values->extmax;
}

vport_tbl* kv_set_world_coordinates(scrn_glb* context, double x1, double y1, double x2, double y2) {
  if (!context) return nullptr;
  vport_tbl* viewport = context->vport_slot[0];
  // A window without height has no aspect: the view stays as it was.
  const double height = std::fabs(y2 - y1);
  // The negated comparison also turns away a NaN height, which a plain "too small" test would let
  // through.
  if (!(height > KV_TOLERANCE) || !std::isfinite(height) || !std::isfinite(x2 - x1))
    return viewport;
  const double window[4] = {x1, y1, x2, y2};
  std::copy(window, window + 4, context->world_window);
  // The window is already stored at this point, so a null result does not mean that nothing
  // changed.
  if (!viewport) return nullptr;
  // From (0, 0) to (40, 20) the height is 20, the aspect 40 / 20 = 2 and the centre (20, 10).
  // Swapped corners give the same view.
  viewport->view_height = height;
  viewport->aspect_ratio = std::fabs(x2 - x1) / height;
  viewport->view_center = {(x1 + x2) / 2.0, (y1 + y2) / 2.0};
  return viewport;
}

void kv_get_world_center(const scrn_glb* context, pnt_2d* center) {
  if (!context || !center) return;
  const double* window = context->world_window;
  *center = {(window[0] + window[2]) / 2.0, (window[1] + window[3]) / 2.0};
}

}  // extern "C"
