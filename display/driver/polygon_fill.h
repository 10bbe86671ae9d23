#pragma once
// What the device fill of a polygon reaches, asked before the polygon is cut into the
// triangles the fill takes, and whether the polygon may be filled whole.

#include "database/kvscreen.h"

#include <span>

namespace kvview {

// True when filling the viewport points in the style sets no pixel of the current
// viewport and marks no pick cell, nor does filling any polygon of those points.
bool fillMissesViewport(const scrn_glb* context, std::span<const pnt_2d> points, int32_t style);

// True when filling the four viewport points in the style as one figure, on the current
// viewport of a display's device context, sets the pixels and marks the pick cells that
// filling the triangles cut from them does. So it is for a solid fill, copied onto the
// pixels, of points that round to two whole pixels inside the viewport, as the corners
// of a band thinner than a pixel do: every figure through them has no inside, and its
// outline runs between the two pixels both ways, which the figures' outlines together do.
bool fillsAsOneFigure(const scrn_glb* context, std::span<const pnt_2d> points, int32_t style);

}  // namespace kvview
