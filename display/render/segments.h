#pragma once
// Segments of the current entity: extruded by its thickness and drawn into
// the current viewport.

#include "database/kvscreen.h"
#include "display/driver/chord_run.h"

#include <array>
#include <span>

namespace kvview {

struct Segment {
  pnt_3d from;
  pnt_3d to;
};

// The segments a line of the current entity is drawn as: the line itself;
// with a thickness the vertical of equal ends, or the line, the verticals at
// both ends and the raised line, in that order.
std::span<const Segment> extruded(const scrn_glb* context, const pnt_3d& p1, const pnt_3d& p2,
                                  std::array<Segment, 4>& buffer);

// Transforms the segment into the viewport and, unless extents are measured,
// draws it with the mode (1 draws, 0 only moves the pen) in the current
// colour. A pick hit keeps the segment's points; a drawn segment is recorded
// unless replaying.
void drawSegment(scrn_glb* context, vport_tbl& viewport, const Segment& segment, int32_t mode);
// The same for a segment whose ends are already in view coordinates, for
// chains that transform each shared end once; a chain's chords are drawn as
// one run, a lone segment's run is none.
void drawViewSegment(scrn_glb* context, vport_tbl& viewport, const Segment& segment,
                     const pnt_2d& view1, const pnt_2d& view2, int32_t mode, ChordRun* run);

}  // namespace kvview
