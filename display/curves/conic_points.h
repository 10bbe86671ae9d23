#pragma once
// The chords of arcs, circles and ellipses, computed in the entity's own
// coordinate system.

#include "database/kventtypes.h"
#include "database/kvtable.h"
#include "kernel/support/angles.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kvview {

// The display's constants, used as written.

// The chords of the counter-clockwise sweep from start to end (radians) at
// the given chords per whole circle: at least 1.
int32_t arcChordCount(double start, double end, int32_t conic_chords);
// The arc's chord count + 1 points from its start to its end angle.
std::vector<pnt_3d> arcPoints(const arc_ent& arc, int32_t conic_chords);
// arcPoints, its points' offsets from the centre kept for the radius, angles and chords
// of the last arcs drawn: the door swings of a plan share them, only their centres
// differ. The points replace those held, in their storage.
void keptArcPoints(const arc_ent& arc, int32_t conic_chords, std::vector<pnt_3d>& points);

// At this many chords a circle strays from its true outline by less than a pixel
// until its radius passes 800 million pixels: more would draw nothing finer.
inline constexpr int32_t kMostCircleChords = 1 << 16;

// The chords of a whole circle in the viewport: scaled by its circle zoom
// percentage, at least 8 and at most kMostCircleChords, when that is set.
int32_t circleChordCount(const vport_tbl& viewport, int32_t conic_chords);
// Counter-clockwise around the circle, without the closing point; they replace the
// points held, in their storage.
void circlePoints(const circle_ent& circle, int32_t chords, std::vector<pnt_3d>& points);

// An ellipse's centre and major axis are world coordinates, as a file gives
// them; its points are computed in the plane of its extrusion: the same
// ellipse with both in the entity coordinate system of the extrusion.
ellipse_ent ellipseInPlane(const ellipse_ent& ellipse, const pnt_3d& extrusion);
// An ellipse with a semi-axis of at most 1e-7 has no points.
bool degenerateEllipse(const ellipse_ent& ellipse);
// The ellipse runs whole from parameter 0 to 2 pi; anything else is an arc.
bool wholeEllipse(const ellipse_ent& ellipse);
// The ellipse's points at conic_chords chords: around the whole ellipse
// (without the closing point) or over the arc's sweep; none when degenerate.
std::vector<pnt_3d> ellipsePoints(const ellipse_ent& ellipse, int32_t conic_chords);
// The corners of the bounding rectangle, counter-clockwise from the one
// before the start of the major axis.
std::array<pnt_3d, 4> ellipseCorners(const ellipse_ent& ellipse);

}  // namespace kvview
