// The common entity record: creation, reset and release.

#include "database/kventity.h"
#include "kernel/lists/record_alloc.h"

#include <cstring>

namespace {

void setDefaults(entity* record) {
  *record = entity{};
  kv_strcpy(record->layer, sizeof record->layer, "0");
  kv_strcpy(record->line_style, sizeof record->line_style, "BYLAYER");
  record->color = 256;
  record->coordsys = {0.0, 0.0, 1.0};
  record->reserved = -1;
  record->lscale = 1.0;
  record->penwidth = 1;
  kv_init_entity_bdry(record->bdry);
}

// A list that cannot be made stays null; the entity is usable without it.
void createDrawingLists(entity* record) {
  for (auto& list : record->drawing_list) list = ll_create_list();
}

void purgeDrawingLists(entity* record) {
  for (auto& list : record->drawing_list) {
    kv_purge_drawing_list(list);
    list = nullptr;
  }
}

}  // namespace

extern "C" {

entity* kv_create_entity(void) {
  auto* record = kv::createRecord<entity>("kv_create_entity");
  if (!record) return nullptr;
  setDefaults(record);
  createDrawingLists(record);
  return record;
}

void kv_init_entity(entity* record) {
  if (record) setDefaults(record);
}

int32_t kv_purge_entity(entity* record) {
  if (!record) return 0;
  kv_purge_entity_data(record);
  kv_purge_extended_data(record->extdata);
  kv_purge_base_entity(record);
  return 0;
}

void kv_purge_base_entity(entity* record) {
  if (!record) return;
  purgeDrawingLists(record);
  kv::freeRecord(record);
}

int32_t kv_purge_extended_data(list_hdr* list) {
  if (!list) return 0;
  while (list->head) {
    const int32_t datatype = list->head->datatype;
    void* data = ll_pop_list(list);
    if (datatype == LL_RNUMBER || datatype == LL_INUMBER || datatype == LL_STRING)
      kv::freeRecord(data);
  }
  ll_purge_list(list);
  return 0;
}

int32_t kv_clear_entity_list(list_hdr* list) {
  if (!list) return 0;
  while (list->head) kv_purge_entity(static_cast<entity*>(ll_pop_list(list)));
  return 0;
}

int32_t kv_purge_entity_list(list_hdr* list) {
  if (!list) return 0;
  kv_clear_entity_list(list);
  ll_purge_list(list);
  return 0;
}

}  // extern "C"
