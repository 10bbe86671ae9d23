#ifndef DISPLAY_KVPALETTE_H
#define DISPLAY_KVPALETTE_H
/* kvview: engine colour numbers, the context's logical palette and the pen
   colours made from it. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Red, green and blue as fractions from 0 to 1. */
#define KV_PALETTE_SIZE 256

/* Builds the palette and the pen colours once; 1 when it did. */
int32_t kv_init_graphics(scrn_glb* context, scrn_glb* other);
/* The default colours of the context's colour mode, 256 of them. */
void kv_get_default_palette(const scrn_glb* context, rgb_color* colors);
/* The computed colour of a colour number. */
void kv_get_rgb_color(int32_t number, float* red, float* green, float* blue);
void kv_get_drgb_color(int32_t number, float* red, float* green, float* blue);
/* A fraction as a byte of the display's brightness curve. */
int32_t kv_gamma_correction_256(float fraction);
/* Replaces the logical palette by one of the first count colours; the count,
   0 without a context or memory. */
int32_t kv_create_palette(scrn_glb* context, const rgb_color* colors, int32_t count);
/* Refills the pen colours from 256 colours. */
void kv_set_pencolors(scrn_glb* context, const rgb_color* colors);
/* Sets one palette entry, in the record and in the live palette. */
void kv_remappalette(scrn_glb* context, int32_t slot, float red, float green, float blue);
/* The palette slot a colour number draws in; -1 without a context. */
int32_t kv_get_palette_index(const scrn_glb* context, int32_t number);
/* The pen colour of a slot; 0 outside 0 to 255 or without a context. */
uint32_t kv_get_palette_rgb(const scrn_glb* context, int32_t slot);
/* The slot, -1 without a context; sets the pen colour for a slot 0 to 255. */
int32_t kv_set_palette_rgb(scrn_glb* context, int32_t slot, uint32_t value);
/* The first slot with that pen colour, or -1. */
int32_t kv_get_palette_rgb_index(const scrn_glb* context, uint32_t value);

#ifdef __cplusplus
}
#endif

#endif
