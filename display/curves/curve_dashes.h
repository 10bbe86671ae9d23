#pragma once
// The dashes of a pattern walked along a curve, each handed over as the
// angles it runs between; gaps are only stepped over.

#include "display/curves/curve_pattern.h"

namespace kvview {

// Each dash is drawn at 4 chords per whole circle, so a short dash becomes a
// single chord; the context's chord count is put back afterwards. Angles
// grow from start by the pattern's degrees times units_per_degree.
template <typename DrawDash>
void walkCurveDashes(scrn_glb* context, const CurvePattern& pattern, double start,
                     double units_per_degree, DrawDash&& draw_dash) {
  struct ChordCount {
    scrn_glb* context;
    int32_t saved;
    ~ChordCount() { context->curve_segments = saved; }
  } const restore{context, context->curve_segments};
  context->curve_segments = 4;
  double at = start;
  for (int32_t repeat = 0; repeat < pattern.repeats; ++repeat)
    for (std::size_t j = 0; j < pattern.angles.size(); ++j) {
      const double next = at + pattern.angles[j] * units_per_degree;
      if (context->dash_pen[j] == 1) draw_dash(at, next);
      at = next;
    }
}

}  // namespace kvview
