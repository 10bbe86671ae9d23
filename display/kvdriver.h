#ifndef DISPLAY_KVDRIVER_H
#define DISPLAY_KVDRIVER_H
/* kvview: the graphics driver, the thin layer through which every pixel of
   the display reaches the device. Points are device pixels unless named
   viewport points. Drawing calls do nothing without a context or device
   context, or while no_draw is set. */

#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Pens, brushes and raster operations. */
/* Selects a new solid pen of pen_width in the colour's palette slot. */
void g_setcolor(scrn_glb* context, int32_t color);
void g_setbkcolor(scrn_glb* context, int32_t color);
void g_setfillstyle(scrn_glb* context, int32_t style, int32_t color);
/* A line-type pen (1 dot, 2 dash, 3 dash-dot, 4 dash-dot-dot, other solid),
   made and selected when there is none; g_delete_pen deletes it. */
void g_create_pen(scrn_glb* context, int32_t type, int32_t width, int32_t color);
void g_delete_pen(scrn_glb* context);
/* Codes 0 to 13 name raster operations, any other copies the pen; the
   previous raster operation, 0 without a device context. */
int32_t g_set_rop(scrn_glb* context, int32_t code);

/* Device primitives. */
void g_setviewport(scrn_glb* context, int32_t left, int32_t top, int32_t right, int32_t bottom);
void g_moveto(scrn_glb* context, int32_t x, int32_t y);
void g_lineto(scrn_glb* context, int32_t x, int32_t y);
void g_drawpnt(scrn_glb* context, int32_t x, int32_t y, int32_t color);
/* Flag 1 draws from the first point to the second; otherwise the current
   position only moves to the second. */
void g_drawline(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag);
void g_fill_rectangle(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void kv_fill_rectangle(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* A polygon of 3 or 4 viewport points, clipped to the current viewport and
   filled in the current colour with a fill style (0 and 3 outline only). */
void g_fill_poly(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t style);
/* Fills in fill_color without clipping; outline 1 in the background colour,
   2 in the colour, other none. */
void g_paint_polygon(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t color,
                     int32_t outline);
/* A facet and a pixel in a palette entry's exact colour; the outline of a
   facet: 0 the same entry, 1 the background, 2 the outline colour's entry,
   other black. */
void g_fill_facet(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t slot,
                  int32_t outline, int32_t outline_color);
void g_draw_facet_pnt(scrn_glb* context, int32_t x, int32_t y, int32_t slot);
/* Inverting cross hairs through the point; drawing them again removes them. */
void kv_draw_crosshairs(scrn_glb* context, int32_t x, int32_t y);

/* Viewport primitives of the current viewport; they mark the pick cells of
   the entity being drawn. */
int32_t kv_draw_line(scrn_glb* context, double x1, double y1, double x2, double y2, int32_t color,
                     int32_t flag);
int32_t kv_draw_pnt(scrn_glb* context, double x, double y, int32_t color);
void kv_move_to(scrn_glb* context, double x, double y);
void kv_line_to(scrn_glb* context, double x, double y);
/* Draws to the point while pen_down is 1, otherwise moves there. */
void kv_draw_vector_2d(scrn_glb* context, const pnt_2d* point);

#ifdef __cplusplus
}
#endif

#endif
