#ifndef DISPLAY_KVHATCH_H
#define DISPLAY_KVHATCH_H
/* kvview: hatching a closed entity with a fill pattern. The hatch lines become
   line and point entities of a new block named kvFILL and a number, shown by
   an insert that is added to the drawing with the block. The built-in fill
   styles 9000 to 9066 are patterns of the library's own. */

#include "database/kventtypes.h"
#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Hatches a circle, solid, 3D face, polyline or ellipse with the built-in
   pattern of the context's fill style in its fill colour. The new insert, or
   null when nothing was generated: no fill mode, a fill colour equal to the
   background, another entity type, a style without a pattern, or a hatch
   that would add more than a million entities. */
entity* kv_fill_entity(scrn_glb* context, entity* source);
/* The same with the caller's pattern lines, which are scaled by |LTSCALE| and
   turned by ACTANGLE in place. */
entity* kv_filluser_entity(scrn_glb* context, fill_pattern* lines, int32_t count, entity* source);

/* The number of pattern lines of a built-in style, 0 for any other value. */
int32_t kv_get_fillpat_line_count(int32_t style);
/* Copies line index of the built-in style into the record: the index, or -1
   for a null record, a style without a pattern or an index out of range. */
int32_t kv_get_fillpat_line(int32_t style, int32_t index, fill_pattern* record);

#ifdef __cplusplus
}
#endif

#endif
