#ifndef DISPLAY_KVRENDER_H
#define DISPLAY_KVRENDER_H
/* kvview: the render primitives that every entity renderer shares. They take
   world points (inside a block, the block's own points), run them through
   every on-screen viewport, extrude lines by the current entity's thickness,
   walk the current dash pattern and record what they draw into the drawing
   lists of the entity, so that a repaint can replay it without the geometry.
   Polygons take viewport points of the current viewport. */

#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Kinds of drawing-list items, also their list datatypes; an item of any
   other kind is a polyline of that many points, listed with the datatype
   KV_DRAW_POLYLINE. */
#define KV_DRAW_POINT 1
#define KV_DRAW_LINE 2
#define KV_DRAW_POLYLINE 256

void kv_draw_line_solid(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2);
/* Walks the current dash pattern; solid for a continuous line type or a
   line shorter than one pattern. */
void kv_draw_line_pat(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2);
/* The two lines at width / 2 on either side, without end caps. */
void kv_draw_parline_solid(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2, double width);
void kv_draw_parline_pat(scrn_glb* context, const pnt_3d* p1, const pnt_3d* p2, double width);

/* Records view points for the current viewport's on-screen place into the
   lists of the insert being drawn, else of the current entity; the fill
   style only for polylines. 1 recorded, 0 not. */
int32_t kv_AddDrawList(scrn_glb* context, const pnt_2d* points, int32_t kind, int32_t color,
                       int32_t fill_style);
/* Replays what the entity recorded, at the viewports' present scale and
   offset and in the recorded colours; 0, or 2 without a context, entity or
   device context. */
int32_t kv_redraw_entity(scrn_glb* context, entity* record);

/* A polygon of viewport points filled as triangles in the fill style (0 the
   outline, outside 0 to 7 solid); the array is compacted in place. 0, or for
   the outline its pick result. */
int32_t kv_fill_poly(scrn_glb* context, pnt_2d* points, int32_t count, int32_t fill_style);
/* As kv_fill_poly, in the current colour; nothing while extents are
   measured. 1 when the outline's pick test hit, else 0. */
int32_t kv_draw_poly(scrn_glb* context, pnt_2d* points, int32_t count, int32_t fill_style);

#ifdef __cplusplus
}
#endif

#endif
