#pragma once
// The two angular figures, built in a plane: the world's XY plane for the
// world forms, the dimension's own plane for the entity forms.

#include "display/dimensions/dimension_figure.h"

namespace kvview {

// Definition points 10 and 13 to 16 in the figure's plane.
struct AngularPoints {
  pnt_3d p10, p13, p14, p15, p16;
};

// Angle between the line 14-13 and the line 15-10, its arc through point 16.
// Parallel lines have no vertex and get no arc.
void twoLineAngle(const FigureOut& out, const AngularPoints& p, const DimSettings& s,
                  const TextBox& box);
// Angle at point 15 from point 13 to point 14, its arc through point 10; the
// extension lines leave their points by the offset away from the vertex.
void threePointAngle(const FigureOut& out, const AngularPoints& p, const DimSettings& s,
                     const TextBox& box, double offset);

}  // namespace kvview
