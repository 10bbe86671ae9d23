#ifndef DISPLAY_KVCURVE_H
#define DISPLAY_KVCURVE_H
/* kvview: arcs, circles and ellipses as chords. The solid routines take a
   type record with the extrusion and thickness of the entity it belongs to;
   the patterned ones walk the current dash pattern along the entity's curve
   and draw each dash as a short solid arc. Angles of arcs are degrees, the
   parameters of ellipses radians (0 and 2 pi for a whole one). The entity
   renderers return 0 when the entity was drawn or skipped (invisible, frozen,
   or in paper space while TILEMODE is 1), 2 without a context or entity and
   for arcs 3, else 2, without a type record. */

#include "database/kventtypes.h"
#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t kv_draw_arc_entity(scrn_glb* context, entity* record);
int32_t kv_draw_circle_entity(scrn_glb* context, entity* record);
/* Always drawn solid. */
int32_t kv_draw_ellipse_entity(scrn_glb* context, entity* record);

void kv_draw_arc_solid(scrn_glb* context, const arc_ent* arc, const pnt_3d* extrusion,
                       double thickness);
void kv_draw_circle_solid(scrn_glb* context, const circle_ent* circle, const pnt_3d* extrusion,
                          double thickness);
/* The ellipse's centre and major axis are world coordinates; nothing for an
   ellipse with a semi-axis of at most 1e-7. */
void kv_draw_ellipse_solid(scrn_glb* context, const ellipse_ent* ellipse, const pnt_3d* extrusion,
                           double thickness);
void kv_draw_arc_pat(scrn_glb* context, entity* arc);
void kv_draw_circle_pat(scrn_glb* context, entity* circle);
void kv_draw_ellipse_pat(scrn_glb* context, entity* ellipse);

/* The corners of the ellipse's bounding rectangle, turned with its major
   axis. */
void kv_get_ellipse_rect(const ellipse_ent* ellipse, pnt_3d* corner1, pnt_3d* corner2,
                         pnt_3d* corner3, pnt_3d* corner4);

#ifdef __cplusplus
}
#endif

#endif
