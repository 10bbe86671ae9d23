// The circle machine: three points (tool 10), a diameter (11), centre and a
// point on it (12), tangent to the sides of a triangle (13); and the four
// circle builders.

#include "display/constructions/construction_steps.h"

#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"

#include "kernel/kvmath.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <optional>

using namespace kvview::construct;

namespace {

// Collects two or three points from device events, previews the circle they give and adds it to
// the drawing. Once armed, place events fill the points in order, and moves are followed only
// while a single point is still open. circleOfTool computes the circle for the preview, the final
// entity and the kv_const_ builders alike, so all of them agree. The points, the count and the
// visible band are kept in the caller's device_circle_state, which the reset tool clears.
int32_t circlePointsNeeded(int32_t tool) {
  return tool == KV_TOOL_CIRCLE_3P || tool == KV_TOOL_CIRCLE_T3L ? 3 : 2;
}

std::optional<circle_2d> throughThree(const pnt_2d& p1, const pnt_2d& p2, const pnt_2d& p3) {
  circle_2d circle{};
  pnt_2d centre{};
  // Any result but 0 from the kernel means that no circle passes through the points.
  if (kv_circle_3pnts(&p1, &p2, &p3, &centre, &circle.radius) != 0) return std::nullopt;
  circle.cx = centre.x;
  circle.cy = centre.y;
  return circle;
}

// Tangent to the three sides, chosen about the circumcentre.
std::optional<circle_2d> tangentToSides(const pnt_2d& p1, const pnt_2d& p2, const pnt_2d& p3) {
  // Points without a circumcircle form no triangle, so there are no sides to touch.
  const auto circumcircle = throughThree(p1, p2, p3);
  if (!circumcircle) return std::nullopt;
  line_2d sides[3];
  kv_set_line_2d(p1.x, p1.y, p2.x, p2.y, &sides[0]);
  kv_set_line_2d(p2.x, p2.y, p3.x, p3.y, &sides[1]);
  // The last side runs back to the first point and closes the triangle.
  kv_set_line_2d(p3.x, p3.y, p1.x, p1.y, &sides[2]);
  // Four circles touch the three side lines of a triangle, one inside and three outside, so the
  // kernel needs a reference point to choose by. In an obtuse triangle the circumcentre lies
  // outside the triangle.
  const pnt_2d reference{circumcircle->cx, circumcircle->cy};
  circle_2d circle{};
  if (kv_circle_tan_3l(&sides[0], &sides[1], &sides[2], &reference, &circle) != 0)
    return std::nullopt;
  return circle;
}

// The tools with two points never read the third, so it may hold anything.
std::optional<circle_2d> circleOfTool(int32_t tool, const pnt_2d points[3]) {
  const pnt_2d &p0 = points[0], &p1 = points[1], &p2 = points[2];
  circle_2d circle{};
  switch (tool) {
    case KV_TOOL_CIRCLE_3P: return throughThree(p0, p1, p2);
    case KV_TOOL_CIRCLE_2P: {
      pnt_2d centre{};
      // The points are the ends of a diameter: (0, 0) and (10, 0) give centre (5, 0) and radius 5.
      kv_circle_2pnts(&p0, &p1, &centre, &circle.radius);
      circle.cx = centre.x;
      circle.cy = centre.y;
      return circle;
    }
    // The second point only sets the radius: centre (0, 0) and point (3, 4) give 5.
    case KV_TOOL_CIRCLE_CR: return circle_2d{p0.x, p0.y, kv_distance(&p0, &p1)};
    case KV_TOOL_CIRCLE_T3L: return tangentToSides(p0, p1, p2);
    default: return std::nullopt;
  }
}

// A circle without radius (coinciding points) is none.
entity* buildCircle(scrn_glb* context, const std::optional<circle_2d>& circle) {
  data_area* drawing = drawingOf(context);
  // Tested before the pending scope opens, so a refused circle leaves the pending properties and
  // the spare circle alone.
  if (!drawing || !circle || circle->radius <= KV_TOLERANCE) return nullptr;
  PendingScope pending(*drawing);
  const pnt_3d centre{circle->cx, circle->cy, drawing->header->elevation};
  entity* built = kv_construct_circle(drawing, &centre, circle->radius);
  pending.finish(built);
  // The spare circle is initialised again after each attempt, whether or not the kernel returned
  // an entity.
  kv_init_circle_ent(drawing->spare_circle);
  return built;
}

entity* toolCircle(scrn_glb* context, int32_t tool, const pnt_2d* p0, const pnt_2d* p1,
                   const pnt_2d* p2) {
  // The builders with two points pass the second one twice to satisfy this test.
  if (!p0 || !p1 || !p2) return nullptr;
  const pnt_2d points[3] = {*p0, *p1, *p2};
  return buildCircle(context, circleOfTool(tool, points));
}

void invertEllipse(scrn_glb* context, const int32_t band[4]) {
  if (!isShown(band, 4)) return;
  InvertingPen pen(context);
  if (!pen.dc()) return;
  // Ellipse fills its inside with the current brush; without the null brush the whole disc would
  // be inverted, not just the outline.
  HGDIOBJ old_brush = SelectObject(pen.dc(), GetStockObject(NULL_BRUSH));
  Ellipse(pen.dc(), band[0], band[1], band[2], band[3]);
  // The brush goes back while the device context is still held, since the pen may release it at
  // the end of the function.
  SelectObject(pen.dc(), old_brush);
}

void eraseBand(scrn_glb* context, device_circle_state& state) {
  invertEllipse(context, state.band);
  // Clearing the band after the inversion marks it as not shown, so erasing again cannot draw it
  // back.
  std::fill(state.band, state.band + 4, 0);
}

void showBand(scrn_glb* context, int32_t tool, device_circle_state& state) {
  // Other events leave the present band untouched on the screen.
  if (!showsBand(state.last_event)) return;
  eraseBand(context, state);
  const auto circle = circleOfTool(tool, state.points);
  // The old band is already gone here, so coinciding points simply show nothing.
  if (!circle || circle->radius <= KV_TOLERANCE) return;
  const double z = elevationOf(context), r = circle->radius;
  // Unclipped, so that a circle reaching past the viewport keeps its true box. Adding the radius
  // to y gives the top, because device y runs down.
  const device_pnt top_left =
      deviceOf(context, {circle->cx - r, circle->cy + r, z}, Clip::kUnclipped);
  const device_pnt bottom_right =
      deviceOf(context, {circle->cx + r, circle->cy - r, z}, Clip::kUnclipped);
  const int32_t band[4] = {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
  std::copy(band, band + 4, state.band);
  invertEllipse(context, state.band);
}

// Returns 1 only when the circle was added. Each point comes from a waiting snap point, else from
// the stored point under the same device position, else from the device.
int32_t place(scrn_glb* context, int32_t* tool, device_circle_state& state, int32_t event,
              int32_t x, int32_t y) {
  const int32_t n = state.count, needed = circlePointsNeeded(*tool);
  if (n >= needed) return 0;
  auto taken = takeSnapPoint(context);
  if (!taken && n > 0 && state.devices[n] == device_pnt{x, y})
    taken = Taken{{state.points[n].x, state.points[n].y, 0.0}, {x, y}};
  // Of the place events only 1 uses the snap grid; 14 and 15 take the point as it is.
  if (!taken) taken = fromDevice(context, x, y, event == 1);
  if (!taken) return 0;
  state.points[n] = flat(taken->world);
  state.devices[n] = taken->device;
  state.count = n + 1;
  markTaken(context, state.blip_mode, taken->device);
  if (state.count < needed) return 0;
  // Must precede showBand, which draws only after the events it accepts.
  state.last_event = event;
  showBand(context, *tool, state);
  const int32_t tool_code = *tool;
  if (!addToDrawing(context, tool, buildCircle(context, circleOfTool(tool_code, state.points))))
    return 0;
  // The entity takes the band's place; if it could not be added, the band remains.
  eraseBand(context, state);
  return 1;
}

void move(scrn_glb* context, int32_t tool, device_circle_state& state, int32_t event, int32_t x,
          int32_t y) {
  // Of the move events only 5 uses the snap grid.
  const auto at = fromDevice(context, x, y, event == 5);
  if (!at) return;
  // The open point is the last one: slot 1 for the tools with two points, slot 2 for those with
  // three.
  const int32_t last = circlePointsNeeded(tool) - 1;
  state.last_event = event;
  state.points[last] = flat(at->world);
  state.devices[last] = at->device;
  showBand(context, tool, state);
}

}  // namespace

extern "C" {

// The count must be one short of what the tool needs before a move has effect: 2 for three points
// or a triangle, 1 for a diameter or a centre.
int32_t kv_draw_device_circle(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                              device_circle_state* state) {
  if (!context || !tool || !state) return 0;
  state->blip_mode = kv_get_sys_blipmode(context->drawing);
  if (*tool == KV_TOOL_RESET) {
    *state = {};
    return 0;
  }
  if (*tool < KV_TOOL_CIRCLE_3P || *tool > KV_TOOL_CIRCLE_T3L || !drawingOf(context)) return 0;
  if (isArm(event)) {
    state->armed = 1;
  } else if (isPlace(event) && state->armed) {
    return place(context, tool, *state, event, x, y);
  } else if (isMove(event) && state->armed && state->count == circlePointsNeeded(*tool) - 1) {
    move(context, *tool, *state, event, x, y);
  }
  return 0;
}

entity* kv_const_circle_3p(scrn_glb* context, const pnt_2d* p1, const pnt_2d* p2,
                           const pnt_2d* p3) {
  return toolCircle(context, KV_TOOL_CIRCLE_3P, p1, p2, p3);
}

// The second point also stands in for the third, which this tool does not read.
entity* kv_const_circle_2p(scrn_glb* context, const pnt_2d* p1, const pnt_2d* p2) {
  return toolCircle(context, KV_TOOL_CIRCLE_2P, p1, p2, p2);
}

entity* kv_const_circle_cr(scrn_glb* context, const pnt_2d* centre, const pnt_2d* point) {
  return toolCircle(context, KV_TOOL_CIRCLE_CR, centre, point, point);
}

entity* kv_const_circle_t3l(scrn_glb* context, const pnt_2d* p1, const pnt_2d* p2,
                            const pnt_2d* p3) {
  return toolCircle(context, KV_TOOL_CIRCLE_T3L, p1, p2, p3);
}

}  // extern "C"
