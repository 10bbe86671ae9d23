#include "display/text/glyph_output.h"

#include "display/kvdriver.h"
#include "display/kvtext.h"
#include "display/kvrender.h"
#include "display/kvtransform.h"
#include "display/curves/extrusion_frame.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/device_rules.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"

#include <algorithm>
#include <cmath>

namespace kvview {
namespace {

// A text or shape under any extrusion but +Z, (0, 0, -1) included, is written in its own
// coordinate system, as every other entity is drawn.
bool extruded(const entity* record) { return record && !vorn::alongWorldZ(record->coordsys); }

thread_local GlyphStrokes* current_strokes = nullptr;

bool samePoint(const pnt_3d& a, const pnt_3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

GlyphStrokes::GlyphStrokes(scrn_glb* context)
    : context_(context), outer_(current_strokes), run_(context) {
  current_strokes = this;
}

GlyphStrokes::~GlyphStrokes() { current_strokes = outer_; }

GlyphStrokes* GlyphStrokes::of(const scrn_glb* context) {
  return current_strokes && current_strokes->context_ == context ? current_strokes : nullptr;
}

pnt_3d GlyphStrokes::viewPoint(const pnt_3d& world) {
  const vport_tbl* viewport = currentViewport(context_);
  if (placed_ && viewport == lastViewport_ && samePoint(world, lastWorld_)) return lastView_;
  lastView_ = viewPointOf(context_, world);
  lastWorld_ = world;
  lastViewport_ = viewport;
  placed_ = true;
  return lastView_;
}

pnt_3d glyphWorldPoint(const scrn_glb* context, pnt_2d pen) {
  if (context->glyph_matrix_on == 1) kv_transformpnt2d(context->glyph_matrix, &pen, &pen);
  pnt_3d point{pen.x, pen.y, context->text_z};
  if (extruded(context->cur_entity)) kv_ecs_to_wcs(&context->entity_cs, &point, &point);
  return point;
}

pnt_3d viewPointOf(scrn_glb* context, const pnt_3d& world) {
  vport_tbl* viewport = currentViewport(context);
  return viewport ? viewPoint(context, *viewport, world) : pnt_3d{0.0, 0.0, 0.0};
}

pnt_2d viewportPointOf(scrn_glb* context, const pnt_3d& world) {
  const vport_tbl* viewport = currentViewport(context);
  const pnt_3d view = viewPointOf(context, world);
  return viewport ? viewportPoint(*viewport, view.x, view.y) : pnt_2d{0.0, 0.0};
}

void glyphMoveTo(scrn_glb* context, const pnt_3d& world) {
  GlyphStrokes* strokes = GlyphStrokes::of(context);
  if (!strokes) {
    const pnt_2d at = viewportPointOf(context, world);
    if (!context->measuring && !context->exploding) kv_move_to(context, at.x, at.y);
    return;
  }
  // The stroke that follows a move starts where the pen moved to.
  const vport_tbl* viewport = currentViewport(context);
  const pnt_3d view = strokes->viewPoint(world);
  if (context->measuring || context->exploding) return;
  strokes->run().flush();
  const pnt_2d at = viewport ? viewportPoint(*viewport, view.x, view.y) : pnt_2d{0.0, 0.0};
  kv_move_to(context, at.x, at.y);
}

void glyphStroke(scrn_glb* context, const pnt_3d& from, const pnt_3d& to) {
  if (context->exploding) {
    pnt_3d a = from, b = to;
    kv_StoreExplosion(context, &a, &b, context->color);
    return;
  }
  const vport_tbl* viewport = currentViewport(context);
  if (!viewport) return;
  GlyphStrokes* strokes = GlyphStrokes::of(context);
  const pnt_3d a = strokes ? strokes->viewPoint(from) : viewPointOf(context, from);
  const pnt_3d b = strokes ? strokes->viewPoint(to) : viewPointOf(context, to);
  if (context->measuring) return;
  if (!context->replaying) {
    const pnt_2d line[2] = {{a.x, a.y}, {b.x, b.y}};
    kv_AddDrawList(context, line, KV_DRAW_LINE, context->color, 0);
  }
  const pnt_2d p = viewportPoint(*viewport, a.x, a.y), q = viewportPoint(*viewport, b.x, b.y);
  if (strokes)
    strokes->run().draw(p.x, p.y, q.x, q.y, context->color, 1);
  else
    kv_draw_line(context, p.x, p.y, q.x, q.y, context->color, 1);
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
    return glyphWorldPoint(context,
                           {centre.x + radius * std::cos(degrees * vorn::kRadiansPerDegree),
                            centre.y + radius * std::sin(degrees * vorn::kRadiansPerDegree)});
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
