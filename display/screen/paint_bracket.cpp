// The bracket around every drawing pass: the device context, the palette and
// the colour pen.

#include "display/kvview.h"
#include "display/pens/colour_pen.h"

#include "platform/gdi/device_contexts.h"

extern "C" {

void kv_begin_draw(scrn_glb* context) {
  if (!context) return;
  if (context->paint_mode == 1) context->hdc = BeginPaint(context->hwnd, &context->paint_info);
  if (!context->hdc) return;
  context->previous_palette = SelectPalette(context->hdc, context->palette, FALSE);
  RealizePalette(context->hdc);
}

void kv_end_draw(scrn_glb* context) {
  if (!context) return;
  if (context->hdc && context->previous_palette)
    SelectPalette(context->hdc, context->previous_palette, FALSE);
  // The pen goes while its device context is still valid.
  kvview::releaseColourPen(context);
  if (context->paint_mode == 1) {
    ValidateRect(context->hwnd, nullptr);
    EndPaint(context->hwnd, &context->paint_info);
    context->hdc = nullptr;
  }
}

}  // extern "C"
