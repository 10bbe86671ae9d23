// Solid lines and parallel pairs of lines. The renderer frame clears the
// entity's pick cells once; the primitives only add to them, so an entity
// drawn with several primitives keeps the cells of all of them.

#include "display/kvrender.h"
#include "display/render/segments.h"
#include "display/render/viewport_walk.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"

namespace {

using kvview::Segment;

using LineDrawer = void (*)(scrn_glb*, const pnt_3d*, const pnt_3d*);

// The lines parallel to p1-p2 at width / 2 on the left, then on the right;
// each end keeps the z of the point it was moved from.
void drawParallels(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2, double width,
                   LineDrawer draw) {
  if (!context || !p1 || !p2) return;
  const pnt_2d a{p1->x, p1->y}, b{p2->x, p2->y};
  const double angle = kv_arcangle(1, &a, &b);
  for (const double side : {90.0, 270.0}) {
    pnt_2d from, to;
    kv_pntangledist(0, &a, width / 2.0, angle + side, &from);
    kv_pntangledist(0, &b, width / 2.0, angle + side, &to);
    const pnt_3d start{from.x, from.y, p1->z}, end{to.x, to.y, p2->z};
    draw(context, &start, &end);
  }
}

}  // namespace

extern "C" {

void kv_draw_line_solid(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2) {
  if (!context || !p1 || !p2) return;
  std::array<Segment, 4> buffer;
  for (const Segment& segment : kvview::extruded(context, *p1, *p2, buffer)) {
    // Every segment books its points, or the raised part of a thick line
    // would be missing from the extents.
    context->recording = 1;
    context->first_vport = 1;
    kvview::walkViewports(
        context, kvview::WalkEnd::atOnlyViewport,
        [&](int32_t, vport_tbl& viewport) { kvview::drawSegment(context, viewport, segment, 1); });
  }
  context->recording = 0;
}

void kv_draw_parline_solid(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2, double width) {
  drawParallels(context, p1, p2, width, kv_draw_line_solid);
}

void kv_draw_parline_pat(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2, double width) {
  drawParallels(context, p1, p2, width, kv_draw_line_pat);
}

}  // extern "C"
