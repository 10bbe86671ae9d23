// Block definitions: a named group of entities that the block owns.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"

extern "C" {

block_ent* kv_create_block_ent(void) { return kv::createRecord<block_ent>("kv_create_block_ent"); }

int32_t kv_init_block_ent(block_ent* record) {
  if (record) kv::clearRecord(record);
  return 0;
}

int32_t kv_purge_block(block_ent* record) {
  if (!record) return 0;
  kv_purge_entity_list(record->entities);
  kv::freeRecord(record);
  return 0;
}

int32_t kv_purge_block_list(list_hdr* list) {
  if (!list) return 0;
  kv::drainList(list, [](void* block, int32_t) { kv_purge_block(static_cast<block_ent*>(block)); });
  ll_purge_list(list);
  return 0;
}

}  // extern "C"
