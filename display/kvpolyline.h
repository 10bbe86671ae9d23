#ifndef DISPLAY_KVPOLYLINE_H
#define DISPLAY_KVPOLYLINE_H
/* kvview: the renderer of POLYLINE entities: 2D polylines with straight and
   bulged sides, polylines of point arrays, 3D polylines, polygon meshes and
   polyface meshes. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0 drawn or skipped, 3 without a context or entity, 2 without a type record. */
int32_t kv_draw_polyline_entity(scrn_glb* context, entity* record);

#ifdef __cplusplus
}
#endif

#endif
