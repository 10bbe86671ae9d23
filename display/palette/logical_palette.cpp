// The context's logical palette and the pen colours made from the same
// colours, both through the brightness curve.

#include "display/kvdevice.h"
#include "display/kvpalette.h"

#include "database/kventtypes.h"
#include "platform/gdi/device_contexts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>

namespace {

PALETTEENTRY corrected(const rgb_color& color) {
  return {static_cast<BYTE>(kv_gamma_correction_256(color.red)),
          static_cast<BYTE>(kv_gamma_correction_256(color.green)),
          static_cast<BYTE>(kv_gamma_correction_256(color.blue)), 0};
}

// The first count colours through the curve, without flags. Every new context
// corrects the same default colours twice, for its palette and its pens: the
// last colours corrected are kept with their result.
std::span<const PALETTEENTRY> correctedColors(const rgb_color* colors, int32_t count) {
  struct Correction {
    std::array<rgb_color, KV_PALETTE_SIZE> colors;
    std::array<PALETTEENTRY, KV_PALETTE_SIZE> entries;
    int32_t count = -1;
  };
  thread_local Correction last;
  const auto used = static_cast<std::size_t>(count);
  if (count != last.count || std::memcmp(colors, last.colors.data(), used * sizeof *colors) != 0) {
    std::copy_n(colors, used, last.colors.begin());
    std::transform(colors, colors + used, last.entries.begin(), corrected);
    last.count = count;
  }
  return std::span(last.entries).first(used);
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
  const std::span<const PALETTEENTRY> entries =
      correctedColors(colors, std::clamp(count, 0, KV_PALETTE_SIZE));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PALETTEENTRY entry = entries[i];
    entry.peFlags = PC_NOCOLLAPSE;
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
  const std::span<const PALETTEENTRY> entries = correctedColors(colors, KV_PALETTE_SIZE);
  for (std::size_t i = 0; i < entries.size(); ++i)
    context->pen_colors[i] = PALETTERGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
}

void kv_remappalette(scrn_glb* context, int32_t slot, float red, float green, float blue) {
  if (!context || !context->palette_record || slot < 0 || slot >= KV_PALETTE_SIZE) return;
  const PALETTEENTRY entry = corrected({red, green, blue});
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
