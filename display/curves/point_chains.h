#pragma once
// Chains of world points (inside a block, the block's own points) drawn into
// one viewport: as one polyline, as separate chords, and the risers that join
// an outline to its raised copy; or only booked.

#include "display/curves/extrusion_frame.h"

#include <span>

namespace kvview {

// One polyline in the current colour, closed back to its first point when
// asked and filled in the fill style unless that is 0; recorded as one
// polyline item. A pick hit keeps the world points of the hit segment.
void drawChain(scrn_glb* context, vport_tbl& viewport, std::span<const pnt_3d> points, bool closed,
               int32_t fill_style);
// Each chord from one point to the next drawn and recorded as a line.
void drawChords(scrn_glb* context, vport_tbl& viewport, std::span<const pnt_3d> points);
// A line from each point of the base to its raised twin.
void drawRisers(scrn_glb* context, vport_tbl& viewport, const ExtrudedOutline& outline);
// The points of both copies booked into the extents and bounds while the
// context records, as drawing them would book them; nothing is drawn.
void bookOutline(scrn_glb* context, vport_tbl& viewport, const ExtrudedOutline& outline);

}  // namespace kvview
