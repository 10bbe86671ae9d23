#pragma once
// The dash pattern walked along an arc, circle or ellipse in one viewport.
// Only the repetitions of the pattern that reach the viewport are walked, and
// where a repetition is shorter than a pixel the curve is drawn solid, so a
// dashed curve costs what the viewport shows of it, not its length over the
// pattern's.

#include "display/curves/curve_pattern.h"

#include "database/kvscreen.h"

#include <functional>

namespace kvview {

// A conic in its entity coordinate system, centre + u cos t + v sin t, and
// its copy raised along the extrusion by the thickness.
struct Conic {
  pnt_3d centre;
  pnt_3d u;
  pnt_3d v;
  pnt_3d extrusion;
  double thickness;
};

// Where the pattern starts on the curve and how its degrees convert: the
// curve's own units (degrees of an arc, radians of an ellipse) per degree of
// the pattern, and the conic's t per unit.
struct DashWalk {
  double start;
  double units_per_degree;
  double radians_per_unit;
};

// Draws the dashes of each repetition that may reach the viewport, from and
// to in the curve's units, each where its entry of the context's dash pens is
// 1; a run of repetitions shorter than a pixel is drawn whole as solid. In a
// perspective view every repetition is walked.
void walkVisibleDashes(scrn_glb* context, vport_tbl& viewport, const Conic& conic,
                       const CurvePattern& pattern, const DashWalk& walk,
                       const std::function<void(double from, double to)>& dash,
                       const std::function<void(double from, double to)>& solid);

}  // namespace kvview
