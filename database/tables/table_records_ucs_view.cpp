// UCS and VIEW table records.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"

extern "C" {

// The name is copied as given, with no fallback to "NONAME", so a caller who wants the same state
// as kv_init_ucs_tbl passes that name itself.
ucs_tbl* kv_create_ucs_tbl(const char* name) {
  auto* record = kv::createRecord<ucs_tbl>("kv_create_ucs_tbl");
  if (record) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

void kv_init_ucs_tbl(ucs_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
}

view_tbl* kv_create_view_tbl(const char* name) {
  auto* record = kv::createRecord<view_tbl>("kv_create_view_tbl");
  if (record) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

// Clears before naming, since clearing afterwards would wipe the name again.
void kv_init_view_tbl(view_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
}

}  // extern "C"
