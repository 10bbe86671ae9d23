// The context's logical palette and the pen colours made from the same
// colours, both through the brightness curve.

#include "display/kvdevice.h"
#include "display/kvpalette.h"

#include "database/kventtypes.h"
#include "platform/gdi/device_contexts.h"

#include <algorithm>
#include <utility>

namespace {

PALETTEENTRY corrected(const rgb_color& color, BYTE flags) {
  return {static_cast<BYTE>(kv_gamma_correction_256(color.red)),
          static_cast<BYTE>(kv_gamma_correction_256(color.green)),
          static_cast<BYTE>(kv_gamma_correction_256(color.blue)), flags};
}

// Swaps in the new palette where the old one is selected, so that the old one
// can be deleted: each palette made would otherwise stay behind.
void replacePalette(scrn_glb* context, HPALETTE replacement) {
  HPALETTE old = context->palette;
  context->palette = replacement;
  if (!old) return;
  if (context->hdc) {
    HPALETTE selected = SelectPalette(context->hdc, replacement, FALSE);
    if (selected != old) SelectPalette(context->hdc, selected, FALSE);
  }
  DeleteObject(old);
}

}  // namespace

extern "C" {

int32_t kv_create_palette(scrn_glb* context, const rgb_color* colors, int32_t count) {
  if (!context || !colors) return 0;
  if (!context->palette_record) {
    context->palette_record = kv_create_logpalette(KV_PALETTE_SIZE);
    if (!context->palette_record) return 0;
  }
  const int32_t used = std::clamp(count, 0, KV_PALETTE_SIZE);
  for (int32_t i = 0; i < used; ++i) {
    const PALETTEENTRY entry = corrected(colors[i], PC_NOCOLLAPSE);
    context->palette_record->palPalEntry[i] = entry;
    context->pal_entries[i] = entry;
  }
  HPALETTE palette = CreatePalette(context->palette_record);
  if (!palette) return 0;
  replacePalette(context, palette);
  return count;
}

void kv_set_pencolors(scrn_glb* context, const rgb_color* colors) {
  if (!context || !colors) return;
  for (int32_t i = 0; i < KV_PALETTE_SIZE; ++i) {
    const PALETTEENTRY entry = corrected(colors[i], 0);
    context->pen_colors[i] = PALETTERGB(entry.peRed, entry.peGreen, entry.peBlue);
  }
}

void kv_remappalette(scrn_glb* context, int32_t slot, float red, float green, float blue) {
  if (!context || !context->palette_record || slot < 0 || slot >= KV_PALETTE_SIZE) return;
  const PALETTEENTRY entry = corrected({red, green, blue}, 0);
  context->palette_record->palPalEntry[slot] = entry;
  context->pal_entries[slot] = entry;
  if (context->palette) SetPaletteEntries(context->palette, slot, 1, &entry);
}

int32_t kv_init_graphics(scrn_glb* context, scrn_glb*) {
  if (!context || context->graphics_on) return 0;
  context->graphics_on = 1;
  kv_set_screen_metrics(context);
  rgb_color colors[KV_PALETTE_SIZE];
  kv_get_default_palette(context, colors);
  kv_create_palette(context, colors, KV_PALETTE_SIZE);
  kv_set_pencolors(context, colors);
  // White in slot 7 on the light background; the palette keeps its order.
  if (context->color_mode != 1)
    std::swap(context->pen_colors[7], context->pen_colors[255]);
  else if (context->background == 0)
    std::swap(context->pen_colors[0], context->pen_colors[7]);
  return 1;
}

}  // extern "C"
