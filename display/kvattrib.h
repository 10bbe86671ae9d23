#ifndef DISPLAY_KVATTRIB_H
#define DISPLAY_KVATTRIB_H
/* kvview: the current layer, colour, line type and fill settings that the
   drawing primitives use, with BYLAYER, BYBLOCK and the temporary colour
   resolved. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KV_BYLAYER 256
#define KV_BYBLOCK 9008

/* The previous colour; 0 without a context. */
int32_t kv_set_current_color(scrn_glb* context, int32_t color);
/* The previous temporary colour; 0 without a context. */
int32_t kv_set_temp_color(scrn_glb* context, int32_t color);
int32_t kv_get_dos_color(int32_t color);
void kv_set_current_layer(scrn_glb* context, const char* name);
/* The previous line type's name (null for an empty slot); null for a null
   name, which makes slot 0 current. */
const char* kv_set_current_linestyle(scrn_glb* context, const char* name);
/* Setters return the previous value, 0 without a context. */
int32_t kv_setfillstyle(scrn_glb* context, int32_t style, int32_t color);
int32_t kv_set_fillstyle(scrn_glb* context, int32_t style);
int32_t kv_set_fillmode(scrn_glb* context, int32_t mode);
int32_t kv_set_fillcolor(scrn_glb* context, int32_t color);
int32_t kv_get_fillmode(const scrn_glb* context);
int32_t kv_get_fillstyle(const scrn_glb* context);
int32_t kv_get_fillcolor(const scrn_glb* context);
/* A raw raster operation applied around each entity, 0 for none; unchanged
   without a device context. */
int32_t kv_set_rop(scrn_glb* context, int32_t rop);
int32_t kv_set_conic_chords(scrn_glb* context, int32_t count);

#ifdef __cplusplus
}
#endif

#endif
