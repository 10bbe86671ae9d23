#pragma once
// Shared by the list functions and the kernel code that reads lists.

#include "kernel/kvlist.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"

namespace kv {

// Appends an item for the data at the tail and makes it the current item;
// false after the memory-error box. Inline: the builders of long lists add
// every vertex through it.
inline bool appendItem(list_hdr* list, void* data, int32_t datatype) {
  auto* item = allocateRecord<list_item>("ll_add_list_item");
  if (!item) return false;
  *item = {data, datatype, list->tail, nullptr};
  if (list->tail)
    list->tail->next = item;
  else
    list->head = item;
  list->tail = list->current = item;
  ++list->count;
  return true;
}

// The item a removal at this position takes: the head, the tail, the current
// item's successor or predecessor, or (any other code) the current item. Null
// when the list is empty or that item does not exist.
list_item* removalTarget(const list_hdr* list, int32_t position);

}  // namespace kv
