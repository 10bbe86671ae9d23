#pragma once
// The drawing's pending properties applied for one construction: the colour
// (flag 0x2), line type (0x4) and layer (0x8) of the pending entity are the
// drawing's until the scope ends; then the drawing gets its own back, the
// pending entity is re-initialised and the action flags cleared.
//
// Header-only: it calls nothing but kvbase, so the construction machines and
// the tool library's typed builders each compile this one definition and no
// C++ crosses a library's flat interface.

#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventplaces.h"

#include <algorithm>
#include <array>

namespace kvview {

constexpr int32_t kPendingColour = 0x2;
constexpr int32_t kPendingLineType = 0x4;
constexpr int32_t kPendingLayer = 0x8;

class PendingScope {
 public:
  // The drawing's action flags choose the properties.
  explicit PendingScope(data_area& drawing) : PendingScope(drawing, drawing.action_flags) {}

  PendingScope(data_area& drawing, int32_t flags) : drawing_(drawing), flags_(flags) {
    const entity* pending = drawing_.spare_entity;
    if (!pending) flags_ &= ~(kPendingColour | kPendingLineType | kPendingLayer);
    if (flags_ & kPendingColour) colour_ = kv_set_sys_color(&drawing_, pending->color);
    if (flags_ & kPendingLayer) {
      kv_get_sys_layer(&drawing_, layer_);
      kv_set_sys_layer(&drawing_, pending->layer);
    }
    if (flags_ & kPendingLineType) {
      kv_get_sys_ltype(&drawing_, line_type_);
      kv_set_sys_ltype(&drawing_, pending->line_style);
    }
  }

  ~PendingScope() {
    if (flags_ & kPendingColour) kv_set_sys_color(&drawing_, colour_);
    if (flags_ & kPendingLayer) kv_set_sys_layer(&drawing_, layer_);
    if (flags_ & kPendingLineType) kv_set_sys_ltype(&drawing_, line_type_);
    if (entity* pending = drawing_.spare_entity) {
      // Re-initialising clears the record whole; the drawing lists it was
      // made with stay its own, and the places block goes.
      const auto lists = std::to_array(pending->drawing_list);
      kv::dropPlaces(*pending);
      kv_init_entity(pending);
      std::ranges::copy(lists, pending->drawing_list);
    }
    drawing_.action_flags = 0;
  }

  PendingScope(const PendingScope&) = delete;
  PendingScope& operator=(const PendingScope&) = delete;

  int32_t flags() const { return flags_; }

  // Pen width (0x40) and thickness (0x1000) of the pending entity.
  void finish(entity* built) const {
    const entity* pending = drawing_.spare_entity;
    if (!built || !pending) return;
    if (flags_ & 0x40) kv_set_entity_penwidth(built, pending->penwidth);
    if (flags_ & 0x1000) kv_set_entity_thickness(built, pending->thickness);
  }

 private:
  data_area& drawing_;
  int32_t flags_;
  int32_t colour_ = 0;
  char layer_[32] = {};
  char line_type_[32] = {};
};

}  // namespace kvview
