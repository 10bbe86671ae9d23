#pragma once
// The shapes of the UCS icon: one outline of two arrows drawn in the plane of
// each view, and the strokes of each view's axis letters, in block units.

#include "kernel/kvrecord.h"

#include <span>

namespace kv {

struct IconStroke {
  pnt_3d start;
  pnt_3d end;
};

struct IconShape {
  const char* name;
  // Carries a point (u, v) of the plan view's outline into the view's plane.
  pnt_3d (*place)(double u, double v);
  std::span<const IconStroke> strokes;
  double scale;
};

// The plan view's outline, closed from its last point back to its first.
std::span<const pnt_2d> iconOutline();

// The six views in the order they are built, the plan view first.
std::span<const IconShape> iconShapes();

}  // namespace kv
