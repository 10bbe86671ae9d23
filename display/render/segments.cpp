// Thick segments and one segment in one viewport.

#include "display/render/segments.h"

#include "display/kvdriver.h"
#include "display/kvrender.h"
#include "display/driver/chord_run.h"
#include "display/render/draw_list_reuse.h"
#include "display/render/viewport_walk.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace kvview {

// The span views the caller's buffer, which must outlive it. Without a current entity the
// thickness counts as 0, giving the plain line.
std::span<const Segment> extruded(const scrn_glb* context, const pnt_3d& p1, const pnt_3d& p2,
                                  std::array<Segment, 4>& buffer) {
  const double thickness = context->cur_entity ? context->cur_entity->thickness : 0.0;
  // The magnitude is tested, so a negative thickness extrudes too, with raised points below the
  // line.
  if (std::fabs(thickness) <= KV_TOLERANCE) {
    buffer[0] = {p1, p2};
    return std::span(buffer).first(1);
  }
  const pnt_3d raised1{p1.x, p1.y, p1.z + thickness}, raised2{p2.x, p2.y, p2.z + thickness};
  // For equal ends the line and the raised line would have no length and both verticals would
  // coincide, so one vertical stands for all four.
  if (kv_samepnt3d(&p1, &p2)) {
    buffer[0] = {p1, raised1};
    return std::span(buffer).first(1);
  }
  buffer = {Segment{p1, p2}, Segment{p1, raised1}, Segment{p2, raised2}, Segment{raised1, raised2}};
  return buffer;
}

void drawSegment(scrn_glb* context, vport_tbl& viewport, const Segment& segment, int32_t mode) {
  // Both ends go through viewPoint before the measuring test, so a measuring pass still transforms
  // them but neither records nor draws.
  const pnt_3d view1 = viewPoint(context, viewport, segment.from);
  const pnt_3d view2 = viewPoint(context, viewport, segment.to);
  if (context->measuring == 1) return;
  // The line is recorded in view coordinates, before viewportPoint, so a replay can place it by
  // the viewport's scale at that time.
  if (mode == 1 && context->replaying != 1) {
    const pnt_2d line[2] = {{view1.x, view1.y}, {view2.x, view2.y}};
    kv_AddDrawList(context, line, KV_DRAW_LINE, context->color, 0);
  }
  const pnt_2d a = viewportPoint(viewport, view1.x, view1.y);
  const pnt_2d b = viewportPoint(viewport, view2.x, view2.y);
  if (kv_draw_line(context, a.x, a.y, b.x, b.y, context->color, mode) == 1) {
    context->pick_hit_points[0] = segment.from;
    context->pick_hit_points[1] = segment.to;
  }
}

// Between chords nothing but the run draws and the recorder records, so the context
// stays as the run's kept draw asks.
void drawViewChords(scrn_glb* context, vport_tbl& viewport, std::span<const pnt_3d> points,
                    std::span<const pnt_2d> views) {
  // The loop reads views at the same indices as points, so views needs at least as many entries.
  if (context->measuring == 1 || points.size() < 2) return;
  const bool recording = context->replaying != 1;
  const DrawListRecorder recorder(context);
  const int32_t color = context->color;
  ChordRun run(context);
  pnt_2d from = viewportPoint(viewport, views[0].x, views[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const pnt_2d to = viewportPoint(viewport, views[i].x, views[i].y);
    if (recording) {
      const pnt_2d line[2] = {views[i - 1], views[i]};
      recorder.add(line, KV_DRAW_LINE, color, 0);
    }
    if (run.drawKept(from.x, from.y, to.x, to.y, color) == 1) {
      // A later chord that hits overwrites an earlier one's points.
      context->pick_hit_points[0] = points[i - 1];
      context->pick_hit_points[1] = points[i];
    }
    // Four points make three chords but only four viewportPoint calls.
    from = to;
  }
}

}  // namespace kvview
