#ifndef DISPLAY_PICK_CELLS_PICK_MARKS_H
#define DISPLAY_PICK_CELLS_PICK_MARKS_H
// kv_update_pblk_line in two steps, for a run of segments of one entity in one
// viewport: the mask is found once, and each segment only marks its cells.

#include "database/kvscreen.h"

#include <cstdint>

namespace kvview {

// The mask kv_update_pblk_line marks for the entity being drawn in the current
// viewport, made when missing; null when it marks none.
uint16_t* pickMask(scrn_glb* context);
// Marks the cells of the segment of device points as kv_update_pblk_line does.
void markLine(uint16_t& mask, const vport_tbl* viewport, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2);

}  // namespace kvview

#endif
