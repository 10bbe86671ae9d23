#pragma once
// Where the strokes of glyphs and shapes go: pen points are placed by the
// glyph matrix, lifted to text_z, carried from the entity's coordinate system
// to world and through the current viewport to the device; while exploding,
// strokes go to the explode list instead.

#include "database/kvscreen.h"
#include "display/driver/chord_run.h"

namespace kvview {

// While one lives, the strokes of the glyphs drawn in the current viewport go to the
// device together, as the chords of a curve do, and a stroke that starts where the last
// one ended takes that end's view point again instead of transforming it anew: placing a
// point twice books nothing the first placing did not. Moves of the pen send what is held
// first, so the device sees every line and move in the order drawn.
class GlyphStrokes {
 public:
  explicit GlyphStrokes(scrn_glb* context);
  ~GlyphStrokes();
  GlyphStrokes(const GlyphStrokes&) = delete;
  GlyphStrokes& operator=(const GlyphStrokes&) = delete;

  // The run of the strokes drawn in the context now, or null.
  static GlyphStrokes* of(const scrn_glb* context);
  ChordRun& run() { return run_; }
  // The view point of a world point, the last end's when it is that point.
  pnt_3d viewPoint(const pnt_3d& world);

 private:
  scrn_glb* context_;
  GlyphStrokes* outer_;
  ChordRun run_;
  bool placed_ = false;
  pnt_3d lastWorld_{};
  pnt_3d lastView_{};
  const void* lastViewport_ = nullptr;
};

// The world point of a pen point.
pnt_3d glyphWorldPoint(const scrn_glb* context, pnt_2d pen);
// The view point of a world point through the current viewport.
pnt_3d viewPointOf(scrn_glb* context, const pnt_3d& world);
// The viewport point of a world point through the current viewport (the
// block transform inside a block); it grows the bounds while recording.
pnt_2d viewportPointOf(scrn_glb* context, const pnt_3d& world);
// Moves the device pen there, unless measuring or exploding.
void glyphMoveTo(scrn_glb* context, const pnt_3d& world);
// A stroke between two world points: drawn and recorded, or stored while
// exploding. Nothing reaches the device while measuring.
void glyphStroke(scrn_glb* context, const pnt_3d& from, const pnt_3d& to);

// A pen segment: with the pen down a stroke, otherwise a move to its end.
void glyphSegment(scrn_glb* context, pnt_2d from, pnt_2d to);
// A counterclockwise arc of the pen about the centre, sweep degrees from the
// start angle (degrees) in conic_chords pieces.
void glyphArc(scrn_glb* context, pnt_2d centre, double radius, double start, double sweep);

}  // namespace kvview
