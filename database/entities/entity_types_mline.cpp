// Multi-lines and their vertex records, which the multi-line owns.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"

extern "C" {

mline_ent* kv_create_mline_ent(void) { return kv::createRecord<mline_ent>("kv_create_mline"); }

// Not the 3DFACE reset: with its embedded list header a multi-line is the
// larger record.
void kv_init_mline_ent(mline_ent* record) {
  if (record) kv::clearRecord(record);
}

void kv_purge_mline_ent(mline_ent* record) {
  if (!record) return;
  kv::freeOwnedItems(&record->vertices);
  kv::freeRecord(record);
}

mlvert* kv_create_mlvert(void) { return kv::createRecord<mlvert>("kv_create_mlvert"); }

}  // extern "C"
