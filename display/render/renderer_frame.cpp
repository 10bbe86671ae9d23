// The renderer frame.

#include "display/render/renderer_frame.h"

#include "display/attributes/current_layer.h"
#include "display/kvattrib.h"
#include "display/kvpick.h"
#include "display/pens/colour_pen.h"

#include "database/kvdata.h"

#include <algorithm>
#include <cstring>

namespace kvview {

namespace {

constexpr int32_t kAllPlaces = 9000;
constexpr int32_t kLockedLayerColour = 9007;

// The look-ups by the whole name and the one within the field agree on the first slot
// whenever the name ends inside a layer record's name field.
bool endsInField(const char* name) {
  return strnlen(name, sizeof(layer_tbl::name)) < sizeof(layer_tbl::name);
}

// kv_layer_thawed given the first slot holding the entity's layer.
bool thawedIn(const scrn_glb* context, const entity* record, int32_t slot) {
  if (!endsInField(record->layer)) return kv_layer_thawed(context, record) == 1;
  if (slot < 0 || slot >= context->layer_count) return false;
  const layer_tbl* layer = context->layer_slot[slot];
  if (kv_layer_frozen(layer)) return false;
  // A layer that is off but not frozen leaves the decision to a later slot of its name.
  return kv_layer_on(layer) || kv_layer_thawed(context, record) == 1;
}

// kv_get_layer(context, 0, name) given the first slot holding the layer.
const layer_tbl* layerIn(const scrn_glb* context, const char* name, int32_t slot) {
  if (!endsInField(name)) return kv_get_layer(context, 0, name);
  return slot >= 0 ? context->layer_slot[slot] : nullptr;
}

bool shownBySpace(const scrn_glb* context, const entity* record, const FrameRules& rules) {
  if (rules.layer_test_only) return true;
  return !(kv_get_sys_tilemode(context->drawing) == 1 && record->space == 1) &&
         record->visible == 0;
}

}  // namespace

int32_t layerSlotOf(const scrn_glb* context, const entity* record) {
  return firstLayerSlotNamed(context, record->layer);
}

bool drawnNow(const scrn_glb* context, const entity* record, const FrameRules& rules) {
  return shownBySpace(context, record, rules) && kv_layer_thawed(context, record) == 1;
}

bool drawnNow(const scrn_glb* context, const entity* record, const FrameRules& rules,
              int32_t layer_slot) {
  return shownBySpace(context, record, rules) && thawedIn(context, record, layer_slot);
}

RendererFrame::RendererFrame(scrn_glb* context, entity* record, const FrameRules& rules)
    : RendererFrame(context, record, rules, layerSlotOf(context, record)) {}

RendererFrame::RendererFrame(scrn_glb* context, entity* record, const FrameRules& rules,
                             int32_t layer_slot)
    : context_(context),
      cur_entity_(context->cur_entity),
      color_(context->color),
      line_style_slot_(context->current_line_style_slot),
      layer_slot_(context->current_layer_slot),
      viewport_(context->current_viewport),
      temp_color_(context->temp_color),
      pen_width_(context->pen_width),
      pattern_length_(context->pattern_length),
      dash_count_(context->dash_count) {
  std::copy_n(context->dash_length, KV_DASH_ELEMENTS, dash_length_.begin());
  std::copy_n(context->dash_pen, KV_DASH_ELEMENTS, dash_pen_.begin());
  context->cur_entity = record;
  kv_clear_pick_blk(context, kAllPlaces, record);
  if (rules.sets_pen_width) context->pen_width = record->penwidth;
  const layer_tbl* layer =
      rules.locked_layer_colour ? layerIn(context, record->layer, layer_slot) : nullptr;
  if (layer && kv_layer_locked(layer) == 1) context->temp_color = kLockedLayerColour;
  makeLayerCurrent(context, record->layer, layer_slot);
  kv_set_current_color(context, record->color);
  // Measuring the extents never walks a dash pattern.
  if (rules.makes_line_type_current)
    kv_set_current_linestyle(context, context->measuring == 1 ? "CONTINUOUS" : record->line_style);
}

RendererFrame::~RendererFrame() {
  // A pen made for the entity's colour must not outlive that colour.
  if (context_->color != color_) releaseColourPen(context_);
  context_->cur_entity = cur_entity_;
  context_->color = color_;
  context_->current_line_style_slot = line_style_slot_;
  context_->current_layer_slot = layer_slot_;
  context_->current_viewport = viewport_;
  context_->temp_color = temp_color_;
  context_->pen_width = pen_width_;
  context_->pattern_length = pattern_length_;
  context_->dash_count = dash_count_;
  std::ranges::copy(dash_length_, context_->dash_length);
  std::ranges::copy(dash_pen_, context_->dash_pen);
}

}  // namespace kvview
