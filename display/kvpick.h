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

/* Picking. Styles: 2 and 3 window, 4 (and 11 or more) nearest, 5 last, 6
   fence, 7 polygon, 9 first. Definition points and the pick point are device
   points. */
/* The test a primitive runs in pick mode on a point (kind 0) or segment (1)
   of device points: 1 when it became the nearest hit, else 0. Window, fence
   and polygon hits append their entity to pick_list. */
int32_t kv_set_pick_entity(scrn_glb* context, int32_t kind, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2);
/* The on-screen viewport whose rectangle holds the device point, or -1. */
int32_t kv_which_vport(const scrn_glb* context, int32_t x, int32_t y);
/* The nearest entity within the pick box of the device point, or null; an
   entity hit inside an insert is left in pick_blkentity. */
entity* kv_find_pick_entity(scrn_glb* context, int32_t x, int32_t y);
/* pick_list filled with the entities the window, fence or polygon meets;
   null without definition points. */
list_hdr* kv_find_pick_entities(scrn_glb* context);
/* Setters return the previous value. */
int32_t kv_set_pick_box(scrn_glb* context, int32_t value);
int32_t kv_set_pick_style(scrn_glb* context, int32_t value);
int32_t kv_get_pick_box(const scrn_glb* context);
/* Keeps at most 20 points; the number kept. */
int32_t kv_set_pick_defpnts(scrn_glb* context, const pnt_2d* points, int32_t n);
void kv_set_pick_window(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
entity* kv_get_pick_entity(const scrn_glb* context);
entity* kv_get_pick_blkentity(const scrn_glb* context);
entity* kv_get_blkpick_entity(const scrn_glb* context);
list_hdr* kv_get_pick_list(scrn_glb* context);
/* Empties pick_list; its entities stay in the drawing. */
void kv_clear_pick_list(scrn_glb* context);
/* 1 cleared, 0 when nothing was picked, -1 without a context. */
int32_t kv_clear_pick_entity(scrn_glb* context);
/* Deletes the picked entity from the drawing: 1, 0 when none, -1 without a
   context. */
int32_t kv_purge_pick_entity(scrn_glb* context);
/* Empties pick_list, with delete 1 deleting its entities as one undo group;
   the number deleted, -1 without a context. */
int32_t kv_purge_pick_list(scrn_glb* context, int32_t delete_entities);
/* Takes an item out of the list: mode 0 the first, 1 the last, 4 the one
   picked at the device point. 1 when one was taken out, else 0. */
int32_t kv_remove_ent_in_picklist(scrn_glb* context, int32_t x, int32_t y, int32_t mode,
                                  list_hdr* list);

#ifdef __cplusplus
}
#endif

#endif
