#ifndef DISPLAY_KVLINES_H
#define DISPLAY_KVLINES_H
/* kvview: the renderers of lines, 3D lines, rays, construction lines and
   points. Each returns 0 when the entity was drawn or skipped (invisible,
   frozen, or in paper space while TILEMODE is 1), 3 without a context or
   entity and 2 without a type record. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t kv_draw_line_entity(scrn_glb* context, entity* record);
/* Skipped only for its layer; a thickness adds the raised copy and the two
   connectors. */
int32_t kv_draw_3dline_entity(scrn_glb* context, entity* record);
int32_t kv_draw_ray_entity(scrn_glb* context, entity* record);
int32_t kv_draw_xline_entity(scrn_glb* context, entity* record);
/* With a thickness a vertical segment, otherwise the point's symbol. */
int32_t kv_draw_pnt_entity(scrn_glb* context, entity* record);

#ifdef __cplusplus
}
#endif

#endif
