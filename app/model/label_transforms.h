#pragma once
// The side labels carried by a polyline's vertices, moved and turned along with it.

#include "database/kventity.h"

namespace vorn {

void OffsetPolylineLabels(const entity* polyline, const pnt_2d& offset);
void RotatePolylineLabels(const entity* polyline, const pnt_2d& centre, double angle);

}  // namespace vorn
