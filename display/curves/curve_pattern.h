#pragma once
// How the current dash pattern is walked along a curve: the number of whole
// patterns and the angle each pattern entry covers.

#include "database/kvscreen.h"

#include <optional>
#include <vector>

namespace kvview {

struct CurvePattern {
  int64_t repeats;
  // Degrees at the curve's radius, one per entry of the pattern.
  std::vector<double> angles;
};

// The pattern stretched or squeezed so that whole patterns cover the curve's
// length; none when the curve is drawn solid (no pattern, a curve shorter
// than one pattern, or one of more patterns than a double counts exactly).
std::optional<CurvePattern> curvePattern(const scrn_glb& context, double length, double radius,
                                         double line_scale);

}  // namespace kvview
