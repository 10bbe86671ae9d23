// The arc machine: three points (tool 2); start, centre and included angle
// (3), end (4) or chord length (5); start, end and radius (6).

#include "display/constructions/arc_geometry.h"
#include "display/constructions/construction_steps.h"
#include "kernel/support/tolerance.h"

#include <cmath>

using namespace kvview::construct;

namespace {

// Collects the points of an arc from device events and adds the finished arc to the drawing. An
// arm event must come first; place events then fill the points in order, and moves after the
// second point preview the third. The radius tool builds after two points, the others after three.
// All progress lives in the caller's device_arc_state between calls, while the kv_const_ builders
// take their points directly and go through the same arcOfTool and buildArc.
int32_t pointsNeeded(int32_t tool) { return tool == KV_TOOL_ARC_SER ? 2 : 3; }

// Every point from the device snaps, but the third of tool 3.
bool snaps(int32_t tool, int32_t index) { return tool != KV_TOOL_ARC_SCA || index != 2; }

// A snapped point, else the first typed one whose flag is set (C for tools 2
// and 4 only); the flag used is cleared.
std::optional<Taken> snappedOrTyped(scrn_glb* context, int32_t tool, device_arc_state& state) {
  // A waiting snap point wins and leaves the typed flags set for later points.
  if (auto snapped = takeSnapPoint(context)) return snapped;
  const bool third = tool == KV_TOOL_ARC_3P || tool == KV_TOOL_ARC_SCE;
  // For the other tools the third entry is 0, which matches no flag, so a typed third point is
  // passed over.
  const int32_t flags[] = {KV_TYPED_FIRST, KV_TYPED_SECOND, third ? KV_TYPED_THIRD : 0};
  for (int i = 0; i < 3; ++i) {
    if (!(state.typed & flags[i])) continue;
    state.typed &= ~flags[i];
    return typed(context, state.typed_points[i]);
  }
  return std::nullopt;
}

void showToolArc(scrn_glb* context, int32_t tool, device_arc_state& state) {
  if (!showsBand(state.last_event)) return;
  const auto arc = arcOfTool(context, tool, state.points);
  // Kept for sameArcShown, which compares the next arc of tool 5 with it.
  if (tool == KV_TOOL_ARC_SCL && arc) state.shown = *arc;
  showArc(context, state, arc);
}

// Returns 1 only when an entity was added; a point that is merely stored gives 0.
int32_t place(scrn_glb* context, int32_t* tool, device_arc_state& state, int32_t event, int32_t x,
              int32_t y) {
  const int32_t n = state.count;
  if (n >= pointsNeeded(*tool)) return 0;
  auto taken = snappedOrTyped(context, *tool, state);
  // A click on the device point already stored for this slot reuses its world point, so the arc
  // built is the one the last move showed.
  if (!taken && n > 0 && state.devices[n] == device_pnt{x, y})
    taken = Taken{{state.points[n].x, state.points[n].y, 0.0}, {x, y}};
  if (!taken) taken = fromDevice(context, x, y, snaps(*tool, n));
  if (!taken) return 0;
  state.points[n] = flat(taken->world);
  state.devices[n] = taken->device;
  state.count = n + 1;
  markTaken(context, state.blip_mode, taken->device);
  if (state.count < pointsNeeded(*tool)) return 0;
  // Set before the arc is shown, because showToolArc tests it.
  state.last_event = event;
  showToolArc(context, *tool, state);
  const int32_t tool_code = *tool;
  if (!addToDrawing(context, tool, buildArc(context, arcOfTool(context, tool_code, state.points))))
    return 0;
  // Reached only after the entity was added; when building fails, the band stays on the screen.
  eraseArc(context, state);
  return 1;
}

// Tool 5 shows a new arc only when its angles change.
bool sameArcShown(scrn_glb* context, const device_arc_state& state) {
  // Comparing the angles is enough: with start, centre and act length unchanged, the third point
  // can only swap them.
  const auto arc = chordLengthArc(context, state.points[0], state.points[1], state.points[2]);
  auto same = [](double a, double b) { return vorn::kEngineTolerance.eq(b, a); };
  return arc && same(arc->start_angle, state.shown.start_angle) &&
         same(arc->end_angle, state.shown.end_angle);
}

// Writes the third slot without raising the count, so the point stays provisional until a place
// event takes it.
void move(scrn_glb* context, int32_t tool, device_arc_state& state, int32_t event, int32_t x,
          int32_t y) {
  if (tool == KV_TOOL_ARC_SCL && state.devices[2] == device_pnt{x, y}) return;
  const auto at = fromDevice(context, x, y, snaps(tool, 2));
  if (!at) return;
  state.last_event = event;
  state.points[2] = flat(at->world);
  state.devices[2] = at->device;
  // The point and the event are stored by now, so a following click finds the latest position even
  // though nothing is redrawn.
  if (tool == KV_TOOL_ARC_SCL && sameArcShown(context, state)) return;
  showToolArc(context, tool, state);
}

entity* toolArc(scrn_glb* context, int32_t tool, const pnt_2d* p0, const pnt_2d* p1,
                const pnt_2d* p2) {
  // All three pointers are required, even where the tool may not read the third point.
  if (!p0 || !p1 || !p2) return nullptr;
  const pnt_2d points[3] = {*p0, *p1, *p2};
  return buildArc(context, arcOfTool(context, tool, points));
}

}  // namespace

extern "C" {

int32_t kv_draw_device_arc(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                           device_arc_state* state) {
  if (!context || !tool || !state) return 0;
  // Read at every call, so a changed mode applies from the next point taken.
  state->blip_mode = kv_get_sys_blipmode(context->drawing);
  if (*tool == KV_TOOL_RESET) {
    *state = {};
    return 0;
  }
  if (*tool < KV_TOOL_ARC_3P || *tool > KV_TOOL_ARC_SER || !drawingOf(context)) return 0;
  // No event disarms this machine; the flag holds until the reset clears the state.
  if (isArm(event)) {
    state->armed = 1;
  } else if (isPlace(event) && state->armed) {
    return place(context, tool, *state, event, x, y);
  } else if (isMove(event) && state->armed && state->count == 2) {
    move(context, *tool, *state, event, x, y);
  }
  return 0;
}

entity* kv_const_arc_3p(scrn_glb* context, const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3) {
  return toolArc(context, KV_TOOL_ARC_3P, p1, p2, p3);
}

// The third point matters only while the act angle is zero; otherwise that angle fixes the arc.
entity* kv_const_arc_sca(scrn_glb* context, const pnt_2d* start, const pnt_2d* centre,
                         const pnt_2d* third) {
  return toolArc(context, KV_TOOL_ARC_SCA, start, centre, third);
}

entity* kv_const_arc_sce(scrn_glb* context, const pnt_2d* start, const pnt_2d* centre,
                         const pnt_2d* end) {
  return toolArc(context, KV_TOOL_ARC_SCE, start, centre, end);
}

// The chord's length comes from the header, and the third point only chooses the side.
entity* kv_const_arc_scl(scrn_glb* context, const pnt_2d* start, const pnt_2d* centre,
                         const pnt_2d* third) {
  return toolArc(context, KV_TOOL_ARC_SCL, start, centre, third);
}

// The third point gives the radius only while the act radius is not set, but it must not be null
// in either case.
entity* kv_const_arc_ser(scrn_glb* context, const pnt_2d* start, const pnt_2d* end,
                         const pnt_2d* third) {
  return toolArc(context, KV_TOOL_ARC_SER, start, end, third);
}

}  // extern "C"
