#ifndef DISPLAY_TRANSFORMS_VIEWPORT_LINE_H
#define DISPLAY_TRANSFORMS_VIEWPORT_LINE_H
// kv_get_vport_line for a viewport already in hand, as a polyline's run of
// segments in one viewport has it.

#include "database/kvscreen.h"

#include <cstdint>

namespace kvview {

// The segment of viewport points clipped to the viewport (not null), in device
// pixels; 0 when nothing of it shows.
int32_t viewportLine(const vport_tbl* viewport, double x1, double y1, double x2, double y2,
                     int32_t* device_x1, int32_t* device_y1, int32_t* device_x2,
                     int32_t* device_y2);

}  // namespace kvview

#endif
