#ifndef DISPLAY_KVFACE_H
#define DISPLAY_KVFACE_H
/* kvview: traces and solids, quadrilaterals filled or outlined and raised
   into boxes by their thickness, and 3D faces drawn as their four edges. The
   trace and solid renderers return 0 when the entity was drawn or skipped, 3
   without a context or entity and 2 without a type record. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t kv_draw_trace_entity(scrn_glb* context, entity* record);
int32_t kv_draw_solid_entity(scrn_glb* context, entity* record);
/* 2 without a context or entity, 0 skipped for paper space or visibility, 1
   on a frozen layer, 3 without a type record; otherwise 0 when it was drawn
   in a viewport, else 1. */
int32_t kv_draw_3dface_entity(scrn_glb* context, entity* record);
/* The face as a polygon, filled while the fill mode is on; with mode 1 only
   where its first three corners turn counter-clockwise in view. 3 without a
   context or entity, 2 without a type record, else 0. */
int32_t kv_draw_filled_3dface(scrn_glb* context, entity* record, int32_t mode);

/* A quadrilateral of world corners (inside a block, the block's own) in the
   current viewport: outlined for fill style 0, else filled in it. Wide
   polylines draw their bands with it too. */
void kv_draw_thick_pline(scrn_glb* context, const pnt_3d* corners, int32_t fill_style);

#ifdef __cplusplus
}
#endif

#endif
