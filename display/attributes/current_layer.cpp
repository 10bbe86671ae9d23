// The current layer slot, with layer "0" inside a block standing for the
// block's layer.

#include "display/attributes/current_layer.h"
#include "display/kvattrib.h"

#include <cstring>

namespace kvview {

int32_t firstLayerSlotNamed(const scrn_glb* context, const char* name) {
  for (int32_t slot = 0; slot < KV_LAYER_SLOTS; ++slot) {
    const layer_tbl* layer = context->layer_slot[slot];
    // The names of most layers differ in their first character, which decides alone.
    if (layer && layer->name[0] == name[0] &&
        std::strncmp(layer->name, name, sizeof layer->name) == 0)
      return slot;
  }
  return -1;
}

void makeLayerCurrent(scrn_glb* context, const char* name, int32_t slot) {
  if (context->blk_active == 1) {
    if (std::strcmp(name, "0") != 0) {
      if (slot >= 0) {
        context->current_layer_slot = slot;
        context->block_layer = slot;
        context->block_layer_set = 1;
        return;
      }
    } else if (context->blk_nested == 1 && context->block_layer_set == 1) {
      context->current_layer_slot = context->block_layer;
    } else {
      context->block_layer = context->current_layer_slot;
    }
  }
  if (slot >= 0) context->current_layer_slot = slot;
}

}  // namespace kvview

extern "C" void kv_set_current_layer(scrn_glb* context, const char* name) {
  if (!context || !name) return;
  kvview::makeLayerCurrent(context, name, kvview::firstLayerSlotNamed(context, name));
}
