// A full draw of the window: the UCS icon, the grid, the entities and the
// viewport frames; and the cheap repaint that replays the last full draw.

#include "display/draw/entity_drawing.h"

#include "display/kvdraw.h"
#include "display/kvdriver.h"
#include "display/kvgrid.h"

#include "database/kvdata.h"

#include "platform/gdi/device_contexts.h"
#include "platform/gdi/objects.h"

namespace {

// 0 when the context can draw its drawing, else the code of kv_draw_it.
int32_t cannotDraw(const scrn_glb* context) {
  if (!context || !context->drawing || !context->drawing->entities) return 1;
  return context->hdc ? 0 : 2;
}

void drawAids(scrn_glb* context) {
  if (context->ucsicon_insert) kv_draw_ucsicon(context);
  const int background_mode = SetBkMode(context->hdc, TRANSPARENT);
  kv_draw_grid(context);
  SetBkMode(context->hdc, background_mode);
}

// Inverted rectangles around the viewports on screen: drawn twice they are
// gone, so every full draw paints the entities and the frames afresh.
void drawFrames(scrn_glb* context) {
  for (const int32_t slot : context->onscreen_vport) {
    if (slot == -1 || kv_get_vport_status(context, slot) != 1) continue;
    if (context->selected_viewport >= 0 && slot != context->selected_viewport) continue;
    const vport_tbl* viewport = context->vport_slot[slot];
    const int previous_rop = SetROP2(context->hdc, R2_NOT);
    HGDIOBJ previous_pen = SelectObject(context->hdc, GetStockObject(BLACK_PEN));
    const int32_t left = viewport->device_left, top = viewport->device_top;
    const int32_t right = viewport->device_right, bottom = viewport->device_bottom;
    g_drawline(context, left, top, right, top, 1);
    g_drawline(context, right, top, right, bottom, 1);
    g_drawline(context, right, bottom, left, bottom, 1);
    g_drawline(context, left, bottom, left, top, 1);
    SelectObject(context->hdc, previous_pen);
    SetROP2(context->hdc, previous_rop);
  }
}

}  // namespace

extern "C" {

int32_t kv_draw_it(scrn_glb* context) {
  if (const int32_t code = cannotDraw(context)) return code;
  ll_set_list_currpntr(context->drawing->entities, LL_HEAD);
  context->drawn_box[0] = context->drawn_box[1] = 32000;
  context->drawn_box[2] = context->drawn_box[3] = 0;
  drawAids(context);
  context->replaying = 0;
  if (context->first_draw == 1) {
    context->no_draw = 0;
    if (context->walk_suppressed == 0) kvview::walkEntities(context);
    context->first_draw = 0;
  } else {
    kvview::walkEntities(context);
  }
  if (context->border_width > 0) drawFrames(context);
  return 0;
}

int32_t kv_redraw_it(scrn_glb* context) {
  if (const int32_t code = cannotDraw(context)) return code;
  drawAids(context);
  kv_redraw_entity_list(context, context->drawing->entities);
  if (context->border_width > 0) drawFrames(context);
  return 0;
}

}  // extern "C"
