#pragma once
// The de Casteljau scheme that the Bezier evaluations and splittings share.

#include "kernel/kvrecord.h"

#include <span>

namespace kv {

// For r = 1..n and j = 0..n - r: P_j = a P_j + b P_{j+1}, n + 1 being the
// number of points. With (a, b) = (1 - t, t) the points then hold the control
// polygon of the piece from t to 1, P_0 being the curve point at t. With one
// weight per point the points are blended rationally and the weights with
// them (w_j = a w_j + b w_{j+1}); without weights the blend is plain.
void deCasteljau(std::span<pnt_3d> points, std::span<double> weights, double a, double b);

}  // namespace kv
