#pragma once
// The cubic B-spline that drawing files mean by a spline given only by the
// points it passes through.

#include "database/kventtypes.h"

#include <optional>
#include <vector>

namespace kvview {

struct ClampedCubic {
  std::vector<double> knots;
  std::vector<pnt_3d> points;
};

// The clamped cubic through the fit points, parameterised by chord length,
// leaving the first and the last along the given tangents; a zero tangent is
// not given, and the direction the neighbouring points suggest stands in for
// it. Nothing for fewer than two distinct points.
std::optional<ClampedCubic> fitPointCurve(std::vector<pnt_3d> fit, pnt_3d start_tangent,
                                          pnt_3d end_tangent);

}  // namespace kvview
