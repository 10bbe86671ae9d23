#ifndef DISPLAY_KVPICK_H
#define DISPLAY_KVPICK_H
/* kvview: pick cells. Each on-screen viewport is cut into a 4 x 4 grid; cell
   column + 4 x row. While an entity is drawn, the cells it touches are set in
   its mask for that on-screen place. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The band 0 to 3 of a coordinate measured from the rectangle's edge. */
int32_t kv_get_pick_rowcol(int32_t coordinate, int32_t cell, int32_t full);
/* Sets the cell's bit; the bit, 0 for a cell outside 0 to 15. */
int32_t kv_set_pblk_bit(int32_t cell, uint16_t* mask);
int32_t kv_cell_active(int32_t cell, const uint16_t* mask);
/* Mark the cells of the entity being drawn; the on-screen place, or -1. */
int32_t kv_update_pblk_pnt(scrn_glb* context, int32_t x, int32_t y);
int32_t kv_update_pblk_line(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* Clears the masks of the viewport (9000: every place) of the entity, or of
   every entity of the drawing for null; the number of entities cleared. */
int32_t kv_clear_pick_blk(scrn_glb* context, int32_t viewport, entity* record);
/* Fills each row of the mask between its outermost set cells. */
void kv_bit_fill(uint16_t* mask);

#ifdef __cplusplus
}
#endif

#endif
