#ifndef DISPLAY_KVVIEWPORT_H
#define DISPLAY_KVVIEWPORT_H
/* kvview: the viewports of a screen context: recomputing what maps world
   points into each one, their layouts, frames and lookups by device point. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Recomputes the slot and clears it to the background. */
void kv_init_vport(scrn_glb* context, int32_t slot);
/* Recomputes slot |index| (a negative index keeps a plan view centred
   instead of starting at the window's left edge), or every slot for 9000:
   0; non-zero when nothing was done. A view without height or width is left
   as it was. */
int32_t kv_reset_vport(scrn_glb* context, int32_t index);
/* A size of 0 or less takes the window's client size; then the device is
   clipped to it and every viewport recomputed. */
void kv_resize_vports(scrn_glb* context, int32_t width, int32_t height);
/* Every slot's draw flag to -1, then the given ones; the number copied. */
int32_t kv_set_vport_draw_order(scrn_glb* context, const int32_t* order, int32_t count);
void kv_clear_viewport(scrn_glb* context, int32_t slot);
/* The lowest slot on, in the current space and holding the device point; -1. */
int32_t kv_pick_vport(const scrn_glb* context, int32_t x, int32_t y);
/* The slots on and in the current space, into slots (room for 50); their number. */
int32_t kv_active_vport_count(const scrn_glb* context, int32_t* slots);
/* The record of slots 1 to 49, else null. */
vport_tbl* kv_get_viewport(const scrn_glb* context, int32_t slot);
/* Switches a standard layout on: the number of its viewports; when one is
   missing, the number found and nothing changes; -1 without a context. */
int32_t kv_set_vport_config(scrn_glb* context, int32_t config);
void kv_draw_vport_border(scrn_glb* context, int32_t slot);
/* 1 when the viewing direction is the matrix's last row. */
int32_t kv_plan_view(const vport_tbl* viewport, const double* matrix);

#ifdef __cplusplus
}
#endif

#endif
