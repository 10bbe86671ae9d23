// LAYER table records.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"

extern "C" {

layer_tbl* kv_create_layer_tbl(const char* name) {
  auto* record = kv::createRecord<layer_tbl>("kv_create_layer_tbl");
  if (!record) return nullptr;
  kv_strcpy(record->name, sizeof record->name, name);
  kv_strcpy(record->linetype, sizeof record->linetype, "CONTINUOUS");
  return record;
}

void kv_init_layer_tbl(layer_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
  kv_strcpy(record->linetype, sizeof record->linetype, "CONTINUOUS");
}

}  // extern "C"
