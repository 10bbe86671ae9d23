#ifndef DISPLAY_KVGRID_H
#define DISPLAY_KVGRID_H
/* kvview: the two aids a full draw paints before the entities: the grid of
   each viewport whose grid is on, and the UCS icon in the lower-left corner
   of each viewport that asks for it. Neither is drawn while extents are
   measured. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0; 3 without a context. */
int32_t kv_draw_grid(scrn_glb* context);
/* 0; 2 without a context, drawing or icon, or an icon without insert data. */
int32_t kv_draw_ucsicon(scrn_glb* context);

#ifdef __cplusplus
}
#endif

#endif
