#pragma once
// Curves cut into straight segments exactly as the raster painter cuts them when it fills
// a path under a transform that neither scales nor turns: each cubic curve is halved
// until it lies within a quarter pixel of its chord, at most nine times, with the same
// arithmetic in the same order, so that the points agree to the bit. Filling the cut path
// through such a transform then sets the same pixels as filling the curves, without
// cutting them again on every fill.

#include <QPainterPath>

#include <optional>

namespace gdi {

// `path` with each curve replaced by its segments; empty where the painter's cut could
// differ from this one: a curve still too far from its chord after nine halvings (where
// the painter stops), or a point that the path would drop as a repeat of the one before.
std::optional<QPainterPath> cutCurves(const QPainterPath& path);

}  // namespace gdi
