#pragma once
// The world-to-view matrix of a viewing direction.

#include "database/kvtable.h"

namespace kvview {

// Row vectors, translation in the last row: a point p maps to
// [p - eye, 1] x matrix, its third coordinate the view distance less the
// distance along the viewing direction, so the last row's depth term is the
// distance. The twist (degrees) turns the view about the direction.
void viewMatrix(const pnt_3d& direction, double distance, double twist_degrees, double matrix[16]);

}  // namespace kvview
