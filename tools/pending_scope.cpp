// Pending properties for one construction.

#include "tools/pending_scope.h"

#include "database/kventity.h"

#include <algorithm>
#include <array>

namespace kvtools {

// Swaps the pending entity's colour, layer and line type into the drawing on construction and puts
// the saved values back on destruction. flags_ decides in both places which of them are touched.
// finish has to run while the scope still lives, because the destructor re-initialises the pending
// entity that finish reads.
PendingScope::PendingScope(data_area& drawing) : PendingScope(drawing, drawing.action_flags) {}

PendingScope::PendingScope(data_area& drawing, int32_t flags) : drawing_(drawing), flags_(flags) {
  const entity* pending = drawing_.spare_entity;
  // Without a pending entity these three bits are dropped, so the destructor does not put back a
  // setting that was never saved here.
  if (!pending) flags_ &= ~(0x2 | 0x4 | 0x8);
  if (flags_ & 0x2) colour_ = kv_set_sys_color(&drawing_, pending->color);
  if (flags_ & 0x8) {
    kv_get_sys_layer(&drawing_, layer_);
    kv_set_sys_layer(&drawing_, pending->layer);
  }
  if (flags_ & 0x4) {
    kv_get_sys_ltype(&drawing_, line_type_);
    kv_set_sys_ltype(&drawing_, pending->line_style);
  }
}

PendingScope::~PendingScope() {
  if (flags_ & 0x2) kv_set_sys_color(&drawing_, colour_);
  if (flags_ & 0x8) kv_set_sys_layer(&drawing_, layer_);
  if (flags_ & 0x4) kv_set_sys_ltype(&drawing_, line_type_);
  if (entity* pending = drawing_.spare_entity) {
    // Re-initialising clears the record whole; the drawing lists it was made
    // with stay its own.
    const auto lists = std::to_array(pending->drawing_list);
    kv_init_entity(pending);
    std::ranges::copy(lists, pending->drawing_list);
  }
  drawing_.action_flags = 0;
}

void PendingScope::finish(entity* built) const {
  const entity* pending = drawing_.spare_entity;
  if (!built || !pending) return;
  if (flags_ & 0x40) kv_set_entity_penwidth(built, pending->penwidth);
  if (flags_ & 0x1000) kv_set_entity_thickness(built, pending->thickness);
}

}  // namespace kvtools
