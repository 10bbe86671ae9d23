#pragma once
// What the device fill of a polygon reaches, asked before the polygon is cut into the
// triangles the fill takes.

#include "database/kvscreen.h"

#include <span>

namespace kvview {

// True when filling the viewport points in the style sets no pixel of the current
// viewport and marks no pick cell, nor does filling any polygon of those points.
bool fillMissesViewport(const scrn_glb* context, std::span<const pnt_2d> points, int32_t style);

}  // namespace kvview
