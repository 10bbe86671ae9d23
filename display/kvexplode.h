#ifndef DISPLAY_KVEXPLODE_H
#define DISPLAY_KVEXPLODE_H
/* kvview: entities broken into what they are drawn with. Each export returns
   a new list of new entities (the item's datatype is the piece's entity
   type) that the caller owns, or null; the source and the drawing stay as
   they were. Curves follow the context's chord count. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Lines and arcs of a 2D polyline, lines of a 3D polyline, 3D faces of a
   polygon or polyface mesh. */
list_hdr* kv_explode_polyline_entity(scrn_glb* context, entity* record);
/* Chords, or with a thickness the 3D faces of the raised band. */
list_hdr* kv_explode_arc_entity(scrn_glb* context, entity* record);
list_hdr* kv_explode_circle_entity(scrn_glb* context, entity* record);
list_hdr* kv_explode_ellipse_entity(scrn_glb* context, entity* record);
/* Copies of the block's entities placed as the insert shows them, one set
   per array cell; null for an insert that is not uniformly scaled, a missing
   or empty block or an array without cells. */
list_hdr* kv_explode_block(scrn_glb* context, entity* record);

#ifdef __cplusplus
}
#endif

#endif
