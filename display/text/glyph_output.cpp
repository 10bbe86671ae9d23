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

}  // namespace

GlyphStrokes::GlyphStrokes(scrn_glb* context)
    : context_(context), outer_(current_strokes), run_(context) {
  current_strokes = this;
}

GlyphStrokes::~GlyphStrokes() {
  bookReach();
  current_strokes = outer_;
}

void GlyphStrokes::reachView(const pnt_3d& view) {
  entity* owner = context_->blk_active == 1 ? context_->block_owner : context_->cur_entity;
  if (!owner) return;
  if (reaching_ && (owner != reachOwner_ || context_->current_viewport != reachSlot_)) bookReach();
  if (!reaching_) {
    reach_ = {};
    reachOwner_ = owner;
    reachSlot_ = context_->current_viewport;
    reaching_ = true;
  }
  reach_.add(view);
}

void GlyphStrokes::bookReach() {
  if (reaching_) reach_.bookInto(context_, reachOwner_, reachSlot_);
  reaching_ = false;
}

GlyphStrokes* GlyphStrokes::of(const scrn_glb* context) {
  return current_strokes && current_strokes->context_ == context ? current_strokes : nullptr;
}

pnt_3d GlyphStrokes::newWorldPoint(pnt_2d pen) {
  lastPenWorld_ = glyphWorldPoint(context_, pen);
  lastPen_ = pen;
  penKept_ = true;
  return lastPenWorld_;
}

const GlyphStrokes::Placed& GlyphStrokes::placeNew(const vport_tbl& viewport, const pnt_3d& world) {
  last_.view = viewPointBookingWorld(context_, const_cast<vport_tbl&>(viewport), world);
  if (context_->recording == 1) reachView(last_.view);
  last_.at = viewportPoint(viewport, last_.view.x, last_.view.y);
  lastWorld_ = world;
  lastViewport_ = &viewport;
  placed_ = true;
  return last_;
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
  glyphMoveTo(context, GlyphStrokes::of(context), world);
}

void glyphMoveTo(scrn_glb* context, GlyphStrokes* strokes, const pnt_3d& world) {
  const vport_tbl* viewport = currentViewport(context);
  if (!strokes || !viewport) {
    const pnt_2d at = viewportPointOf(context, world);
    if (context->measuring || context->exploding) return;
    if (strokes) strokes->run().flush();
    kv_move_to(context, at.x, at.y);
    return;
  }
  // The stroke that follows a move starts where the pen moved to.
  const pnt_2d at = strokes->place(*viewport, world).at;
  if (context->measuring || context->exploding) return;
  strokes->run().moveTo(at.x, at.y);
}

void glyphStroke(scrn_glb* context, GlyphStrokes* strokes, const pnt_3d& from, const pnt_3d& to) {
  if (context->exploding) {
    pnt_3d a = from, b = to;
    kv_StoreExplosion(context, &a, &b, context->color);
    return;
  }
  const vport_tbl* viewport = currentViewport(context);
  if (!viewport) return;
  pnt_3d a, b;
  pnt_2d p, q;
  if (strokes) {
    const GlyphStrokes::Placed& start = strokes->place(*viewport, from);
    a = start.view;
    p = start.at;
    const GlyphStrokes::Placed& end = strokes->place(*viewport, to);
    b = end.view;
    q = end.at;
  } else {
    a = viewPointOf(context, from);
    b = viewPointOf(context, to);
    p = viewportPoint(*viewport, a.x, a.y);
    q = viewportPoint(*viewport, b.x, b.y);
  }
  if (context->measuring) return;
  if (!context->replaying) {
    const pnt_2d line[2] = {{a.x, a.y}, {b.x, b.y}};
    kv_AddDrawList(context, line, KV_DRAW_LINE, context->color, 0);
  }
  if (strokes)
    strokes->run().draw(p.x, p.y, q.x, q.y, context->color, 1);
  else
    kv_draw_line(context, p.x, p.y, q.x, q.y, context->color, 1);
}

void glyphSegment(scrn_glb* context, GlyphStrokes* strokes, pnt_2d from, pnt_2d to) {
  const auto world = [&](pnt_2d pen) {
    return strokes ? strokes->worldPoint(pen) : glyphWorldPoint(context, pen);
  };
  if (context->pen_down == 1) {
    const pnt_3d start = world(from);
    glyphStroke(context, strokes, start, world(to));
  } else if (!context->exploding) {
    glyphMoveTo(context, strokes, world(to));
  }
}

void glyphArc(scrn_glb* context, GlyphStrokes* strokes, pnt_2d centre, double radius, double start,
              double sweep) {
  const auto at = [&](double degrees) {
    return glyphWorldPoint(context,
                           {centre.x + radius * std::cos(degrees * vorn::kRadiansPerDegree),
                            centre.y + radius * std::sin(degrees * vorn::kRadiansPerDegree)});
  };
  if (context->pen_down != 1) {
    if (!context->exploding) glyphMoveTo(context, strokes, at(start + sweep));
    return;
  }
  const int32_t chords = std::max(context->curve_segments, 1);
  pnt_3d previous = at(start);
  if (!context->exploding) glyphMoveTo(context, strokes, previous);
  for (int32_t i = 1; i <= chords; ++i) {
    const pnt_3d next = at(start + sweep * i / chords);
    glyphStroke(context, strokes, previous, next);
    previous = next;
  }
}

}  // namespace kvview
