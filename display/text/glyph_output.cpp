#include "display/text/glyph_output.h"

#include "display/kvdriver.h"
#include "display/kvtext.h"
#include "display/kvrender.h"
#include "display/kvtransform.h"
#include "display/curves/extrusion_frame.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/boundary_booking.h"
#include "display/transforms/device_rules.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"
#include "kernel/support/point_transforms.h"

#include <algorithm>
#include <cmath>

namespace kvview {
namespace {

// A text or shape under any extrusion but +Z, (0, 0, -1) included, is written in its own
// coordinate system, as every other entity is drawn.
bool extruded(const entity* record) { return record && !vorn::alongWorldZ(record->coordsys); }

// Of two lower edges the one a coordinate falls below when it falls below either: the
// greater, an edge that is no number being below nothing. An upper edge alike, with
// `upper` so.
double within(double a, double b, bool upper) {
  return (upper ? a <= b : a >= b) || std::isnan(b) ? a : b;
}

thread_local GlyphStrokes* current_strokes = nullptr;

}  // namespace

GlyphStrokes::GlyphStrokes(scrn_glb* context)
    : context_(context),
      outer_(current_strokes),
      run_(context),
      recorder_(context),
      viewport_(currentViewport(context)),
      block_matrix_(context->blk_active == 1 ? context->blk_matrix : nullptr),
      owner_(context->blk_active == 1 ? context->block_owner : context->cur_entity),
      slot_(context->current_viewport),
      extruded_(extruded(context->cur_entity)),
      recording_(context->recording == 1) {
  if (viewport_) {
    projection_.emplace(*viewport_);
    ucs_ = viewport_->ucs_on == 1;
  }
  if (recording_) findQuiet();
  plain_ = viewport_ && !block_matrix_ && !ucs_ && !extruded_ && recording_ && owner_ &&
           !context->exploding && !context->measuring;
  records_ = !context->replaying;
  if (context->glyph_matrix_on == 1) glyphMatrix_ = context->glyph_matrix;
  textZ_ = context->text_z;
  current_strokes = this;
}

// The bounds and the extents take a point only beyond them, so a point within both,
// edges included, or that is no number books nothing.
void GlyphStrokes::findQuiet() {
  pnt_3d low = context_->extents_min, high = context_->extents_max;
  if (owner_) {
    const double* box = owner_->bdry;
    low = {within(low.x, box[0], false), within(low.y, box[1], false),
           within(low.z, box[2], false)};
    high = {within(high.x, box[3], true), within(high.y, box[4], true),
            within(high.z, box[5], true)};
  }
  quietLow_ = low;
  quietHigh_ = high;
}

GlyphStrokes::~GlyphStrokes() {
  if (recording_ && owner_ && placed_) reach_.bookInto(context_, owner_, slot_);
  current_strokes = outer_;
}

GlyphStrokes* GlyphStrokes::of(const scrn_glb* context) {
  return current_strokes && current_strokes->context_ == context ? current_strokes : nullptr;
}

// Only a side where the point lies beyond the box's edge can grow: a coordinate within
// the edge is within both the bound and the extent on its side, and each bound and extent
// moves on its own, so each side is settled alone, its edge found again from what it grew.
// A text's points mostly pass one edge, the one on its right. A point nearer beyond a bound
// than clearly goes whole to the database's rule after; an edge found before the rule moved
// its bound lies within the bound, where it only sends the points between to be booked.
void GlyphStrokes::book(const pnt_3d& seen) {
  double* bounds = owner_ ? owner_->bdry : nullptr;
  bool near = false;
  const auto grow = [&](double coordinate, double& edge, int bound, double& extent, bool upper) {
    if (!(upper ? coordinate > edge : coordinate < edge)) return;
    growExtentSide(coordinate, extent, upper);
    if (!bounds) {
      edge = extent;
      return;
    }
    growBound(coordinate, bounds[bound], upper, near);
    edge = within(extent, bounds[bound], upper);
  };
  pnt_3d& low = context_->extents_min;
  pnt_3d& high = context_->extents_max;
  grow(seen.x, quietLow_.x, 0, low.x, false);
  grow(seen.y, quietLow_.y, 1, low.y, false);
  grow(seen.z, quietLow_.z, 2, low.z, false);
  grow(seen.x, quietHigh_.x, 3, high.x, true);
  grow(seen.y, quietHigh_.y, 4, high.y, true);
  grow(seen.z, quietHigh_.z, 5, high.z, true);
  if (near) kv_set_entity_boundary(owner_, &seen);
}

void GlyphStrokes::anySegment(pnt_2d from, pnt_2d to) {
  if (context_->pen_down == 1) {
    if (context_->exploding || !viewport_) return strokeAlone(worldPoint(from), worldPoint(to));
    const Placed start = placePen(from);
    draw(start, placePen(to));
  } else if (!context_->exploding) {
    if (!viewport_) return moveTo(worldPoint(to));
    moveTo(placePen(to));
  }
}

const GlyphStrokes::Placed& GlyphStrokes::placeNew(const pnt_3d& world) {
  const pnt_3d placed = block_matrix_ ? vorn::transformedPoint(block_matrix_, world) : world;
  const pnt_3d seen = ucs_ ? vorn::transformedPoint(viewport_->ucs_matrix, placed) : placed;
  const pnt_3d view = (*projection_)(seen);
  if (recording_) {
    if (beyondQuiet(seen)) book(seen);
    if (owner_) reach_.add(view);
  }
  last_ = {{view.x, view.y}, viewportPoint(*viewport_, view.x, view.y)};
  lastWorld_ = world;
  placed_ = true;
  penKept_ = false;
  return last_;
}

void GlyphStrokes::strokeAlone(const pnt_3d& from, const pnt_3d& to) {
  glyphStroke(context_, nullptr, from, to);
}

void GlyphStrokes::moveTo(const pnt_3d& world) {
  if (!viewport_) return glyphMoveTo(context_, nullptr, world);
  moveTo(place(world));
}

pnt_3d glyphWorldPoint(const scrn_glb* context, pnt_2d pen) {
  return glyphWorldPoint(context, pen, extruded(context->cur_entity));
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
  if (strokes) return strokes->moveTo(world);
  const pnt_2d at = viewportPointOf(context, world);
  if (context->measuring || context->exploding) return;
  kv_move_to(context, at.x, at.y);
}

void glyphStroke(scrn_glb* context, GlyphStrokes* strokes, const pnt_3d& from, const pnt_3d& to) {
  if (strokes) return strokes->stroke(from, to);
  if (context->exploding) {
    pnt_3d a = from, b = to;
    kv_StoreExplosion(context, &a, &b, context->color);
    return;
  }
  const vport_tbl* viewport = currentViewport(context);
  if (!viewport) return;
  const pnt_3d a = viewPointOf(context, from);
  const pnt_3d b = viewPointOf(context, to);
  const pnt_2d p = viewportPoint(*viewport, a.x, a.y);
  const pnt_2d q = viewportPoint(*viewport, b.x, b.y);
  if (context->measuring) return;
  if (!context->replaying) {
    const pnt_2d line[2] = {{a.x, a.y}, {b.x, b.y}};
    kv_AddDrawList(context, line, KV_DRAW_LINE, context->color, 0);
  }
  kv_draw_line(context, p.x, p.y, q.x, q.y, context->color, 1);
}

void glyphSegment(scrn_glb* context, GlyphStrokes* strokes, pnt_2d from, pnt_2d to) {
  if (strokes) return strokes->segment(from, to);
  if (context->pen_down == 1)
    glyphStroke(context, nullptr, glyphWorldPoint(context, from), glyphWorldPoint(context, to));
  else if (!context->exploding)
    glyphMoveTo(context, nullptr, glyphWorldPoint(context, to));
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
