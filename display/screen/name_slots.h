#pragma once
// The four slot tables of a screen context over the drawing's lists.

#include "database/kvdata.h"
#include "database/kvscreen.h"

#include <cstring>

namespace kvview {

inline constexpr char kAllNames[] = "KV_ALL";

template <typename Record>
struct SlotTable {
  Record** slots;
  int32_t& count;
  int32_t capacity;
  list_hdr* list;
};

inline SlotTable<layer_tbl> layerSlots(scrn_glb* context) {
  return {context->layer_slot, context->layer_count, KV_LAYER_SLOTS,
          context->drawing ? context->drawing->layer_list : nullptr};
}
inline SlotTable<ltype_tbl> lineStyleSlots(scrn_glb* context) {
  return {context->line_style_slot, context->line_style_count, KV_LINE_STYLE_SLOTS,
          context->drawing ? context->drawing->ltype_list : nullptr};
}
inline SlotTable<material_tbl> materialSlots(scrn_glb* context) {
  return {context->material_slot, context->material_count, KV_MATERIAL_SLOTS,
          context->drawing ? context->drawing->material_list : nullptr};
}
inline SlotTable<vport_tbl> viewportSlots(scrn_glb* context) {
  return {context->vport_slot, context->viewport_count, KV_VPORT_SLOTS,
          context->drawing ? context->drawing->vport_list : nullptr};
}

template <typename Record>
bool hasName(const Record* record, const char* name) {
  return record && std::strncmp(record->name, name, sizeof record->name) == 0;
}

// Calls visit with each record of the list in order until it returns false;
// the list's current item stays where the walk stopped.
template <typename Record, typename Visit>
void walk(list_hdr* list, Visit visit) {
  if (ll_set_list_currpntr(list, 0) != 0) return;
  do {
    if (!visit(static_cast<Record*>(ll_get_list_data(list)))) return;
  } while (ll_set_list_currpntr(list, 2) == 2);
}

template <typename Record>
void clearSlots(SlotTable<Record> table) {
  for (int32_t slot = 0; slot < table.capacity; ++slot) table.slots[slot] = nullptr;
  table.count = 0;
}

}  // namespace kvview
