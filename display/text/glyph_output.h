#pragma once
// Where the strokes of glyphs and shapes go: pen points are placed by the
// glyph matrix, lifted to text_z, carried from the entity's coordinate system
// to world and through the current viewport to the device; while exploding,
// strokes go to the explode list instead.

#include "database/kvscreen.h"
#include "kernel/kvanalytic.h"
#include "display/driver/chord_run.h"
#include "display/kvrender.h"
#include "display/render/draw_list_reuse.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/view_rules.h"

#include <bit>
#include <cstdint>
#include <optional>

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
// one ended takes that end's view and viewport points again instead of placing it anew:
// placing a point twice books nothing the first placing did not. The owner's view
// rectangle grows by the points placed at once, when the strokes end. What every point of
// the text finds alike (the current viewport and its projection, the owner whose bounds
// grow, the block transform, whether the entity has a coordinate system of its own,
// whether recording, exploding or measuring) is found once: the glyph matrix and whether
// it is on, text_z, the entity's coordinate system, the current viewport, the entity or
// block drawn, the recording, exploding, measuring and replaying stay as they are while
// one lives.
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
  pnt_3d worldPoint(pnt_2d pen) const { return glyphWorldPoint(context_, pen, extruded_); }
  // glyphSegment, glyphStroke and glyphMoveTo through the strokes. Inline, as every pen
  // step of a glyph comes here, nearly every one a stroke from the pen point placed last:
  // of a text drawn and recorded outside a block and a UCS, in its own plane, that and a
  // move take a few operations (plainStroke, plainMove); every other step takes
  // anySegment.
  [[gnu::always_inline]] void segment(pnt_2d from, pnt_2d to) {
    if (plain_) {
      if (context_->pen_down != 1) return plainMove(to);
      if (penKept_ && samePen(from)) return plainStroke(to);
    }
    anySegment(from, to);
  }
  void stroke(const pnt_3d& from, const pnt_3d& to) {
    if (context_->exploding || !viewport_) return strokeAlone(from, to);
    const Placed start = place(from);
    draw(start, place(to));
  }
  void moveTo(const pnt_3d& world);

 private:
  // A point's view point and viewport point.
  struct Placed {
    pnt_2d view, at;
  };
  [[gnu::noinline]] void anySegment(pnt_2d from, pnt_2d to);
  void draw(const Placed& start, const Placed& end) {
    if (context_->measuring) return;
    if (!context_->replaying) record(start, end);
    run_.drawKept(start.at.x, start.at.y, end.at.x, end.at.y, context_->color);
  }
  void record(const Placed& start, const Placed& end) {
    const pnt_2d line[2] = {start.view, end.view};
    recorder_.add(line, KV_DRAW_LINE, context_->color, 0);
  }
  // segment's stroke from the pen point placed last while plain_: what draw does of it,
  // neither measuring nor exploding. A stroke that ends where it starts ends there.
  [[gnu::always_inline]] void plainStroke(pnt_2d to) {
    const Placed start = last_;
    const Placed& end = samePen(to) ? last_ : placePlainPen(to);
    if (records_) record(start, end);
    run_.drawKept(start.at.x, start.at.y, end.at.x, end.at.y, context_->color);
  }
  // segment's move while plain_.
  void plainMove(pnt_2d to) {
    const Placed& placed = penKept_ && samePen(to) ? last_ : placePlainPen(to);
    run_.moveTo(placed.at.x, placed.at.y);
  }
  // placeNewPen while plain_: the world point is the pen point, through the glyph matrix
  // when it is on, at text_z, and the point seen is the world point.
  [[gnu::always_inline]] const Placed& placePlainPen(pnt_2d pen) {
    const pnt_2d at = glyphMatrix_ ? glyphMatrixPoint(glyphMatrix_, pen) : pen;
    const pnt_3d world{at.x, at.y, textZ_};
    lastWorld_ = world;
    const pnt_3d view = (*projection_)(world);
    if (beyondQuiet(world)) book(lastWorld_);
    reach_.add(view);
    last_ = {{view.x, view.y}, viewportPoint(*viewport_, view.x, view.y)};
    lastPen_ = pen;
    placed_ = penKept_ = true;
    return last_;
  }
  // glyphWorldPoint's glyph matrix, to the same bits.
  static pnt_2d glyphMatrixPoint(const double* m, pnt_2d pen) {
    return {pen.x * m[0] + pen.y * m[3] + m[6], pen.x * m[1] + pen.y * m[4] + m[7]};
  }
  void moveTo(const Placed& placed) {
    // The stroke that follows a move starts where the pen moved to.
    if (context_->measuring || context_->exploding) return;
    run_.moveTo(placed.at.x, placed.at.y);
  }
  bool samePen(pnt_2d pen) const {
    return sameBits(pen.x, lastPen_.x) && sameBits(pen.y, lastPen_.y);
  }
  // The pen point placed, the last one's when it is the pen point placed last.
  const Placed& placePen(pnt_2d pen) {
    if (penKept_ && samePen(pen)) return last_;
    return placeNewPen(pen);
  }
  // placePen of another pen point than the last. Another pen point at the last world point
  // places that again, as booking a point again books nothing.
  const Placed& placeNewPen(pnt_2d pen) {
    const Placed& placed = placeNew(worldPoint(pen));
    lastPen_ = pen;
    penKept_ = true;
    return placed;
  }
  // The world point placed, the last one's when it is that point.
  const Placed& place(const pnt_3d& world) {
    if (placed_ && sameBits(world.x, lastWorld_.x) && sameBits(world.y, lastWorld_.y) &&
        sameBits(world.z, lastWorld_.z))
      return last_;
    return placeNew(world);
  }
  static bool sameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  }
  // viewPointBookingWorld's view point and booking; booked only when booking grows
  // something.
  const Placed& placeNew(const pnt_3d& world);
  // glyphStroke without the strokes.
  void strokeAlone(const pnt_3d& from, const pnt_3d& to);

  scrn_glb* context_;
  GlyphStrokes* outer_;
  ChordRun run_;
  // Records each stroke as kv_AddDrawList would: the entity drawn, its viewport and its
  // draw stay as they are while the strokes live.
  DrawListRecorder recorder_;
  vport_tbl* viewport_;
  std::optional<ViewProjection> projection_;
  const double* block_matrix_;
  // Whose bounds and view rectangle the points grow: the block's while one is drawn.
  entity* owner_;
  int32_t slot_;
  bool extruded_;
  // Whether the viewport has a UCS of its own: the same for every point placed.
  bool ucs_ = false;
  bool recording_;
  // Whether a pen point's world point is its glyph matrix point at text_z, seen as it is,
  // drawn, booked and grown into the owner's view rectangle: drawn through a viewport
  // outside a block and a UCS, recording, with an owner, neither exploding nor measuring,
  // of an entity without a coordinate system of its own. Then also the glyph matrix when
  // on, text_z and whether strokes are recorded (not replaying).
  bool plain_ = false;
  bool records_ = false;
  const double* glyphMatrix_ = nullptr;
  double textZ_ = 0.0;
  // While recording, the box within which a point placed books nothing: the owner's
  // bounds and the extents together, its edges found again where a point grows them.
  pnt_3d quietLow_{}, quietHigh_{};
  void findQuiet();
  bool beyondQuiet(const pnt_3d& seen) const {
    return seen.x < quietLow_.x || seen.y < quietLow_.y || seen.z < quietLow_.z ||
           seen.x > quietHigh_.x || seen.y > quietHigh_.y || seen.z > quietHigh_.z;
  }
  // Books the point after the block transform and the UCS, which lies outside the box,
  // and finds the edges of the box it lay beyond again.
  [[gnu::noinline]] void book(const pnt_3d& seen);
  // The point placed last, by its world point and, when placed from one, its pen point.
  bool placed_ = false, penKept_ = false;
  pnt_3d lastWorld_{};
  pnt_2d lastPen_{};
  Placed last_{};
  // The view coordinates placed while recording, for the owner's view rectangle.
  ViewReach reach_{};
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
