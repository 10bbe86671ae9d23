#pragma once
// What a text, shape or dimension renderer sets up around its drawing and
// puts back afterwards: the entity's layer (colour 9007 when locked), colour,
// line type and pen width, the entity being drawn and its coordinate system,
// the current viewport and the glyph matrix switch.

#include "database/kvscreen.h"
#include "display/render/renderer_frame.h"

namespace kvview {

// 1 when the entity is not drawn now: in paper space while TILEMODE is 1, or
// invisible.
bool hiddenNow(const scrn_glb* context, const entity* record);

// Whether the entity's layer, whose first slot is layer_slot (layerSlotOf), is on and
// thawed, as kv_layer_thawed finds it.
bool layerThawed(const scrn_glb* context, const entity* record, int32_t layer_slot);

class EntityFrame {
 public:
  EntityFrame(scrn_glb* context, entity* record);
  // The same given layerSlotOf(context, record).
  EntityFrame(scrn_glb* context, entity* record, int32_t layer_slot);
  ~EntityFrame();
  EntityFrame(const EntityFrame&) = delete;
  EntityFrame& operator=(const EntityFrame&) = delete;

 private:
  RendererFrame frame_;
  scrn_glb* c_;
  int32_t glyph_matrix_on_, recording_;
  ecs_def entity_cs_;
};

// The entity's coordinate system into entity_cs when its extrusion is not +Z.
void useEntityCoordinates(scrn_glb* context, const entity* record);

}  // namespace kvview
