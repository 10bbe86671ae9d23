#ifndef DATABASE_KVUCSICON_H
#define DATABASE_KVUCSICON_H
/* kvbase: the UCS icon, six blocks on the layer "ZIZEVORUD" (one for the plan
   view and one for each of five other views) with one INSERT each in the
   drawing's UCS-icon list, and the screen context's icon insert. Lookups by
   block name compare exactly and move the list's current item. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Builds the blocks and inserts the drawing lacks; 1. */
int32_t kv_construct_ucsicon(scrn_glb* context);
/* Makes the insert the context's icon and returns the previous one; 0 and no
   change for a null insert. */
entity* kv_set_ucsicon(scrn_glb* context, entity* insert);
/* The first icon insert naming the block, or 0. */
entity* kv_get_ucsicon(scrn_glb* context, const char* block);
/* Sets all three scales of the first icon insert naming the block: 1.0, or
   0.0 when there is none or the scale is not above 1e-7. */
double kv_set_ucsicon_scale(scrn_glb* context, const char* block, double scale);
/* Moves the first icon insert naming the block to the point; its previous
   point, or (0,0,0) when nothing moved, goes to the output, which is
   returned. */
pnt_3d* kv_set_ucsicon_insert_pnt(pnt_3d* previous, scrn_glb* context, const char* block,
                                  const pnt_3d* point);

#ifdef __cplusplus
}
#endif

#endif
