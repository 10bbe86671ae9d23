#ifndef DISPLAY_KVVIEW_H
#define DISPLAY_KVVIEW_H
/* kvview: the screen context of a window and a drawing: its creation, limits,
   extents and world window, the paint bracket of every drawing pass, and the
   name slots through which the display refers to layers, line styles,
   materials and viewports. A slot index is the display's identifier of its
   record; slots own nothing. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A new context in paint mode 1 with layer "0", viewports "0" and
   "KVBASEPAPERVP" and line style "CONTINUOUS" in slot 0 (viewport "KVBASEPAPERVP"
   in slot 1), or null. */
scrn_glb* kv_init_drawing(HWND window, data_area* drawing, int32_t background, int32_t color_mode,
                          const pnt_2d* lower_left, const pnt_2d* upper_right,
                          const pnt_3d* extents_min, const pnt_3d* extents_max);
scrn_glb* kv_set_up_drawing(scrn_glb* context, HWND window);
/* 0; 1 without a context. */
int32_t kv_init_drawing_area(scrn_glb* context, const pnt_2d* lower_left, const pnt_2d* upper_right,
                             const pnt_3d* extents_min, const pnt_3d* extents_max);
/* Applies the background, the extents and the limits once; 1. */
int32_t kv_set_up_screen(scrn_glb* context);
void kv_begin_draw(scrn_glb* context);
void kv_end_draw(scrn_glb* context);
/* The previous background colour; 0 without a context. */
int32_t kv_set_bkcolor(scrn_glb* context, int32_t color);

void kv_set_dwg_limits(scrn_glb* context, const pnt_2d* lower_left, const pnt_2d* upper_right);
void kv_get_dwg_limits(const scrn_glb* context, pnt_2d* lower_left, pnt_2d* upper_right);
scrn_glb* kv_set_dwg_extents(scrn_glb* context, const pnt_3d* minimum, const pnt_3d* maximum);
void kv_get_dwg_extents(const scrn_glb* context, pnt_3d* minimum, pnt_3d* maximum);
/* Stores the world window and makes it viewport slot 0's view; that record. */
vport_tbl* kv_set_world_coordinates(scrn_glb* context, double x1, double y1, double x2, double y2);
void kv_get_world_center(const scrn_glb* context, pnt_2d* center);

/* The previous drawing; nothing else changes. */
data_area* kv_swap_data(scrn_glb* context, data_area* drawing);
/* Rebuilds the slots and current settings for another drawing; 0. */
int32_t kv_assign_data_area(scrn_glb* context, data_area* drawing);

/* "KV_ALL" stands for every record. The slot index (or the count for
   "KV_ALL"); -1 without a context, drawing or name; -2 for an empty list and
   -3 for a name not in it or no room (viewports: -1 for all three). */
int32_t kv_assign_layer(scrn_glb* context, const char* name);
int32_t kv_assign_line_style(scrn_glb* context, const char* name);
int32_t kv_assign_material(scrn_glb* context, const char* name);
int32_t kv_assign_vport(scrn_glb* context, const char* name);
/* Clear the slots holding the name; the count afterwards, which drops only
   when the last slot is cleared. */
int32_t kv_remove_layer(scrn_glb* context, const char* name);
int32_t kv_remove_line_style(scrn_glb* context, const char* name);
int32_t kv_remove_material(scrn_glb* context, const char* name);
int32_t kv_remove_vport(scrn_glb* context, const char* name);
/* The highest slot of the name (viewports: the lowest), or -1. */
int32_t kv_get_layer_id(const scrn_glb* context, const char* name);
int32_t kv_get_line_style_id(const scrn_glb* context, const char* name);
int32_t kv_get_vport_id(const scrn_glb* context, const char* name);

#ifdef __cplusplus
}
#endif

#endif
