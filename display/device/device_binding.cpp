// The window and device context a screen context draws into.

#include "display/kvdevice.h"

namespace {

// Without a context or window the rectangle stays all zero, so the size queries below give 0. A
// client rectangle starts at 0, 0, which makes right and bottom its width and height.
RECT clientRect(const scrn_glb* context) {
  RECT rect{};
  if (context && context->hwnd) GetClientRect(context->hwnd, &rect);
  return rect;
}

}  // namespace

extern "C" {

scrn_glb* kv_set_window_handle(scrn_glb* context, HWND window, HDC dc) {
  if (!context) return nullptr;
  context->hwnd = window;
  context->hdc = dc;
  return context;
}

scrn_glb* kv_set_window_DC(scrn_glb* context, HDC dc) {
  if (!context) return nullptr;
  context->hdc = dc;
  return context;
}

// Hands back the mode it replaces so that a caller can restore it. A null context also gives 0.
int32_t kv_set_window_ansic(scrn_glb* context, int32_t mode) {
  if (!context) return 0;
  const int32_t previous = context->paint_mode;
  context->paint_mode = mode;
  return previous;
}

// A second call finds no device context and returns 0 without releasing again; the window handle
// stays set.
int32_t g_graphicsreturn(scrn_glb* context) {
  if (!context || !context->hdc) return 0;
  const int32_t result = ReleaseDC(context->hwnd, context->hdc);
  // A released device context must not be drawn into again.
  context->hdc = nullptr;
  context->graphics_on = 0;
  return result;
}

int32_t kv_graphicsreturn(scrn_glb* context) { return g_graphicsreturn(context); }

// The flag is set on the first context even when the second is the one returned.
scrn_glb* g_initgraphics(scrn_glb* context, scrn_glb* other) {
  if (context) context->graphics_on = 1;
  return other ? other : context;
}

int32_t kv_getmaxx(const scrn_glb* context) { return clientRect(context).right; }
int32_t kv_getmaxy(const scrn_glb* context) { return clientRect(context).bottom; }
int32_t g_getmaxx(const scrn_glb* context) { return kv_getmaxx(context); }
int32_t g_getmaxy(const scrn_glb* context) { return kv_getmaxy(context); }

// Stores the size as it is now, so a resized window needs another call. The return value is the
// height.
int32_t kv_set_screen_metrics(scrn_glb* context) {
  if (!context) return 0;
  context->max_x = kv_getmaxx(context);
  context->max_y = kv_getmaxy(context);
  return context->max_y;
}

scrn_glb* kv_set_mouse(scrn_glb* context, int32_t x, int32_t y) {
  if (!context) return nullptr;
  context->mouse_x = x;
  context->mouse_y = y;
  return context;
}

// Either pointer may be null to skip that coordinate, and a null context leaves both targets
// untouched.
void kv_get_mouse(const scrn_glb* context, int32_t* x, int32_t* y) {
  if (!context) return;
  if (x) *x = context->mouse_x;
  if (y) *y = context->mouse_y;
}

}  // extern "C"
