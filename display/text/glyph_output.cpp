#include "display/text/glyph_output.h"

#include "display/kvdriver.h"
#include "display/kvtext.h"
#include "display/kvtransform.h"
#include "display/transforms/device_rules.h"
#include "kernel/kvanalytic.h"

#include <algorithm>
#include <cmath>

namespace kvview {
namespace {

constexpr double kDegrees = 0.01745329252;

bool extruded(const entity* record) {
  return record && (std::fabs(record->coordsys.x) > 1e-7 || std::fabs(record->coordsys.y) > 1e-7);
}

}  // namespace

pnt_3d glyphWorldPoint(const scrn_glb* context, pnt_2d pen) {
  if (context->glyph_matrix_on == 1) kv_transformpnt2d(context->glyph_matrix, &pen, &pen);
  pnt_3d point{pen.x, pen.y, context->text_z};
  if (extruded(context->cur_entity)) kv_ecs_to_wcs(&context->entity_cs, &point, &point);
  return point;
}

pnt_2d viewportPointOf(scrn_glb* context, const pnt_3d& world) {
  vport_tbl* viewport = currentViewport(context);
  if (!viewport) return {0.0, 0.0};
  pnt_3d placed, view;
  if (context->blk_active == 1)
    kv_transform_blkpnt(&placed, context, viewport, &world, &view);
  else
    kv_transform_regpnt(&placed, context, viewport, &world, &view);
  return {view.x * viewport->scale + viewport->offset_x,
          view.y * viewport->scale + viewport->offset_y};
}

void glyphMoveTo(scrn_glb* context, const pnt_3d& world) {
  const pnt_2d at = viewportPointOf(context, world);
  if (!context->measuring && !context->exploding) kv_move_to(context, at.x, at.y);
}

void glyphStroke(scrn_glb* context, const pnt_3d& from, const pnt_3d& to) {
  if (context->exploding) {
    pnt_3d a = from, b = to;
    kv_StoreExplosion(context, &a, &b, context->color);
    return;
  }
  const pnt_2d a = viewportPointOf(context, from), b = viewportPointOf(context, to);
  if (context->measuring) return;
  kv_draw_line(context, a.x, a.y, b.x, b.y, context->color, 1);
}

void glyphSegment(scrn_glb* context, pnt_2d from, pnt_2d to) {
  const pnt_3d end = glyphWorldPoint(context, to);
  if (context->pen_down == 1)
    glyphStroke(context, glyphWorldPoint(context, from), end);
  else if (!context->exploding)
    glyphMoveTo(context, end);
}

void glyphArc(scrn_glb* context, pnt_2d centre, double radius, double start, double sweep) {
  const auto at = [&](double degrees) {
    return glyphWorldPoint(context, {centre.x + radius * std::cos(degrees * kDegrees),
                                     centre.y + radius * std::sin(degrees * kDegrees)});
  };
  if (context->pen_down != 1) {
    if (!context->exploding) glyphMoveTo(context, at(start + sweep));
    return;
  }
  const int32_t chords = std::max(context->curve_segments, 1);
  pnt_3d previous = at(start);
  if (!context->exploding) glyphMoveTo(context, previous);
  for (int32_t i = 1; i <= chords; ++i) {
    const pnt_3d next = at(start + sweep * i / chords);
    glyphStroke(context, previous, next);
    previous = next;
  }
}

}  // namespace kvview
