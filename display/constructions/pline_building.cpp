// Building a polyline state into one polyline entity or into lines.

#include "display/constructions/pline_building.h"

#include "display/constructions/construction_steps.h"

#include "display/kvdevice.h"
#include "display/kvdraw.h"
#include "display/kvview.h"

#include "database/kventtypes.h"
#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

namespace kvview::construct {

namespace {

// Turns the vertices and bulges collected in a polyline state into entities lying at the header's
// elevation. Both builders read the closed flag from the drawing's pending polyline, then
// reinitialise that record and clear the state's flags, which also ends a finish request held
// there. kv_const_pline hands its entity back for the caller to add, while addSideLines adds and
// draws each line itself.
bool closedByPending(const data_area& drawing) {
  return drawing.spare_polyline && (drawing.spare_polyline->flags & POLYLINE_CLOSED);
}

pnt_3d atElevation(const pnt_3d& point, double elevation) { return {point.x, point.y, elevation}; }

// The state keeps a bulge at the end of its side; a vertex takes the one of
// the side it starts, and the closing side is straight.
void giveBulges(entity* built, const device_pline_state& state) {
  const auto* polyline = static_cast<const polyline_ent*>(built->geometry);
  if (!polyline || !polyline->vertices) return;
  int32_t index = 0;
  // The index advances over skipped items too, so it stays in step with the state's vertex
  // numbers.
  for (const list_item* item = polyline->vertices->head; item; item = item->next, ++index) {
    auto* vertex = static_cast<entity*>(item->data);
    if (!vertex || vertex->entity_type != ENTITY_VERTEX || !vertex->geometry) continue;
    // With three vertices and bulges[2] = 0.5, vertex 1 gets 0.5, and vertex 2, which starts no
    // stored side, gets 0.
    const bool starts_side = index + 1 < state.count;
    static_cast<vertex_ent*>(vertex->geometry)->bulge = starts_side ? state.bulges[index + 1] : 0.0;
  }
}

void drawAtOnce(scrn_glb* context, entity* line) {
  const bool borrowed = !context->hdc && context->hwnd;
  HDC dc = borrowed ? GetDC(context->hwnd) : context->hdc;
  if (borrowed) kv_set_window_DC(context, dc);
  kv_begin_draw(context);
  kv_draw_entity(context, line);
  kv_end_draw(context);
  if (borrowed) {
    // The DC is detached before it is released, so the context does not keep a dead handle.
    kv_set_window_DC(context, nullptr);
    ReleaseDC(context->hwnd, dc);
  }
}

}  // namespace

bool addSideLines(scrn_glb* context, device_pline_state& state) {
  data_area& drawing = *context->drawing;
  const double elevation = drawing.header->elevation;
  bool added = false;
  {
    PendingScope pending(drawing);
    auto addLine = [&](const pnt_3d& from, const pnt_3d& to) {
      const pnt_3d start = atElevation(from, elevation), end = atElevation(to, elevation);
      entity* line = kv_construct_line(&drawing, &start, &end);
      if (!line) return;
      pending.finish(line);
      kv_update_entity_list(&drawing, 0, line);
      drawAtOnce(context, line);
      added = true;
    };
    for (int32_t i = 1; i < state.count; ++i) addLine(state.vertices[i - 1], state.vertices[i]);
    // Four vertices give three sides plus this one; three vertices give two sides and no closing
    // line.
    if (closedByPending(drawing) && state.count >= 4)
      addLine(state.vertices[state.count - 1], state.vertices[0]);
    // This has to follow the closing test, which reads its flag from the same record.
    kv_init_polyline_ent(drawing.spare_polyline);
  }
  state.flags = 0;
  return added;
}

}  // namespace kvview::construct

extern "C" entity* kv_const_pline(scrn_glb* context, device_pline_state* state) {
  using namespace kvview::construct;
  data_area* drawing = drawingOf(context);
  if (!drawing || !state) return nullptr;
  const int32_t n = state->count;
  entity* built = nullptr;
  {
    PendingScope pending(*drawing);
    const double elevation = drawing->header->elevation;
    const bool thin = state->tool == KV_TOOL_PLINE_THIN;
    const double trace_width = drawing->header->tracewid;
    // The thin tool builds with a zero trace width. The header belongs to the drawing, so the old
    // value is put back below even when nothing was built.
    if (thin) drawing->header->tracewid = 0.0;
    // With fewer than two vertices there is no array and the result is null, yet the pending
    // polyline and the flags are still cleared.
    pnt_3d* points = n > 1 ? kv_create_pnt_3d_array(n) : nullptr;
    if (points) {
      for (int32_t i = 0; i < n; ++i) points[i] = atElevation(state->vertices[i], elevation);
      const int32_t closed = closedByPending(*drawing) && n > 2 ? 1 : 0;
      built = kv_construct_polyline(drawing, closed, points, n);
      kv::freeRecord(points);
    }
    if (thin) drawing->header->tracewid = trace_width;
    if (built) giveBulges(built, *state);
    pending.finish(built);
    kv_init_polyline_ent(drawing->spare_polyline);
  }
  state->flags = 0;
  return built;
}
