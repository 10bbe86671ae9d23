// Paper-space viewport entities, which own the names of their frozen layers.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"

extern "C" {

viewport_ent* kv_create_viewport_ent(void) {
  return kv::createRecord<viewport_ent>("kv_create_viewport_ent");
}

void kv_init_viewport_ent(viewport_ent* record) {
  if (record) kv::clearRecord(record);
}

void kv_purge_viewport_ent(viewport_ent* record) {
  if (!record) return;
  kv::purgeOwnedList(record->frozen_layers);
  kv::freeRecord(record);
}

}  // extern "C"
