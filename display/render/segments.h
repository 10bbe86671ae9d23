#pragma once
// Segments of the current entity: extruded by its thickness and drawn into
// the current viewport.

#include "database/kvscreen.h"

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
// drawSegment with mode 1 for each chord from one point of a chain to the next,
// the points' view coordinates found before, each shared end once: the chords go to the
// device as one run, and what every chord finds alike (its owner's lists, the colour,
// whether recording) is found once.
void drawViewChords(scrn_glb* context, vport_tbl& viewport, std::span<const pnt_3d> points,
                    std::span<const pnt_2d> views);

}  // namespace kvview
