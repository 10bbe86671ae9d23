#pragma once
// The arcs of the arc tools as their builders compute them, the common arc
// builder, and the inverted GDI arc that shows one.

#include "display/kvconstruct.h"

#include <optional>

namespace kvview::construct {

// The arc of tool 2 to 6 from P0, P1 and P2; none when the points give none.
std::optional<arc_2d> arcOfTool(scrn_glb* context, int32_t tool, const pnt_2d points[3]);
// The arc from the start about the centre with the act length as chord, on the
// side of the chord where the third point lies.
std::optional<arc_2d> chordLengthArc(scrn_glb* context, const pnt_2d& start, const pnt_2d& centre,
                                     const pnt_2d& third);
// An arc entity at the drawing's elevation with the pending properties.
entity* buildArc(scrn_glb* context, const std::optional<arc_2d>& arc);

// Erases the arc the state shows and shows `arc` (nothing for none).
void showArc(scrn_glb* context, device_arc_state& state, const std::optional<arc_2d>& arc);
void eraseArc(scrn_glb* context, device_arc_state& state);

}  // namespace kvview::construct
