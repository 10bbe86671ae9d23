#pragma once
// Where the strokes of glyphs and shapes go: pen points are placed by the
// glyph matrix, lifted to text_z, carried from the entity's coordinate system
// to world and through the current viewport to the device; while exploding,
// strokes go to the explode list instead.

#include "database/kvscreen.h"
#include "kernel/kvanalytic.h"
#include "display/driver/chord_run.h"
#include "display/kvrender.h"
#include "display/transforms/view_rules.h"

#include <bit>
#include <cstdint>

namespace kvview {

// The world point of a pen point.
pnt_3d glyphWorldPoint(const scrn_glb* context, pnt_2d pen);
// glyphWorldPoint, whether the entity is written in a coordinate system of its own found
// before. Inline, as every pen point of a text comes here. The glyph matrix applies as
// kv_transformpnt2d applies it, to the same bits.
inline pnt_3d glyphWorldPoint(const scrn_glb* context, pnt_2d pen, bool inEntitySystem) {
  if (context->glyph_matrix_on == 1) {
    const double* m = context->glyph_matrix;
    pen = {pen.x * m[0] + pen.y * m[3] + m[6], pen.x * m[1] + pen.y * m[4] + m[7]};
  }
  pnt_3d point{pen.x, pen.y, context->text_z};
  if (inEntitySystem) kv_ecs_to_wcs(&context->entity_cs, &point, &point);
  return point;
}

// While one lives, the strokes of the glyphs drawn in the current viewport go to the
// device together, as the chords of a curve do, and a stroke that starts where the last
// one ended takes that end's world, view and viewport points again instead of placing
// it anew: placing a point twice books nothing the first placing did not. The owner's
// view rectangle grows by the points placed at once, when the strokes end. What every
// point of the text finds alike (the current viewport, the owner whose bounds grow, the
// block transform, whether the entity has a coordinate system of its own, whether the
// view looks straight down, whether recording) is found once: the glyph matrix, text_z,
// the entity's coordinate system, the current viewport, the entity or block drawn and
// the recording stay as they are while one lives.
// Moves of the pen are held with the strokes, so the device sees every line and move in
// the order drawn.
class GlyphStrokes {
 public:
  explicit GlyphStrokes(scrn_glb* context);
  ~GlyphStrokes();
  GlyphStrokes(const GlyphStrokes&) = delete;
  GlyphStrokes& operator=(const GlyphStrokes&) = delete;

  // The run of the strokes drawn in the context now, or null.
  static GlyphStrokes* of(const scrn_glb* context);
  // glyphWorldPoint of the pen point, the last one's when it is that pen point.
  pnt_3d worldPoint(pnt_2d pen) {
    if (penKept_ && sameBits(pen.x, lastPen_.x) && sameBits(pen.y, lastPen_.y))
      return lastPenWorld_;
    lastPenWorld_ = glyphWorldPoint(context_, pen, extruded_);
    lastPen_ = pen;
    penKept_ = true;
    return lastPenWorld_;
  }
  // glyphSegment, glyphStroke and glyphMoveTo through the strokes. Inline, as every pen
  // step of a glyph comes here, nearly every other one a stroke's start.
  void segment(pnt_2d from, pnt_2d to) {
    if (context_->pen_down == 1) {
      const pnt_3d start = worldPoint(from);
      stroke(start, worldPoint(to));
    } else if (!context_->exploding) {
      moveTo(worldPoint(to));
    }
  }
  void stroke(const pnt_3d& from, const pnt_3d& to) {
    if (context_->exploding || !viewport_) return strokeAlone(from, to);
    const Placed start = place(from);
    const Placed& end = place(to);
    if (context_->measuring) return;
    if (!context_->replaying) {
      const pnt_2d line[2] = {{start.view.x, start.view.y}, {end.view.x, end.view.y}};
      kv_AddDrawList(context_, line, KV_DRAW_LINE, context_->color, 0);
    }
    run_.drawKept(start.at.x, start.at.y, end.at.x, end.at.y, context_->color);
  }
  void moveTo(const pnt_3d& world);

 private:
  // A world point's view point and viewport point, the last one's when it is that point.
  struct Placed {
    pnt_3d view;
    pnt_2d at;
  };
  // Inline as segment.
  const Placed& place(const pnt_3d& world) {
    if (placed_ && sameBits(world.x, lastWorld_.x) && sameBits(world.y, lastWorld_.y) &&
        sameBits(world.z, lastWorld_.z))
      return last_;
    return placeNew(world);
  }
  static bool sameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  }
  const Placed& placeNew(const pnt_3d& world);
  // glyphStroke without the strokes.
  void strokeAlone(const pnt_3d& from, const pnt_3d& to);

  scrn_glb* context_;
  GlyphStrokes* outer_;
  ChordRun run_;
  vport_tbl* viewport_;
  const double* block_matrix_;
  // Whose bounds and view rectangle the points grow: the block's while one is drawn.
  entity* owner_;
  int32_t slot_;
  bool extruded_;
  // Whether the viewport looks straight down and has a UCS of its own: the same for
  // every point placed.
  bool down_ = false;
  bool ucs_ = false;
  bool recording_;
  // While recording, the box within which a point placed books nothing: the owner's
  // bounds and the extents together, found again when a point grows them.
  pnt_3d quietLow_{}, quietHigh_{};
  void findQuiet();
  bool penKept_ = false;
  pnt_2d lastPen_{};
  pnt_3d lastPenWorld_{};
  bool placed_ = false;
  pnt_3d lastWorld_{};
  Placed last_{};
  // The view coordinates placed while recording, for the owner's view rectangle.
  ViewReach reach_{};
  bool reaching_ = false;
};

// The view point of a world point through the current viewport.
pnt_3d viewPointOf(scrn_glb* context, const pnt_3d& world);
// The viewport point of a world point through the current viewport (the
// block transform inside a block); it grows the bounds while recording.
pnt_2d viewportPointOf(scrn_glb* context, const pnt_3d& world);
// Moves the device pen there, unless measuring or exploding; through the strokes of the
// context when there are some.
void glyphMoveTo(scrn_glb* context, const pnt_3d& world);
void glyphMoveTo(scrn_glb* context, GlyphStrokes* strokes, const pnt_3d& world);
// A stroke between two world points: drawn and recorded, or stored while
// exploding. Nothing reaches the device while measuring.
void glyphStroke(scrn_glb* context, GlyphStrokes* strokes, const pnt_3d& from, const pnt_3d& to);

// A pen segment: with the pen down a stroke, otherwise a move to its end; through the
// strokes when not null.
void glyphSegment(scrn_glb* context, GlyphStrokes* strokes, pnt_2d from, pnt_2d to);
// A counterclockwise arc of the pen about the centre, sweep degrees from the
// start angle (degrees) in conic_chords pieces.
void glyphArc(scrn_glb* context, GlyphStrokes* strokes, pnt_2d centre, double radius, double start,
              double sweep);

}  // namespace kvview
