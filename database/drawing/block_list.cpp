// Block definitions enter and leave a database here, each paired with a
// BLOCK_RECORD record of its name.

#include "database/drawing/handle_slots.h"
#include "database/kvdata.h"
#include "database/entities/list_walk.h"

namespace {

// 0, with the block untouched and left to the caller, when the list has no
// room for it. A BLOCK_RECORD record that cannot be made or listed is left out.
int32_t add(data_area& d, block_ent& block) {
  if (!ll_add_list_item(d.blocks, LL_TAIL, &block, TABLE_BLOCK)) return 0;
  block.handle = kv_get_next_handle(&d);
  int32_t type = TABLE_BLOCK;
  kv_update_object_list(&d, HANDLE_ENTER, block.handle, &block, &type);
  if (!d.block_record_list) return ll_get_list_count(d.blocks);
  if (block_tbl* record = kv_create_block_tbl(block.name)) {
    if (ll_add_list_item(d.block_record_list, LL_TAIL, record, TABLE_BLOCK_RECORD))
      record->handle = kv_get_next_handle(&d);
    else
      kv_purge_block_tbl(record);
  }
  return ll_get_list_count(d.blocks);
}

// The record's handle is taken after the block's own, so the two never share a
// handle: the block's record is the first one of its name.
void removeBlockRecord(data_area& d, const char* name) {
  if (list_item* item = kv::findItem<block_tbl>(
          d.block_record_list, [name](const block_tbl& r) { return kv::sameName(r.name, name); }))
    kv_purge_block_tbl(static_cast<block_tbl*>(kv::unlinkItem(d.block_record_list, item)));
}

int32_t remove(data_area& d, const block_ent& given) {
  const bool by_handle = d.header && d.header->handling == 1;
  list_item* item = kv::findItem<block_ent>(d.blocks, [&](const block_ent& block) {
    return by_handle ? block.handle == given.handle : kv::sameName(block.name, given.name);
  });
  if (!item) return ll_get_list_count(d.blocks);
  auto* found = static_cast<block_ent*>(kv::unlinkItem(d.blocks, item));
  removeBlockRecord(d, found->name);
  kv::unindex(d, found->handle, found);
  kv_purge_block(found);
  return ll_get_list_count(d.blocks);
}

}  // namespace

extern "C" {

int32_t kv_update_block_list(data_area* database, int32_t operation, block_ent* record) {
  if (!database || (operation != UPDATE_ADD && operation != UPDATE_REMOVE)) return 0;
  if (!database->blocks) return -1;
  if (!record) return ll_get_list_count(database->blocks);
  return operation == UPDATE_ADD ? add(*database, *record) : remove(*database, *record);
}

}  // extern "C"
