#ifndef DISPLAY_KVIMAGE_H
#define DISPLAY_KVIMAGE_H
/* kvview: image entities, a bitmap file placed in the drawing by its
   insertion point (the corner at the end of the V direction), the directions
   of its U and V vectors and its width and height in drawing units. */

#include "database/kvscreen.h"
#include "database/kventtypes.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0 when drawn or skipped; 3 without a context or entity, 2 without a type
   record. A bitmap that does not load draws nothing. */
int32_t kv_draw_image_entity(scrn_glb* context, entity* record);
/* Copies or stretches the image's bitmap onto the device rectangle of the
   four corners (bottom-left, bottom-right, top-right, top-left for an upright
   image), loading the file on first use: 1, or 0 when it does not load. */
int32_t kv_drawbitmap(scrn_glb* context, const POINT* corners, int32_t count, image_ent* image);

#ifdef __cplusplus
}
#endif

#endif
