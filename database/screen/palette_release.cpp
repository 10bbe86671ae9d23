// Release of a screen context's logical palette: the palette selected before
// goes back into the window's device context before the palette is deleted.

#include "database/kvscreen.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/objects.h"
#include "platform/ui/window_api.h"

#include <cstdlib>

extern "C" {

void kv_purge_logpalette(scrn_glb* context) {
  if (!context) return;
  std::free(context->palette_record);
  context->palette_record = nullptr;
  if (!context->palette) return;
  if (context->previous_palette) {
    // Without a device context of its own the context borrows one of its window.
    HDC dc = context->hdc;
    const bool borrowed = !dc && context->hwnd;
    if (borrowed) dc = GetDC(context->hwnd);
    if (dc) SelectPalette(dc, context->previous_palette, FALSE);
    if (borrowed) ReleaseDC(context->hwnd, dc);
  }
  DeleteObject(context->palette);
  context->palette = nullptr;
  context->previous_palette = nullptr;
}

}  // extern "C"
