// Leaders: each owns its MTEXT record, its vertex array and its value list.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"
#include "kernel/support/record_alloc.h"

extern "C" {

leader_ent* kv_create_leader_ent(void) {
  auto* record = kv::createRecord<leader_ent>("kv_create_leader");
  if (!record) return nullptr;
  record->mtext = kv_create_mtext_ent();
  if (!record->mtext) {
    kv::freeRecord(record);
    return nullptr;
  }
  return record;
}

void kv_init_leader_ent(leader_ent* record) {
  if (!record) return;
  kv::clearRecord(record);
  record->mtext = kv_create_mtext_ent();
}

// The vertex array and the value list are the leader's own (a copy of the
// entity duplicates both), so they go with it.
void kv_purge_leader_ent(leader_ent* record) {
  if (!record) return;
  kv_purge_mtext_ent(record->mtext);
  kv::freeRecord(record->verts);
  kv::purgeOwnedList(record->values);
  kv::freeRecord(record);
}

}  // extern "C"
