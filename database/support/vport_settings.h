#pragma once
// One viewport record's settings handed to another through the setter that takes them
// all, which sets the rest of what it sets as for a new record. Uses kvbase: for kvbase
// and the libraries above it.

#include "database/kvdata.h"

namespace vorn {

inline void setVportSettings(const vport_tbl& from, vport_tbl& to) {
  kv_set_vport_tbl(from.name, from.lower_left.x, from.lower_left.y, from.upper_right.x,
                   from.upper_right.y, &from.snap_base, &from.snap_spacing, &from.grid_spacing,
                   &from.view_direction, &from.target, from.view_height, from.aspect_ratio,
                   from.view_distance, from.front_clip, from.back_clip, from.snap_angle,
                   from.twist_angle, from.status, from.id, from.view_mode, from.circle_zoom,
                   from.fast_zoom, from.ucsicon, from.snap_on, from.grid_on, from.snap_style,
                   from.snap_isopair, &to);
}

}  // namespace vorn
