// Layer, line-type, viewport and material records found by name through a
// screen context.

#include "database/kvdata.h"
#include "database/kvscreen.h"
#include "database/screen/slot_lookup.h"

#include <cstring>
#include <iterator>
#include <string_view>

extern "C" {

// Finds records by name in a context's slot arrays. Layers, line types and viewports go through
// findTableRecord, which tries the slots and then, for flag 1, the drawing's list picked by the
// member pointer; material ids come from the slots alone. The context is tested before that call
// because its slot array is read to make the argument.
layer_tbl* kv_get_layer(const scrn_glb* context, int32_t flag, const char* name) {
  if (!context) return nullptr;
  // The whole array is passed, not just layer_count slots, so a layer beyond the count is found
  // too.
  return kv::findTableRecord<layer_tbl>(context, context->layer_slot, flag, &data_area::layer_list,
                                        name);
}

ltype_tbl* kv_get_line_style(const scrn_glb* context, int32_t flag, const char* name) {
  if (!context) return nullptr;
  return kv::findTableRecord<ltype_tbl>(context, context->line_style_slot, flag,
                                        &data_area::ltype_list, name);
}

vport_tbl* kv_get_vport(const scrn_glb* context, int32_t flag, const char* name) {
  if (!context) return nullptr;
  return kv::findTableRecord<vport_tbl>(context, context->vport_slot, flag, &data_area::vport_list,
                                        name);
}

// A material name may fill its field without a terminator.
int32_t kv_get_material_id(const scrn_glb* context, const char* name) {
  if (!context || !name) return -1;
  const auto& slots = context->material_slot;
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    if (!slots[i]) continue;
    const char* stored = slots[i]->name;
    // strnlen stops at the field's end, so a full field compares by its whole length. With
    // duplicates the lowest index wins.
    if (std::string_view(stored, strnlen(stored, sizeof slots[i]->name)) == name)
      return static_cast<int32_t>(i);
  }
  return -1;
}

}  // extern "C"
