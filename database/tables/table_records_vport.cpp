// VPORT table records and the line-width entries that hang under them. A
// viewport owns its frozen-layer names and its line widths; its entity lists
// only point at entities of the drawing.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"

#include <algorithm>
#include <iterator>

namespace {

void setIdentity(double (&matrix)[16]) {
  std::fill(std::begin(matrix), std::end(matrix), 0.0);
  for (int i = 0; i < 4; ++i) matrix[i * 5] = 1.0;
}

// The fields that do not start at zero, on a zeroed record.
void setDefaults(vport_tbl& record) {
  kv_strcpy(record.name, sizeof record.name, "NONAME");
  record.upper_right = {1.0, 1.0};
  record.view_center = {6.0, 4.5};
  record.snap_spacing = {1.0, 1.0};
  record.view_direction = {0.0, 0.0, 1.0};
  record.view_height = 9.0;
  record.aspect_ratio = 1.333333;
  record.view_distance = 1000000.0;
  record.view_scale = 1.0;
  record.circle_zoom = 100;
  record.fast_zoom = 1;
  record.ucsicon = 1;
  setIdentity(record.ucs_matrix);
  record.render_count = 1;
  record.render_factor = 0.4;
  record.scale_factor = 1.0;
  record.scale = record.scale_x = record.scale_y = record.zoom_factor = 1.0;
  record.render_mode = 4;
}

}  // namespace

extern "C" {

// A new viewport shows the world window (0, 0)-(12, 9) from above, with a
// grid of unit spacing in the display library's own grid style.
vport_tbl* kv_create_vport_tbl(const char* name) {
  auto* record = kv::createRecord<vport_tbl>("kv_create_vport_tbl");
  if (!record) return nullptr;
  setDefaults(*record);
  if (name) kv_strcpy(record->name, sizeof record->name, name);
  record->grid_spacing = {1.0, 1.0};
  record->fast_zoom = 0;
  record->grid_style = 2;
  record->grid_kind = 9000;
  return record;
}

void kv_init_vport_tbl(vport_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  setDefaults(*record);
}

void kv_purge_vport_tbl(vport_tbl* record) {
  if (!record) return;
  kv_purge_line_width_list(record->line_widths);
  kv_purge_vport_ent_list(record);
  kv_purge_vport_flayers_list(record);
  kv::freeRecord(record);
}

int32_t kv_purge_vport_flayers_list(vport_tbl* record) {
  list_hdr* list = record ? record->frozen_layers : nullptr;
  kv::freeOwnedItems(list);
  if (record) record->frozen_layers = nullptr;
  return ll_purge_list(list);
}

void kv_purge_vport_ent_list(vport_tbl* record) {
  if (!record) return;
  for (list_hdr& list : record->entity_lists) kv::drainList(&list, [](void*, int32_t) {});
}

line_width* kv_create_line_width(void) {
  return kv::createRecord<line_width>("kv_create_line_width");
}

void kv_purge_line_width_list(list_hdr* list) { kv::purgeOwnedList(list); }

}  // extern "C"
