// In-memory copies of engine entities, lists and blocks that share nothing with their source.

#include "app/model/entity_copies.h"

#include <cstring>

#include "app/model/list_walk.h"
#include "database/kventcopy.h"

namespace vorn {

// Copies entities, blocks and lists in depth: a block copies its entity list, and a list copies
// each item as a block or an entity, so the two functions call each other down through nested
// blocks.
entity* DuplicateEntity(const entity* source) { return source ? kv_copy_ent(source) : nullptr; }

block_ent* DuplicateBlock(const block_ent* source) {
  if (!source) return nullptr;
  block_ent* copy = kv_create_block_ent();
  if (!copy) return nullptr;
  copy->handle = source->handle;
  std::memcpy(copy->xref, source->xref, sizeof copy->xref);
  std::memcpy(copy->name, source->name, sizeof copy->name);
  std::memcpy(copy->alt_name, source->alt_name, sizeof copy->alt_name);
  std::memcpy(copy->layer, source->layer, sizeof copy->layer);
  copy->flags = source->flags;
  copy->basepnt = source->basepnt;
  copy->space = source->space;
  copy->entities = DuplicateEntityList(source->entities);
  return copy;
}

// A null list gives null, but an empty one gives an empty list.
list_hdr* DuplicateEntityList(const list_hdr* source) {
  if (!source) return nullptr;
  list_hdr* copy = ll_create_list();
  if (!copy) return nullptr;
  for (list_item* item : ListItems(source)) {
    // The item's data is untyped, so its datatype alone decides the cast.
    void* data = item->datatype == kBlockItem
                     ? static_cast<void*>(DuplicateBlock(static_cast<block_ent*>(item->data)))
                     : static_cast<void*>(DuplicateEntity(static_cast<entity*>(item->data)));
    // Adding at the tail keeps the source's order; an item whose copy is null is dropped, so the
    // copy can be shorter.
    if (data) ll_add_list_item(copy, LL_TAIL, data, item->datatype);
  }
  return copy;
}

}  // namespace vorn
