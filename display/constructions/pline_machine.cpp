// The polyline machine: vertices from device points until a finish event,
// then one polyline (tools 14, 15, 61, 62; 61 and 62 keep each side on an
// axis) or separate lines (60); slot 6 appends an arc side.

#include "display/constructions/arc_geometry.h"
#include "display/constructions/construction_steps.h"
#include "display/constructions/pline_building.h"

#include "display/kvdriver.h"

#include "database/kvscreen.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "platform/gdi/drawing.h"
#include "kernel/support/angles.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace kvview::construct;

namespace {

// Collects polyline vertices from device events and passes them to the builders on a finish. A
// place appends at index count; a move writes to that same index without raising count, and the
// next place may take the moved point over. Arc sides append to the same arrays, with each bulge
// stored at the index of the vertex that ends its side. The limit leaves room for the moving
// vertex: count stops at KV_PLINE_VERTICES - 1, which is then the highest index a move writes.
constexpr int32_t kMostVertices = KV_PLINE_VERTICES - 1;

bool isOrthogonal(int32_t tool) {
  return tool == KV_TOOL_PLINE_ORTHO || tool == KV_TOOL_PLINE_ORTHO_2;
}

// Device points are filled with kUnset because a zeroed one would look like a real pixel, and
// nextVertex tells by this mark whether a move has stored a point.
void reset(device_pline_state& state) {
  state = {};
  std::fill(std::begin(state.devices), std::end(state.devices), kUnset);
}

// The side from the last vertex to the one being placed.
void showBand(scrn_glb* context, device_pline_state& state) {
  // The side runs from vertex count - 1 to vertex count, so callers store the new vertex first and
  // raise count afterwards.
  if (!showsBand(state.last_event) || state.count < 1) return;
  const int32_t n = state.count;
  const double z = elevationOf(context);
  const int32_t event = state.last_event;
  // The turned point is written back to the state, so a place that takes over the moved vertex
  // gets the point already on the axis.
  if (isOrthogonal(state.tool) && (event == 1 || event == 15 || event == 5 || event == 9)) {
    pnt_2d turned = flat(state.vertices[n]);
    orthogonalize(flat(state.vertices[n - 1]), turned);
    state.vertices[n] = {turned.x, turned.y, z};
  }
  // Inverting the same pixels twice restores them, so this erases the old band before the new one
  // is drawn and recorded.
  invertLine(context, state.band);
  showLine(context, state.band, {state.vertices[n - 1].x, state.vertices[n - 1].y, z},
           {state.vertices[n].x, state.vertices[n].y, z});
}

// The sides stay on the screen inverted; a dashed line type would not cover
// them, so they are inverted once more before the entity is drawn.
void finishBand(scrn_glb* context, device_pline_state& state) {
  invertLine(context, state.band);
  std::fill(state.band, state.band + 4, 0);
  char line_type[32] = {};
  kv_get_sys_ltype(context->drawing, line_type);
  const ltype_tbl* style = kv_get_line_style(context, 1, line_type);
  if (!style || style->dash_count <= 0) return;
  const double z = elevationOf(context);
  for (int32_t i = 1; i < state.count; ++i) {
    // The bulge at index i belongs to the side from vertex i - 1 to vertex i, so such a side has
    // to be retraced as an arc and not as its chord.
    if (std::fabs(state.bulges[i]) > KV_TOLERANCE) {
      arc_2d arc{};
      const pnt_2d from = flat(state.vertices[i - 1]), to = flat(state.vertices[i]);
      kv_arc_seb(&from, &to, state.bulges[i], &arc);
      // A fresh state for each arc holds no earlier band, so the sides do not affect one another.
      device_arc_state shown{};
      showArc(context, shown, arc);
      continue;
    }
    // The coordinates of the retraced side go into a throwaway array, which leaves state.band
    // cleared.
    int32_t side[4];
    showLine(context, side, {state.vertices[i - 1].x, state.vertices[i - 1].y, z},
             {state.vertices[i].x, state.vertices[i].y, z});
  }
}

int32_t finish(scrn_glb* context, int32_t* tool, device_pline_state& state, int32_t event) {
  // One vertex makes no side: nothing is drawn or built here, and the tool, the vertices and the
  // flags stay as they are.
  if (state.count <= 1) return 0;
  state.last_event = event;
  markTaken(context, state.blip_mode, state.devices[state.count - 1]);
  finishBand(context, state);
  if (state.tool == KV_TOOL_LINE_ENTITIES) {
    // When no line could be added the result is 0 and the tool stays selected.
    if (!addSideLines(context, state)) return 0;
    *tool = KV_TOOL_NONE;
    return 1;
  }
  return addToDrawing(context, tool, kv_const_pline(context, &state));
}

// Sources are tried in order: a waiting snap point, a typed first point, the point stored by the
// last move, and last the event's own pixel. The first two set fixed, which tells place to use the
// point exactly as given.
std::optional<Taken> nextVertex(scrn_glb* context, device_pline_state& state, int32_t event,
                                int32_t x, int32_t y, bool& fixed) {
  fixed = true;
  if (auto snapped = takeSnapPoint(context)) return snapped;
  if (state.flags & KV_TYPED_FIRST) {
    // The flag is cleared on use, so the typed point serves for one vertex only.
    state.flags &= ~KV_TYPED_FIRST;
    return typed(context, context->drawing->spare_vertex->pnt);
  }
  fixed = false;
  const int32_t n = state.count;
  // The moved point is taken even if the place event carries a different pixel.
  if (n > 0 && !isUnset(state.devices[n])) return Taken{state.vertices[n], state.devices[n]};
  return fromDevice(context, x, y, event == 1);
}

int32_t place(scrn_glb* context, device_pline_state& state, int32_t event, int32_t x, int32_t y) {
  const int32_t n = state.count;
  if (n >= kMostVertices) return 0;
  // A second place on the same pixel would make a side of no length. Testing before nextVertex
  // means an ignored place does not use up a snap or typed point.
  if (n > 0 && state.devices[n - 1] == device_pnt{x, y}) return 0;
  bool fixed = false;
  const auto taken = nextVertex(context, state, event, x, y, fixed);
  if (!taken) return 0;
  state.vertices[n] = taken->world;
  state.devices[n] = taken->device;
  // The first vertex has no side yet, and a fixed one bypasses showBand, so the orthogonal tools
  // do not turn a snapped or typed point onto an axis.
  if (n == 0 || fixed) {
    if (n > 0) invertLine(context, state.band);
    state.count = n + 1;
    if (n > 0) {
      const int32_t band[4] = {state.devices[n - 1].x, state.devices[n - 1].y, taken->device.x,
                               taken->device.y};
      std::copy(band, band + 4, state.band);
      invertLine(context, state.band);
    }
    markTaken(context, state.blip_mode, taken->device);
  } else {
    // showBand decides by last_event; the orthogonal tools need the real event there to choose
    // whether to turn the side.
    state.last_event = isOrthogonal(state.tool) ? event : 1;
    showBand(context, state);
    markTaken(context, state.blip_mode, taken->device);
    // Count is raised only now because showBand draws towards the vertex at index count.
    state.count = n + 1;
  }
  // The side placed stays; the next one starts at its end.
  state.band[0] = state.band[2];
  // A band of 10,20 to 50,60 becomes 50,60 to 50,60, so the next erase no longer touches the side
  // just placed.
  state.band[1] = state.band[3];
  return 0;
}

void move(scrn_glb* context, device_pline_state& state, int32_t event, int32_t x, int32_t y) {
  const auto at = fromDevice(context, x, y, event == 5);
  if (!at) return;
  state.last_event = event;
  state.devices[state.count] = at->device;
  state.vertices[state.count] = {at->world.x, at->world.y, elevationOf(context)};
  showBand(context, state);
}

// Slot 6: an arc side from the first to the second point of the embedded arc
// state, with the act radius or the distance from the second to the third.
void arcSide(scrn_glb* context, device_pline_state& state, int32_t event, int32_t x, int32_t y) {
  device_arc_state& arc = state.arc;
  if (isArm(event)) {
    state.armed = 1;
    arc.armed = 1;
    return;
  }
  if (!arc.armed) return;
  // An act radius of 5 completes the side on two places; with a radius of 0 a third point is
  // needed to give it.
  const int32_t needed = std::fabs(context->drawing->header->actradius) > KV_TOLERANCE ? 2 : 3;
  const int32_t n = arc.count;
  // A preview appears only when the last point alone is open, since before that the arc is not
  // determined.
  if (isMove(event) && n == needed - 1) {
    const auto at = fromDevice(context, x, y, event == 5);
    if (!at) return;
    arc.last_event = event;
    arc.points[n] = flat(at->world);
    arc.devices[n] = at->device;
    showArc(context, arc, arcOfTool(context, KV_TOOL_ARC_SER, arc.points));
    return;
  }
  if (!isPlace(event) || n >= needed || state.count >= kMostVertices) return;
  std::optional<Taken> taken;
  // The snap point is left waiting for the polyline.
  if (context->snap_point_pending) taken = typed(context, context->snap_point);
  // A place on the pixel of the last move reuses the stored world point, so the result equals the
  // arc that was previewed.
  if (!taken && n > 0 && arc.devices[n] == device_pnt{x, y})
    taken = Taken{{arc.points[n].x, arc.points[n].y, 0.0}, {x, y}};
  if (!taken) taken = fromDevice(context, x, y, event == 1);
  if (!taken) return;
  arc.points[n] = flat(taken->world);
  arc.devices[n] = taken->device;
  arc.count = n + 1;
  drawCross(context, taken->device);
  if (arc.count < needed) return;
  arc.last_event = event;
  const auto side = arcOfTool(context, KV_TOOL_ARC_SER, arc.points);
  showArc(context, arc, side);
  if (!side) return;
  // The side's trace stays on the screen as the straight sides do.
  std::fill(arc.band, arc.band + 8, 0);
  // The point count starts again while the arc state stays armed, so another arc side can follow
  // at once.
  arc.count = 0;
  // The bulge is the tangent of a quarter of the included angle: a difference of 180 degrees gives
  // tan(45 degrees) = 1, and 90 degrees gives about 0.414.
  double bulge = std::tan(kv_angle_diff(side->start_angle * vorn::kDegreesPerRadian,
                                        side->end_angle * vorn::kDegreesPerRadian) /
                          vorn::kDegreesPerRadian / 4.0);
  if (context->drawing->header->angdir) bulge = -bulge;
  const int32_t index = state.count;
  const pnt_3d end{arc.points[1].x, arc.points[1].y, elevationOf(context)};
  // Only the arc's second point becomes a vertex; the side starts at the vertex already last in
  // the polyline.
  state.vertices[index] = end;
  state.devices[index] = deviceOf(context, end);
  state.bulges[index] = bulge;
  state.count = index + 1;
}

}  // namespace

extern "C" int32_t kv_draw_device_pline(scrn_glb* context, int32_t* tool, int32_t event, int32_t x,
                                        int32_t y, device_pline_state* state) {
  if (!context || !tool || !state) return 0;
  state->blip_mode = kv_get_sys_blipmode(context->drawing);
  if (*tool == KV_TOOL_RESET) {
    reset(*state);
    return 0;
  }
  if (!drawingOf(context)) return 0;
  // A finish request in the flags is served before the tool and event are looked at, so it works
  // with any event and without arming.
  if (state->flags & KV_PLINE_FINISH) return finish(context, tool, *state, event);
  switch (*tool) {
    case KV_TOOL_ARC_SER: arcSide(context, *state, event, x, y); return 0;
    case KV_TOOL_PLINE_THIN:
    case KV_TOOL_PLINE:
    case KV_TOOL_LINE_ENTITIES:
    case KV_TOOL_PLINE_ORTHO:
    case KV_TOOL_PLINE_ORTHO_2: break;
    default: return 0;
  }
  // The arc slot has returned by now, so state.tool keeps naming the polyline tool, and a later
  // finish by flag builds for that tool.
  state->tool = *tool;
  if (isArm(event)) {
    state->armed = 1;
  } else if (state->armed) {
    if (isPlace(event)) return place(context, *state, event, x, y);
    if (isFinish(event)) return finish(context, tool, *state, event);
    if (isMove(event) && state->count > 0) move(context, *state, event, x, y);
  }
  return 0;
}
