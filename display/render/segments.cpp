// Thick segments and one segment in one viewport.

#include "display/render/segments.h"

#include "display/kvdriver.h"
#include "display/kvrender.h"
#include "display/render/viewport_walk.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace kvview {

std::span<const Segment> extruded(const scrn_glb* context, const pnt_3d& p1, const pnt_3d& p2,
                                  std::array<Segment, 4>& buffer) {
  const double thickness = context->cur_entity ? context->cur_entity->thickness : 0.0;
  if (std::fabs(thickness) <= KV_TOLERANCE) {
    buffer[0] = {p1, p2};
    return std::span(buffer).first(1);
  }
  const pnt_3d raised1{p1.x, p1.y, p1.z + thickness}, raised2{p2.x, p2.y, p2.z + thickness};
  if (kv_samepnt3d(&p1, &p2)) {
    buffer[0] = {p1, raised1};
    return std::span(buffer).first(1);
  }
  buffer = {Segment{p1, p2}, Segment{p1, raised1}, Segment{p2, raised2}, Segment{raised1, raised2}};
  return buffer;
}

void drawSegment(scrn_glb* context, vport_tbl& viewport, const Segment& segment, int32_t mode) {
  const pnt_3d view1 = viewPoint(context, viewport, segment.from);
  const pnt_3d view2 = viewPoint(context, viewport, segment.to);
  drawViewSegment(context, viewport, segment, {view1.x, view1.y}, {view2.x, view2.y}, mode,
                  nullptr);
}

void drawViewSegment(scrn_glb* context, vport_tbl& viewport, const Segment& segment,
                     const pnt_2d& view1, const pnt_2d& view2, int32_t mode, ChordRun* run) {
  if (context->measuring == 1) return;
  if (mode == 1 && context->replaying != 1) {
    const pnt_2d line[2] = {{view1.x, view1.y}, {view2.x, view2.y}};
    kv_AddDrawList(context, line, KV_DRAW_LINE, context->color, 0);
  }
  const pnt_2d a = viewportPoint(viewport, view1.x, view1.y);
  const pnt_2d b = viewportPoint(viewport, view2.x, view2.y);
  const int32_t hit = run ? run->draw(a.x, a.y, b.x, b.y, context->color, mode)
                          : kv_draw_line(context, a.x, a.y, b.x, b.y, context->color, mode);
  if (hit == 1) {
    context->pick_hit_points[0] = segment.from;
    context->pick_hit_points[1] = segment.to;
  }
}

}  // namespace kvview
