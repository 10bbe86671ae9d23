// The DIMENSION record, which owns its text.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"
#include "kernel/support/record_alloc.h"

extern "C" {

dim_ent* kv_create_dim_ent(void) { return kv::createRecord<dim_ent>("kv_create_dim_ent"); }

void kv_init_dim_ent(dim_ent* record) {
  if (record) kv::clearRecord(record);
}

void kv_purge_dim_ent(dim_ent* record) {
  if (!record) return;
  kv::freeRecord(record->text);
  kv::freeRecord(record);
}

}  // extern "C"
