// kv_draw_tool: the frame of one draw-tool step, its viewport and clip, and
// the object snap that may serve the step's point.

#include "tools/kvtools.h"
#include "support/guarded.h"
#include "tools/pick_tool.h"
#include "tools/tool_object.h"
#include "tools/window_dc.h"

#include "display/kvpick.h"

#include "database/kvdata.h"

#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/paths.h"

#include <cstddef>
#include <type_traits>

namespace {

// Runs one draw-tool event from the exported call down to the family's step. kv_draw_tool binds a
// short-lived object to the states kept in the context's tool_area, which is how a construction
// survives from one call to the next. kv_draw_tool_step then settles the viewport, clips to it,
// offers a kind 1 point to snap_step and passes the event to the family. Its finish lambda
// afterwards puts back the current viewport and, if the step had clipped, the window-wide clip.
template <typename State>
State* carve(scrn_glb* context, std::size_t position) {
  // The states are used in place in raw memory, with no constructor or destructor run, so a member
  // that needs either must not be added.
  static_assert(std::is_trivially_copyable_v<State>);
  return reinterpret_cast<State*>(static_cast<char*>(context->tool_area) + position);
}

// Each state has to end before the next region of tool_area begins, or writing one family's state
// would overwrite its neighbour's. A new field that makes a state too large stops the build here.
static_assert(sizeof(device_arc_state) <= KV_TOOL_AREA_CIRCLE - KV_TOOL_AREA_ARC);
static_assert(sizeof(device_circle_state) <= KV_TOOL_AREA_LINE - KV_TOOL_AREA_CIRCLE);
static_assert(sizeof(device_line_state) <= KV_TOOL_AREA_POINT - KV_TOOL_AREA_LINE);
static_assert(sizeof(device_pnt_state) <= KV_TOOL_AREA_PLINE - KV_TOOL_AREA_POINT);
static_assert(sizeof(device_pline_state) <= KV_TOOL_AREA_TEXT - KV_TOOL_AREA_PLINE);
static_assert(sizeof(device_text_state) <= KV_TOOL_AREA_SIZE - KV_TOOL_AREA_TEXT);

bool isArcTool(int32_t tool) { return tool >= 2 && tool <= 6; }
bool isLineTool(int32_t tool) { return tool == 7 || tool == 8 || tool == 20 || tool == 21; }
bool isCircleTool(int32_t tool) { return tool >= 10 && tool <= 13; }
bool isPlineTool(int32_t tool) { return tool == 14 || tool == 15 || (tool >= 60 && tool <= 62); }

// The closed rectangle as the clip path of the device context.
void clipToRectangle(scrn_glb* context, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const kvtools::WindowDc window(context, false);
  HDC dc = window.dc();
  BeginPath(dc);
  MoveToEx(dc, left, top, nullptr);
  LineTo(dc, right, top);
  LineTo(dc, right, bottom);
  LineTo(dc, left, bottom);
  LineTo(dc, left, top);
  EndPath(dc);
  // RGN_COPY replaces the clip instead of intersecting with it; otherwise clip_to_window could not
  // widen the clip again after clip_to_vport.
  SelectClipPath(dc, RGN_COPY);
}

}  // namespace

void kv_tool_object::bind(scrn_glb* context) {
  context_ = context;
  arc_ = carve<device_arc_state>(context, KV_TOOL_AREA_ARC);
  circle_ = carve<device_circle_state>(context, KV_TOOL_AREA_CIRCLE);
  line_ = carve<device_line_state>(context, KV_TOOL_AREA_LINE);
  point_ = carve<device_pnt_state>(context, KV_TOOL_AREA_POINT);
  pline_ = carve<device_pline_state>(context, KV_TOOL_AREA_PLINE);
  text_ = carve<device_text_state>(context, KV_TOOL_AREA_TEXT);
}

void kv_tool_object::reset() {
  vport_slot_ = -1;
  context_ = nullptr;
  arc_ = nullptr;
  circle_ = nullptr;
  line_ = nullptr;
  point_ = nullptr;
  pline_ = nullptr;
  text_ = nullptr;
}

// The word lies in the family's state, so tools of one family share it: tools 2 and 6 both get the
// arc state's. A tool number outside the other families falls through to the point state.
int32_t* kv_tool_object::vport_word(int32_t tool) const {
  if (isArcTool(tool)) return &arc_->caller[1];
  if (isLineTool(tool)) return &line_->caller[1];
  if (isCircleTool(tool)) return &circle_->caller[1];
  if (isPlineTool(tool)) return &pline_->caller;
  if (tool == KV_TOOL_TEXT) return &text_->caller[1];
  return &point_->caller[1];
}

void kv_tool_object::clip_to_vport(int32_t slot) {
  const vport_tbl* viewport =
      slot >= 0 && slot < KV_VPORT_SLOTS ? context_->vport_slot[slot] : nullptr;
  if (viewport)
    clipToRectangle(context_, viewport->device_left, viewport->device_top, viewport->device_right,
                    viewport->device_bottom);
}

void kv_tool_object::clip_to_window() {
  clipToRectangle(context_, 0, 0, context_->max_x, context_->max_y);
}

int32_t kv_tool_object::kv_draw_tool_step(int32_t tool, int32_t kind, int32_t x, int32_t y) {
  const bool known = isArcTool(tool) || isLineTool(tool) || isCircleTool(tool) ||
                     isPlineTool(tool) || tool == KV_TOOL_TEXT || tool == KV_TOOL_POINT;
  if (!context_ || tool == KV_TOOL_NONE || !known) return 0;
  const int32_t kept_viewport = kv_get_current_viewport(context_);
  int32_t slot = tool;
  bool entered = false;
  // The family step runs while the argument is evaluated, so slot already holds what the step made
  // of it when it is compared with KV_TOOL_RESET.
  const auto finish = [&](int32_t result) {
    if (slot == KV_TOOL_RESET) reset_vport_slot(tool);
    kv_set_current_viewport(context_, kept_viewport);
    if (entered) clip_to_window();
    return result;
  };

  if (kind == 0) {
    slot = KV_TOOL_RESET;
    kv_set_action_flags(context_->drawing, 0);
    reset_vport_slot(tool);
    vport_slot_ = -1;
  } else {
    vport_slot_ = get_vport_slot(tool);
    // No viewport is tied to the tool yet: the one under the point becomes its viewport, and later
    // events over another viewport are dropped. Nothing has been changed before the early return,
    // so it needs no finish.
    if (vport_slot_ == -1) {
      const int32_t under = kv_which_vport(context_, x, y);
      if (under < 0) return 0;
      kv_set_current_viewport(context_, under);
      set_vport_slot(tool, under);
      vport_slot_ = under;
      if (tool == KV_TOOL_TEXT) prepare_text_box(under);
    }
    if (kv_which_vport(context_, x, y) != vport_slot_) return finish(0);
    clip_to_vport(vport_slot_);
    entered = true;
    if (kind == 1 && snap_step(kind, x, y) == 1) return finish(0);
  }

  if (isArcTool(tool)) return finish(arc_step(slot, tool, kind, x, y));
  if (isLineTool(tool)) return finish(line_step(slot, tool, kind, x, y));
  if (isCircleTool(tool)) return finish(circle_step(slot, tool, kind, x, y));
  if (isPlineTool(tool)) return finish(pline_step(slot, kind, x, y));
  if (tool == KV_TOOL_TEXT) return finish(text_step(slot, tool, kind, x, y));
  return finish(point_step(slot, kind, x, y));
}

// Returns 1 when the event is used up by the snap and must not reach the family step, and 0 when
// the step goes on, with snap_point pending if a point was found.
int32_t kv_tool_object::snap_step(int32_t kind, int32_t x, int32_t y) {
  osnap_request& request = context_->osnap_request;
  if (request.snap_mode <= 0) return 0;
  kv_pick_tool(context_, 1, 0, 0, 0);
  const bool hit = kv_pick_tool(context_, 4, kind, x, y) == 1;
  entity* picked = hit ? kvtools::pickedEntity(context_) : nullptr;
  pnt_3d found{};
  const auto found_point = [&] {
    context_->snap_point = found;
    context_->snap_point_pending = 1;
    return 0;
  };
  if (!picked) {
    request.snap_entity = nullptr;
    // An intersection snap needs an entity, so a miss uses up the event; in the other modes the
    // step goes on without a snap.
    return request.snap_mode == KV_OSNAP_INTERSECTION ? 1 : 0;
  }
  request.snap_entity = picked;
  request.device_x = x;
  request.device_y = y;
  if (request.snap_mode != KV_OSNAP_INTERSECTION)
    return kv_osnap_entity(context_, &found) == 1 ? found_point()
                                                  : (request.snap_entity = nullptr, 0);
  // Two picks make an intersection. A count of 0 fills index 0 and waits; a count of 1 fills index
  // 1 and tries the pair. If that fails the count returns to 1, so the first pick is kept and the
  // next replaces the second. A count left at 2 starts a new pair at index 0.
  const int32_t index = request.pick_count == 1 ? 1 : 0;
  request.pick_entity[index] = picked;
  request.pick_point[index] = {double(x), double(y), 0.0};
  request.pick_count = index + 1;
  if (request.pick_count < 2) return 1;
  if (kv_osnap_entity(context_, &found) == 1) return found_point();
  request.snap_entity = nullptr;
  request.pick_count = 1;
  return 1;
}

extern "C" int32_t kv_draw_tool(scrn_glb* context, int32_t tool, int32_t kind, int32_t x,
                                int32_t y) {
  return vorn::guarded(0, [&]() -> int32_t {
    kv_tool_object object;
    if (tool == KV_TOOL_NONE || !context || !context->tool_area) return 0;
    object.bind(context);
    const kvtools::WindowDc window(context, true);
    const int32_t result = object.kv_draw_tool_step(tool, kind, x, y);
    object.reset();
    return result;
  });
}
