// The colour pen and the line-type pen.

#include "display/kvdriver.h"
#include "display/kvpalette.h"
#include "display/pens/colour_pen.h"

#include "platform/gdi/device_contexts.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace kvview {

// Both g_setcolor and colourPenFits get their colour here, so a pen compares equal to the colour
// it was made with.
COLORREF slotColor(const scrn_glb* context, int32_t color) {
  return kv_get_palette_rgb(context, kv_get_palette_index(context, color));
}

bool colourPenFits(const scrn_glb* context) {
  LOGPEN pen{};
  // The pen's width and colour are read back from GDI rather than remembered; a null pen makes
  // GetObjectA return 0, so it never fits. A negative pen_width is compared by its size, -3 as 3,
  // and widening to 64 bits first keeps the lowest 32-bit value from overflowing.
  return GetObjectA(context->pen, sizeof pen, &pen) == sizeof pen &&
         pen.lopnWidth.x ==
             std::min<std::int64_t>(std::abs(std::int64_t{context->pen_width}), INT_MAX) &&
         pen.lopnColor == slotColor(context, context->color);
}

void releaseColourPen(scrn_glb* context) {
  if (!context->pen) return;
  // The pen must leave the device context before DeleteObject, since GDI does not delete a pen
  // that is still selected.
  if (context->hdc && context->saved_pen) SelectObject(context->hdc, context->saved_pen);
  DeleteObject(context->pen);
  context->pen = nullptr;
  context->saved_pen = nullptr;
}

}  // namespace kvview

namespace {

int penStyle(int32_t type) {
  switch (type) {
    case 1: return PS_DOT;
    case 2: return PS_DASH;
    case 3: return PS_DASHDOT;
    case 4: return PS_DASHDOTDOT;
    default: return PS_SOLID;
  }
}

}  // namespace

extern "C" {

void g_setcolor(scrn_glb* context, int32_t color) {
  if (!context || !context->hdc) return;
  // A pen still selected would be lost with the one it displaced.
  kvview::releaseColourPen(context);
  HPEN pen = CreatePen(PS_SOLID, context->pen_width, kvview::slotColor(context, color));
  // On failure the displaced pen is already selected back and both pen fields are null, so a later
  // release does nothing.
  if (!pen) return;
  context->pen = pen;
  context->saved_pen = static_cast<HPEN>(SelectObject(context->hdc, pen));
}

void g_create_pen(scrn_glb* context, int32_t type, int32_t width, int32_t color) {
  // Only one line-type pen is held at a time: a further call changes nothing until g_delete_pen
  // has run. The pen displaced here is not saved, as g_delete_pen works out what to select back.
  if (!context || !context->hdc || context->style_pen) return;
  context->style_pen = CreatePen(penStyle(type), width, kvview::slotColor(context, color));
  if (context->style_pen) SelectObject(context->hdc, context->style_pen);
}

void g_delete_pen(scrn_glb* context) {
  if (!context || !context->style_pen) return;
  if (context->hdc) {
    // The colour pen, or the pen it displaced, takes the line-type pen's place.
    HGDIOBJ back = context->pen         ? static_cast<HGDIOBJ>(context->pen)
                   : context->saved_pen ? static_cast<HGDIOBJ>(context->saved_pen)
                                        : GetStockObject(BLACK_PEN);
    SelectObject(context->hdc, back);
  }
  DeleteObject(context->style_pen);
  context->style_pen = nullptr;
}

}  // extern "C"
