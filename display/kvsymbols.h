#ifndef DISPLAY_KVSYMBOLS_H
#define DISPLAY_KVSYMBOLS_H
/* kvview: point symbols. A POINT entity is shown as the map symbol of its
   own symbol code (a dot, plus, triangle, house, anchor ...), spanning the
   drawing's point display size around the point; a negative code is drawn,
   as its absolute value, only while $PDMODE is 1. The segment symbols draw
   simple figures along a segment A-B. */

#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void kv_draw_pnt_symbol(scrn_glb* context, entity* point);
/* A closed polygon through the world points, filled when the flag is set, in
   every on-screen viewport; the number of on-screen places looked at. */
int32_t kv_draw_poly_symbol(scrn_glb* context, const pnt_3d* points, int32_t count, int32_t filled);

/* The symbol routines; one that draws several variants reads the code. */
void kv_draw_pnt_dot(scrn_glb* context, entity* point);
void kv_draw_pnt_plus(scrn_glb* context, entity* point);
void kv_draw_pnt_x(scrn_glb* context, entity* point);
void kv_draw_pnt_tick(scrn_glb* context, entity* point);
void kv_draw_pnt_triangle(scrn_glb* context, entity* point);
void kv_draw_pnt_star(scrn_glb* context, entity* point);
void kv_draw_pnt_david(scrn_glb* context, entity* point);
void kv_draw_pnt_cresent(scrn_glb* context, entity* point);
void kv_draw_pnt_diamond(scrn_glb* context, entity* point);
void kv_draw_pnt_cross(scrn_glb* context, entity* point);
void kv_draw_pnt_arrow(scrn_glb* context, entity* point);
void kv_draw_pnt_circle(scrn_glb* context, entity* point);
void kv_draw_pnt_asteric(scrn_glb* context, entity* point);
void kv_draw_pnt_tower(scrn_glb* context, entity* point);
void kv_draw_pnt_mine(scrn_glb* context, entity* point);
void kv_draw_pnt_table(scrn_glb* context, entity* point);
void kv_draw_pnt_ship(scrn_glb* context, entity* point);
void kv_draw_pnt_school(scrn_glb* context, entity* point);
void kv_draw_pnt_church(scrn_glb* context, entity* point);
void kv_draw_pnt_flag(scrn_glb* context, entity* point);
void kv_draw_pnt_house(scrn_glb* context, entity* point);
void kv_draw_pnt_bldg(scrn_glb* context, entity* point);
void kv_draw_pnt_airplane(scrn_glb* context, entity* point);
void kv_draw_pnt_anchor(scrn_glb* context, entity* point);
void kv_draw_pnt_roadsign(scrn_glb* context, entity* point);
void kv_draw_pnt_hospital(scrn_glb* context, entity* point);
void kv_draw_pnt_tent(scrn_glb* context, entity* point);
void kv_draw_pnt_bfly(scrn_glb* context, entity* point);
void kv_draw_pnt_rect(scrn_glb* context, entity* point);

/* Along the segment a to b: an X in the square on it, a plus along it, the
   diamond with it as diagonal, the rectangle reaching distance d on both
   sides; a hash line at the angle from its direction (mode 0 from a, mode 1
   through a, other modes nothing). */
void kv_draw_x_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b);
void kv_draw_cross_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b);
void kv_draw_diamond_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b);
void kv_draw_rect_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b, double d);
void kv_draw_hash_symbol(scrn_glb* context, int32_t mode, double angle, const pnt_3d* a,
                         const pnt_3d* b, double d);
/* The circle with diameter a-b in a's z, with the extrusion and thickness of
   the entity being drawn. */
void kv_draw_circle_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b);

#ifdef __cplusplus
}
#endif

#endif
