#ifndef DISPLAY_KVDEVICE_H
#define DISPLAY_KVDEVICE_H
/* kvview: binding a screen context to its window and device context. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The context, or null for a null context. */
scrn_glb* kv_set_window_handle(scrn_glb* context, HWND window, HDC dc);
scrn_glb* kv_set_window_DC(scrn_glb* context, HDC dc);
/* The previous paint mode; 0 without a context. */
int32_t kv_set_window_ansic(scrn_glb* context, int32_t mode);
/* Releases the device context to the window and clears it and graphics_on;
   the result of the release, 0 without a device context. */
int32_t g_graphicsreturn(scrn_glb* context);
int32_t kv_graphicsreturn(scrn_glb* context);
/* Marks the graphics layer on; the other context, or this one when it is null. */
scrn_glb* g_initgraphics(scrn_glb* context, scrn_glb* other);
/* Right and bottom of the window's client rectangle; 0 without a window. */
int32_t kv_getmaxx(const scrn_glb* context);
int32_t kv_getmaxy(const scrn_glb* context);
int32_t g_getmaxx(const scrn_glb* context);
int32_t g_getmaxy(const scrn_glb* context);
/* Stores the client size in max_x and max_y; max_y, 0 without a context. */
int32_t kv_set_screen_metrics(scrn_glb* context);
/* A position a host keeps in the context; nothing here reads it. */
scrn_glb* kv_set_mouse(scrn_glb* context, int32_t x, int32_t y);
void kv_get_mouse(const scrn_glb* context, int32_t* x, int32_t* y);

#ifdef __cplusplus
}
#endif

#endif
