// Colour numbers to palette slots, and the pen colour of each slot.

#include "display/kvpalette.h"

namespace {

// Colour numbers become slots by colour mode and background, and slots index the context's pen
// colours. A lookup without a context gives slot -1, which the range check here turns into colour
// 0 instead of a read before the array.
constexpr bool inPalette(int32_t slot) { return slot >= 0 && slot < KV_PALETTE_SIZE; }

}  // namespace

extern "C" {

int32_t kv_get_palette_index(const scrn_glb* context, int32_t number) {
  if (!context) return -1;
  const bool computed = context->color_mode == 1;
  // Colours 1 to 6 and the special colours 9000 to 9007, by colour mode.
  constexpr int32_t kComputed[] = {252, 14, 94, 54, 174, 214, 134, 253};
  constexpr int32_t kFixed[] = {248, 1, 2, 3, 4, 5, 6, 255};
  // Indexed by the number itself: in fixed mode 1 gives slot 249 and 4 gives 254, while 0 and 7
  // keep theirs.
  constexpr int32_t kFixedPrimaries[] = {0, 249, 251, 250, 254, 252, 253, 7};
  if (number >= 0 && number <= 7) return computed ? number : kFixedPrimaries[number];
  if (number >= 8 && number <= 255) return number;
  if (number >= 9000 && number <= 9007)
    return computed ? kComputed[number - 9000] : kFixed[number - 9000];
  const bool light = context->background == 7;
  if (computed) return light ? 7 : 255;
  return light ? 0 : 7;
}

uint32_t kv_get_palette_rgb(const scrn_glb* context, int32_t slot) {
  return context && inPalette(slot) ? context->pen_colors[slot] : 0;
}

int32_t kv_set_palette_rgb(scrn_glb* context, int32_t slot, uint32_t value) {
  if (!context) return -1;
  // A slot out of range stores nothing but is still returned unchanged.
  if (inPalette(slot)) context->pen_colors[slot] = value;
  return slot;
}

int32_t kv_get_palette_rgb_index(const scrn_glb* context, uint32_t value) {
  if (!context) return -1;
  // The lowest slot wins among duplicates, and the flag byte must match too.
  for (int32_t slot = 0; slot < KV_PALETTE_SIZE; ++slot)
    if (context->pen_colors[slot] == value) return slot;
  return -1;
}

}  // extern "C"
