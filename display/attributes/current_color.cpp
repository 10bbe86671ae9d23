// The current colour, with the temporary colour, BYLAYER and BYBLOCK
// resolved, and the colour pen made for it.

#include "display/attributes/current_color.h"
#include "display/kvattrib.h"
#include "display/kvdriver.h"
#include "display/pens/colour_pen.h"

namespace {

int32_t resolved(const scrn_glb* context, int32_t color) {
  if (color == KV_BYLAYER) {
    const int32_t slot = context->current_layer_slot;
    const layer_tbl* layer =
        slot >= 0 && slot < KV_LAYER_SLOTS ? context->layer_slot[slot] : nullptr;
    return layer ? layer->color : context->color;
  }
  if (color != KV_BYBLOCK) return color;
  if (!context->blk_active) return KV_BYBLOCK;
  if (!context->blk_nested) return context->color;
  if (context->block_color_set) return context->block_color;
  return context->background == 7 ? 0 : 7;
}

void makePen(scrn_glb* context) {
  if (context->graphics_on == 1) g_setcolor(context, context->color);
}

}  // namespace

extern "C" {

int32_t kv_set_current_color(scrn_glb* context, int32_t color) {
  if (!context) return 0;
  const int32_t previous = context->color;
  if (kvview::colourIsCurrent(context, color)) return previous;
  if (kvview::overridesColour(context->temp_color)) {
    kvview::releaseColourPen(context);
    context->color = context->temp_color;
    makePen(context);
    return previous;
  }
  if (color == KV_BYBLOCK && !context->blk_active) {
    context->block_color = KV_BYBLOCK;
    context->block_color_set = 1;
  }
  // A colour by layer or block often resolves to the one the pen was made for.
  const int32_t colour = resolved(context, color);
  if (context->pen && colour == context->color && kvview::colourPenFits(context)) return previous;
  kvview::releaseColourPen(context);
  context->color = colour;
  makePen(context);
  return previous;
}

int32_t kv_set_temp_color(scrn_glb* context, int32_t color) {
  if (!context) return 0;
  const int32_t previous = context->temp_color;
  context->temp_color = color;
  return previous;
}

int32_t kv_get_dos_color(int32_t color) { return color; }

}  // extern "C"
