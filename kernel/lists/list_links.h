#pragma once
// Shared by the list functions and the kernel code that reads lists.

#include "kernel/kvlist.h"

namespace kv {

// The item a removal at this position takes: the head, the tail, the current
// item's successor or predecessor, or (any other code) the current item. Null
// when the list is empty or that item does not exist.
list_item* removalTarget(const list_hdr* list, int32_t position);

// The first item from the head that matches, without moving the cursor. The
// tail is found through the header, never through a null link.
template <class Predicate>
list_item* findItem(const list_hdr* list, Predicate matches) {
  if (!list) return nullptr;
  for (list_item* item = list->head; item; item = item == list->tail ? nullptr : item->next)
    if (matches(*item)) return item;
  return nullptr;
}

// Visits every item from head to tail without moving the cursor.
template <class Visit>
void forEachItem(const list_hdr* list, Visit visit) {
  findItem(list, [&](const list_item& item) {
    visit(item);
    return false;
  });
}

}  // namespace kv
