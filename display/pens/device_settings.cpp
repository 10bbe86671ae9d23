// Background colour, fill settings and raster operations of the device.

#include "display/kvdriver.h"
#include "display/kvpalette.h"
#include "display/device/borrowed_dc.h"

#include "platform/gdi/device_contexts.h"

#include <algorithm>
#include <iterator>

namespace {

// Clamping first keeps the product within a byte; the cast then drops the fraction, so 0.5 gives
// 127.
BYTE fullScale(float fraction) { return static_cast<BYTE>(std::clamp(fraction, 0.0f, 1.0f) * 255); }

}  // namespace

extern "C" {

void g_setbkcolor(scrn_glb* context, int32_t color) {
  if (!context) return;
  const int32_t slot = kv_get_palette_index(context, color);
  COLORREF value;
  // Slots below 10 take their colour from the palette. From 10 up it is worked out from the colour
  // number itself, not from the slot.
  if (slot < 10) {
    value = kv_get_palette_rgb(context, slot);
  } else {
    float red, green, blue;
    kv_get_rgb_color(color, &red, &green, &blue);
    value = RGB(fullScale(red), fullScale(green), fullScale(blue));
  }
  const kvview::BorrowedDc dc(context);
  if (dc.get()) SetBkColor(dc.get(), value);
}

void g_setfillstyle(scrn_glb* context, int32_t style, int32_t color) {
  if (!context) return;
  // Nothing reaches the device here; the context just holds the values.
  context->fill_style = style;
  context->fill_color = color;
}

int32_t g_set_rop(scrn_glb* context, int32_t code) {
  if (!context || !context->hdc) return 0;
  constexpr int kModes[] = {R2_BLACK,       R2_WHITE,       R2_NOP,         R2_NOTCOPYPEN,
                            R2_MERGEPENNOT, R2_MASKPENNOT,  R2_MERGENOTPEN, R2_MASKNOTPEN,
                            R2_MERGEPEN,    R2_NOTMERGEPEN, R2_MASKPEN,     R2_NOTMASKPEN,
                            R2_XORPEN,      R2_NOTXORPEN};
  const bool named = code >= 0 && code < static_cast<int32_t>(std::size(kModes));
  // The result is the previous GDI mode, not a code for this function: after R2_COPYPEN it is 13,
  // which passed back as a code would select R2_NOTXORPEN. Code 12 selects R2_XORPEN, while -1 or
  // 14 falls back to R2_COPYPEN.
  return SetROP2(context->hdc, named ? kModes[code] : R2_COPYPEN);
}

}  // extern "C"
