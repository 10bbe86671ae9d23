// The current line style and the dash pattern it gives the patterned line
// drawer.

#include "display/kvattrib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace {

bool named(const ltype_tbl* style, const char* name) {
  return style && std::strncmp(style->name, name, sizeof style->name) == 0;
}

const ltype_tbl* styleIn(const scrn_glb* context, int32_t slot) {
  return slot >= 0 && slot < KV_LINE_STYLE_SLOTS ? context->line_style_slot[slot] : nullptr;
}

// The pattern starts and ends in the middle of its first dash: the first
// element is split into halves placed first and last. A shape or text element
// makes the style draw solid.
void loadPattern(scrn_glb* context, const ltype_tbl* style) {
  if (!style) return;
  if (style->dash_count <= 0) {
    context->pattern_length = 0.0;
    return;
  }
  const int32_t count = std::min<int32_t>(style->dash_count, KV_LTYPE_ELEMENTS);
  const auto elements = std::span(style->elements, count);
  if (std::ranges::any_of(elements, [](const ltype_element& e) { return e.element_type != 0; })) {
    context->pattern_length = 0.0;
    return;
  }
  context->pattern_length = style->pattern_length;
  auto put = [context](int32_t index, double length) {
    context->dash_length[index] = std::fabs(length);
    context->dash_pen[index] = length >= 0.0 ? 1 : 0;
  };
  const double half = elements[0].dash_length / 2.0;
  put(0, half);
  for (int32_t i = 1; i < count; ++i) put(i, elements[i].dash_length);
  put(count, half);
  context->dash_count = count + 1;
}

// Slot 0 unless a slot holds the name, whose pattern is then loaded.
void select(scrn_glb* context, const char* name) {
  context->current_line_style_slot = 0;
  for (int32_t slot = 0; slot < std::min(context->line_style_count, KV_LINE_STYLE_SLOTS); ++slot) {
    if (named(context->line_style_slot[slot], name)) {
      context->current_line_style_slot = slot;
      loadPattern(context, context->line_style_slot[slot]);
      return;
    }
  }
}

const char* layerLineStyle(const scrn_glb* context) {
  const int32_t slot = context->current_layer_slot;
  const layer_tbl* layer = slot >= 0 && slot < KV_LAYER_SLOTS ? context->layer_slot[slot] : nullptr;
  if (!layer) layer = context->layer_slot[0];
  return layer ? layer->linetype : "";
}

}  // namespace

extern "C" const char* kv_set_current_linestyle(scrn_glb* context, const char* name) {
  if (!context) return nullptr;
  const ltype_tbl* current = styleIn(context, context->current_line_style_slot);
  const char* previous = current ? current->name : nullptr;
  if (!name) {
    context->current_line_style_slot = 0;
    return nullptr;
  }
  if (named(current, name)) return previous;
  if (std::strcmp(name, "BYLAYER") == 0) name = layerLineStyle(context);
  if (context->blk_active == 1) {
    if (std::strcmp(name, "BYBLOCK") != 0) {
      select(context, name);
      context->block_ltype = context->current_line_style_slot;
      context->block_ltype_set = 1;
      return previous;
    }
    context->current_line_style_slot = 0;
    if (context->blk_nested != 1) return previous;
    const ltype_tbl* remembered =
        context->block_ltype_set == 1 ? styleIn(context, context->block_ltype) : nullptr;
    name = remembered ? remembered->name : "CONTINUOUS";
  }
  select(context, name);
  return previous;
}
