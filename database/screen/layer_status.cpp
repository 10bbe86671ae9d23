// Layers switched on, off and locked through a screen context's slots, and
// the test that decides whether an entity's layer is shown.

#include "database/kvscreen.h"
#include "database/screen/slot_lookup.h"

#include <algorithm>
#include <span>

namespace {

constexpr char kAllLayers[] = "KV_ALL";
// Switching on keeps only the bits from frozen-in-new-viewports to in-use.
constexpr int32_t kKeptWhenOn = 126;

template <class Change>
int32_t changeLayers(scrn_glb* context, const char* name, Change change) {
  if (!context || !name) return 0;
  if (kv::sameName(name, kAllLayers)) {
    for (layer_tbl* layer : context->layer_slot)
      if (layer) change(*layer);
    return 1;
  }
  layer_tbl* layer = kv::findInSlots<layer_tbl>(context->layer_slot, name);
  if (!layer) return 0;
  change(*layer);
  return 1;
}

}  // namespace

extern "C" {

int32_t kv_set_layer_on(scrn_glb* context, const char* name) {
  return changeLayers(context, name, [](layer_tbl& layer) { layer.flags &= kKeptWhenOn; });
}

int32_t kv_set_layer_off(scrn_glb* context, const char* name) {
  return changeLayers(context, name,
                      [](layer_tbl& layer) { layer.flags |= KV_LAYER_OFF | KV_LAYER_FROZEN; });
}

int32_t kv_set_layer_locked(scrn_glb* context, const char* name) {
  return changeLayers(context, name, [](layer_tbl& layer) { layer.flags |= KV_LAYER_LOCKED; });
}

// Only the occupied slots count; a layer that is off but not frozen leaves the
// decision to a later slot of the same name.
int32_t kv_layer_thawed(const scrn_glb* context, const entity* record) {
  if (!context || !record || context->layer_count < 1) return 0;
  const auto count = static_cast<std::size_t>(std::min(context->layer_count, KV_LAYER_SLOTS));
  for (const layer_tbl* layer : std::span(context->layer_slot).first(count)) {
    if (!layer || !kv::sameName(layer->name, record->layer)) continue;
    if (kv_layer_frozen(layer)) return 0;
    if (kv_layer_on(layer)) return 1;
  }
  return 0;
}

}  // extern "C"
