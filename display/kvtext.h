#ifndef DISPLAY_KVTEXT_H
#define DISPLAY_KVTEXT_H
/* kvview: texts and shapes. Vector fonts (.dsf) and compiled shape files are
   found through the engine settings file "KVCAD.INI"; their glyphs are small
   programs of pen records that the shape interpreter strokes like lines. */

#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads an open settings file from its start: 1 with the last TEXTDIR value
   of its [KVCAD] section in the buffer (at least 255 bytes), else 0. */
int32_t kv_read_ini_value(FILE* file, char* buffer);
/* Loads a compiled shape file from the SYMBOLDIR folder (or as named) into
   the context's symbol tables: 0, or 1 for a missing argument or a file that
   would not load. */
int32_t kv_load_shape_file(scrn_glb* context, const char* name);

/* Runs the glyph of the code from the pen, which it leaves where the glyph
   ends; nothing for a code without a list. */
void kv_draw_shape(scrn_glb* context, list_hdr** table, int32_t code, pnt_3d* pen);
/* A SHAPE entity: 0 drawn or skipped, 2 null entity, 3 null context or no
   SHAPE record, 5 frozen layer or no shape of that name loaded. */
int32_t kv_draw_shape_entity(scrn_glb* context, entity* record);

/* A TEXT entity: 0 drawn or skipped, 2 null context or entity, 3 no TEXT
   record, 4 no vector font. */
int32_t kv_draw_text_entity(scrn_glb* context, entity* record);
/* The text's length in world units with its style's vector font; 0.0 when it
   cannot be measured. Makes that font and the text's glyph state current. */
double kv_get_text_length(scrn_glb* context, entity* record);
/* An estimate of the length of the string written height high; 0.0 for a
   null context or string. */
double kv_text_ulen(scrn_glb* context, const char* text, double height);

/* Appends a stroke (datatype 43) to the context's explode_list: 1, or 0 when
   it cannot be made. */
int32_t kv_StoreExplosion(scrn_glb* context, pnt_3d* start, pnt_3d* end, int32_t value);
/* The strokes of the text's vector font, a new list the caller owns, or null. */
list_hdr* kv_explode_text_entity(scrn_glb* context, entity* record);

#ifdef __cplusplus
}
#endif

#endif
