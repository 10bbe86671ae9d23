#ifndef DISPLAY_KVINSERT_H
#define DISPLAY_KVINSERT_H
/* kvview: inserts, each cell of their array drawing the named block's
   entities through the insert's transform. Entities on layer "0" take the
   insert's layer, colour 9008 and line type BYBLOCK the insert's; nested
   inserts compose their transforms, and a block is never entered again
   inside itself. Visible attributes are drawn as texts at their own world
   points. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0 when drawn, skipped or the block is missing; 2 without a context, entity
   or type record; 3 when the drawing has no block list; 4 when drawn only in
   part, as its array and nested inserts held more members than the device
   can show apart. */
int32_t kv_draw_block_entity(scrn_glb* context, entity* record);

#ifdef __cplusplus
}
#endif

#endif
