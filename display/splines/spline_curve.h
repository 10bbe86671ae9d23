#pragma once
// The curve a spline's degree, knots, control points and weights define, or
// else the cubic through its fit points, as a chain of points.

#include "database/kventtypes.h"

#include <optional>
#include <vector>

namespace kvview {

// The curve over its knot domain, each knot span in the given number of
// chords; nothing when the record holds no curve: a degree outside 1..15,
// knots that are not the control points' count + degree + 1 in
// non-decreasing order over a domain of some length, or weights that are not
// one positive weight a control point, and no two distinct fit points.
std::optional<std::vector<pnt_3d>> splineCurve(const spline_ent& spline, int32_t chords_per_span);

}  // namespace kvview
