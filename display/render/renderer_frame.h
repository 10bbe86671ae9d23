#pragma once
// The frame every entity renderer follows: the tests that skip an entity,
// its layer, colour and line type made current with the locked-layer colour,
// and every context field it changes put back when it ends.

#include "database/kvscreen.h"

#include "database/kventity.h"

#include <array>

namespace kvview {

// What a renderer's frame does beyond the common steps.
struct FrameRules {
  // Results for a null context or entity, and for a missing type record.
  int32_t missing_argument;
  int32_t missing_record;
  bool sets_pen_width;
  bool locked_layer_colour;
  bool makes_line_type_current;
  // Only the layer test, not the visibility and space tests, skips the entity.
  bool layer_test_only;
};

// False when the entity is not drawn now: in paper space while TILEMODE is
// 1, invisible, or on a layer that is off or frozen.
bool drawnNow(const scrn_glb* context, const entity* record, const FrameRules& rules);

// The same given layerSlotOf(context, record), so that a renderer looks its entity's
// layer up once for all the frame's tests.
bool drawnNow(const scrn_glb* context, const entity* record, const FrameRules& rules,
              int32_t layer_slot);

// The first layer slot holding the entity's layer; -1 when none does.
int32_t layerSlotOf(const scrn_glb* context, const entity* record);

// Makes the entity current for its renderer and puts the context back.
class RendererFrame {
 public:
  RendererFrame(scrn_glb* context, entity* record, const FrameRules& rules);
  // The same given layerSlotOf(context, record).
  RendererFrame(scrn_glb* context, entity* record, const FrameRules& rules, int32_t layer_slot);
  ~RendererFrame();
  RendererFrame(const RendererFrame&) = delete;
  RendererFrame& operator=(const RendererFrame&) = delete;

 private:
  scrn_glb* context_;
  entity* cur_entity_;
  int32_t color_, line_style_slot_, layer_slot_, viewport_, temp_color_, pen_width_;
  double pattern_length_;
  int32_t dash_count_;
  std::array<double, KV_DASH_ELEMENTS> dash_length_;
  std::array<int32_t, KV_DASH_ELEMENTS> dash_pen_;
};

// Runs draw(type record) inside the frame; the frame's result code, else 0.
template <typename Record, typename Draw>
int32_t renderInFrame(scrn_glb* context, entity* record, const FrameRules& rules, Draw&& draw) {
  if (!context || !record) return rules.missing_argument;
  const int32_t layer_slot = layerSlotOf(context, record);
  if (!drawnNow(context, record, rules, layer_slot)) return 0;
  auto* data = static_cast<Record*>(kv_get_entity_data(record));
  if (!data) return rules.missing_record;
  const RendererFrame frame(context, record, rules, layer_slot);
  draw(*data);
  return 0;
}

}  // namespace kvview
