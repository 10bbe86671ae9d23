// The point machine (tool 30): a point entity at one device point, drawn at
// once.

#include "display/constructions/construction_steps.h"

#include "display/kvdevice.h"
#include "display/kvdraw.h"
#include "display/kvview.h"

#include "database/kventtypes.h"

using namespace kvview::construct;

namespace {

// Makes one point entity from a place event that follows an arm event, adds it to the drawing and
// draws it. The armed flag lives in the caller's state between calls. On success the tool is set
// to KV_TOOL_NONE and the result is 1; if the position cannot be converted or the entity cannot be
// built, the result is 0 and both tool and armed flag remain for another try.
entity* buildPoint(data_area& drawing, const device_pnt_state& state) {
  PendingScope pending(drawing, drawing.action_flags & ~kvview::kPendingLineType);
  // The pending point's symbol wins if its flag is set and the record exists, otherwise the
  // state's display mode counts. It must be read before the pending point is reinitialised below.
  const int32_t mode = pending.flags() & 0x2000 && drawing.spare_point ? drawing.spare_point->symbol
                                                                       : state.display_mode;
  const pnt_3d at{state.point.x, state.point.y, drawing.header->elevation};
  entity* built = kv_construct_pnt(&drawing, &at, mode);
  kv_init_pnt_ent(drawing.spare_point);
  return built;
}

// Only the new entity is drawn; the drawing's draw-last status stays as it was.
void drawNewest(scrn_glb* context) {
  const bool borrowed = !context->hdc && context->hwnd;
  HDC dc = borrowed ? GetDC(context->hwnd) : context->hdc;
  if (borrowed) kv_set_window_DC(context, dc);
  // The status is saved here and put back after the drawing, because it is kept in the drawing and
  // outlasts this call.
  const int32_t status = kv_draw_last_entity_status(context->drawing);
  kv_set_draw_last_entity(context->drawing, 1);
  kv_begin_draw(context);
  kv_draw_it(context);
  kv_end_draw(context);
  if (borrowed) {
    kv_set_window_DC(context, nullptr);
    ReleaseDC(context->hwnd, dc);
  }
  kv_set_draw_last_entity(context->drawing, status);
}

int32_t place(scrn_glb* context, int32_t* tool, device_pnt_state& state, int32_t event, int32_t x,
              int32_t y) {
  const auto at = fromDevice(context, x, y, event == 1);
  if (!at) return 0;
  state.point = flat(at->world);
  state.device = at->device;
  state.last_event = event;
  entity* built = buildPoint(*context->drawing, state);
  if (!built) return 0;
  // The entity has to be in the list before drawNewest, which draws the last entity of the
  // drawing.
  kv_update_entity_list(context->drawing, 0, built);
  *tool = KV_TOOL_NONE;
  drawNewest(context);
  return 1;
}

}  // namespace

extern "C" int32_t kv_draw_device_pnt(scrn_glb* context, int32_t* tool, int32_t event, int32_t x,
                                      int32_t y, device_pnt_state* state) {
  if (!context || !tool || !state) return 0;
  state->blip_mode = kv_get_sys_blipmode(context->drawing);
  if (*tool == KV_TOOL_RESET) {
    *state = {};
    state->device = kUnset;
    return 0;
  }
  if (*tool != KV_TOOL_POINT || !drawingOf(context)) return 0;
  if (isArm(event))
    state->armed = 1;
  else if (isPlace(event) && state->armed)
    return place(context, tool, *state, event, x, y);
  return 0;
}
