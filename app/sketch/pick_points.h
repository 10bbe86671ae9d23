#pragma once
// The points the selection and the selector share: world points of engine records, a
// segment's middle, and the hatch inserts of area fills, which are never picked.

#include <cstring>

#include "app/model/list_walk.h"
#include "kernel/kvanalytic.h"

namespace vorn {

inline pnt_2d Flat(const pnt_3d& point) { return {point.x, point.y}; }

inline pnt_2d Midpoint(const pnt_2d& a, const pnt_2d& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

inline bool IsFillInsert(const entity* insert) {
  return std::strncmp(GeometryOf<insert_ent>(insert)->name, "kvFILL", 6) == 0;
}

}  // namespace vorn
