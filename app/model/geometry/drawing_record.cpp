// The fields of a drawing's screen context that the model reads and sets.

#include "app/model/drawing_record.h"

#include "database/kvscreen.h"

namespace vorn {

// Reads a drawing's members straight from its scrn_glb without testing the pointer, so callers
// must pass a live drawing. The one setter goes through kv_set_no_draw and hands its result back.
HDC DrawingDc(const scrn_glb* drawing) { return drawing->hdc; }

std::int32_t SetDrawingNoOutput(scrn_glb* drawing, std::int32_t value) {
  return kv_set_no_draw(drawing, value);
}

data_area* DrawingDataArea(const scrn_glb* drawing) { return drawing->drawing; }

std::int32_t DrawingBackground(const scrn_glb* drawing) { return drawing->background; }

std::int32_t DrawingLayerCount(const scrn_glb* drawing) { return drawing->layer_count; }

// The slot is used as an index unchecked, so the caller keeps it within the array.
layer_tbl* DrawingLayer(const scrn_glb* drawing, std::int32_t slot) {
  return drawing->layer_slot[slot];
}

layer_tbl* DrawingCurrentLayer(const scrn_glb* drawing) {
  const std::int32_t slot = drawing->current_layer_slot;
  // A slot of -1 or KV_LAYER_SLOTS gives nullptr instead of a read outside the array.
  return slot >= 0 && slot < KV_LAYER_SLOTS ? drawing->layer_slot[slot] : nullptr;
}

vport_tbl* DrawingViewport(const scrn_glb* drawing, std::int32_t slot) {
  return drawing->vport_slot[slot];
}

POINT DrawingDeviceSize(const scrn_glb* drawing) { return {drawing->max_x, drawing->max_y}; }

}  // namespace vorn
