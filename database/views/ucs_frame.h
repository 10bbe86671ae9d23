#pragma once
// The frame a UCS builder computes and its storing into a UCS record.

#include "database/kvconvert.h"
#include "database/kvtable.h"
#include "kernel/kvanalytic.h"

namespace kv {

struct UcsFrame {
  pnt_3d origin;
  pnt_3d x_axis;
  pnt_3d y_axis;
};

inline const UcsFrame kWorldAxes{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

inline void storeUcs(ucs_tbl& record, const char* name, const char* default_name, int32_t flags,
                     const UcsFrame& frame) {
  kv_strcpy(record.name, sizeof record.name, name ? name : default_name);
  record.flags = flags;
  record.origin = frame.origin;
  record.x_axis = frame.x_axis;
  record.y_axis = frame.y_axis;
}

// The axes of the arbitrary-axis rule for a z direction.
inline UcsFrame arbitraryAxes(const pnt_3d& origin, const pnt_3d& z) {
  ecs_def system;
  kv_def_entity_coordsys(&origin, &z, &system);
  return {origin, system.x_axis, system.y_axis};
}

inline pnt_3d unitVector(const pnt_3d& from, const pnt_3d& to) {
  pnt_3d difference, unit;
  kv_vector_sub(&to, &from, &difference);
  kv_unitvector_3d(&difference, &unit);
  return unit;
}

inline pnt_3d cross(const pnt_3d& a, const pnt_3d& b) {
  pnt_3d product;
  kv_crossproduct_3d(&a, &b, &product);
  return product;
}

}  // namespace kv
