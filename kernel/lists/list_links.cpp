// Linking and unlinking items, moving the cursor and reordering a list. Every
// operation at the head, the tail or the cursor takes constant time. The ends
// are found through the header alone: a caller may have linked the head's prev
// to the tail, so an end item's outer link is never followed.

#include "kernel/kvlist.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/record_alloc.h"

#include <cstdlib>
#include <utility>

namespace {

list_item* successor(const list_hdr* list, const list_item* item) {
  return item == list->tail ? nullptr : item->next;
}

list_item* predecessor(const list_hdr* list, const list_item* item) {
  return item == list->head ? nullptr : item->prev;
}

// Links the item between two neighbours; a missing neighbour makes it an end.
void linkBetween(list_hdr* list, list_item* item, list_item* before, list_item* after) {
  item->prev = before;
  item->next = after;
  if (before)
    before->next = item;
  else
    list->head = item;
  if (after)
    after->prev = item;
  else
    list->tail = item;
}

// Where the cursor goes after a removal: neighbours are those of the current
// item after the unlinking, or the removed item's former ones when it was the
// current item.
list_item* cursorAfterRemoval(const list_hdr* list, const list_item* removed, list_item* before,
                              list_item* after, int32_t move) {
  list_item* current = list->current;
  const bool removedCurrent = current == removed || !current;
  switch (move) {
    case LL_HEAD: return list->head;
    case LL_TAIL: return list->tail;
    case LL_NEXT: {
      list_item* item = removedCurrent ? after : successor(list, current);
      return item ? item : list->head;
    }
    case LL_PREV: {
      list_item* item = removedCurrent ? before : predecessor(list, current);
      return item ? item : list->tail;
    }
    default:
      // The freed item cannot stay the cursor: it gives way to its former successor.
      if (!removedCurrent) return current;
      return after ? after : list->head;
  }
}

}  // namespace

namespace kv {

list_item* removalTarget(const list_hdr* list, int32_t position) {
  if (!list || !list->head) return nullptr;
  list_item* current = list->current;
  switch (position) {
    case LL_HEAD: return list->head;
    case LL_TAIL: return list->tail;
    case LL_NEXT: return current ? successor(list, current) : nullptr;
    case LL_PREV: return current ? predecessor(list, current) : nullptr;
    default: return current;
  }
}

}  // namespace kv

extern "C" {

int32_t ll_add_list_item(list_hdr* list, int32_t position, void* data, int32_t datatype) {
  if (!list) return 0;
  list_item* current = list->current;
  const bool withinList = list->head && (position == LL_HEAD || (position == LL_NEXT && current) ||
                                         (position == LL_PREV && current));
  if (!withinList) return kv::appendItem(list, data, datatype) ? 1 : 0;
  auto* item = kv::allocateRecord<list_item>("ll_add_list_item");
  if (!item) return 0;
  *item = {data, datatype, nullptr, nullptr};

  if (position == LL_HEAD)
    linkBetween(list, item, nullptr, list->head);
  else if (position == LL_NEXT)
    linkBetween(list, item, current, successor(list, current));
  else
    linkBetween(list, item, predecessor(list, current), current);

  list->current = item;
  ++list->count;
  return 1;
}

int32_t ll_push_list(list_hdr* list, void* data, int32_t datatype) {
  return ll_add_list_item(list, LL_HEAD, data, datatype);
}

void* ll_delete_list_item(list_hdr* list, int32_t position, int32_t move) {
  list_item* item = kv::removalTarget(list, position);
  if (!item) return nullptr;

  list_item* before = predecessor(list, item);
  list_item* after = successor(list, item);
  if (before)
    before->next = after;
  else
    list->head = after;
  if (after)
    after->prev = before;
  else
    list->tail = before;

  list->current = cursorAfterRemoval(list, item, before, after, move);
  void* data = item->data;
  std::free(item);
  if (--list->count <= 0) *list = list_hdr{};
  return data;
}

void* ll_pop_list(list_hdr* list) { return ll_delete_list_item(list, LL_HEAD, LL_HEAD); }

int32_t ll_set_list_currpntr(list_hdr* list, int32_t mode) {
  if (!list || !list->head) return 1;
  list_item*& current = list->current;
  switch (mode) {
    case LL_HEAD: current = list->head; return 0;
    case LL_TAIL: current = list->tail; return 1;
    case LL_NEXT:
      if (!current || current == list->tail) {
        current = list->head;
        return 0;
      }
      current = current->next;
      return 2;
    case LL_PREV:
      if (!current || current == list->head) {
        current = list->tail;
        return 1;
      }
      current = current->prev;
      return 3;
    default: return mode;
  }
}

int32_t ll_get_list_array(list_hdr* list, void** array) {
  if (!list || !array || !list->head) return 0;
  int32_t stored = 0;
  ll_set_list_currpntr(list, LL_HEAD);
  do {
    array[stored++] = ll_get_list_data(list);
  } while (ll_set_list_currpntr(list, LL_NEXT) == LL_NEXT);
  return stored;
}

// Rotates the current item to the head; flag 1 then reverses the order and
// makes the new head current.
void ll_rearrange_list(list_hdr* list, int32_t flag) {
  if (!list || !list->head) return;
  list_item* current = list->current;
  if (current && current != list->head) {
    list->tail->next = list->head;
    list->head->prev = list->tail;
    list->tail = current->prev;
    list->head = current;
  }
  if (flag == 1) {
    for (list_item* item = list->head; item;) {
      list_item* next = successor(list, item);
      std::swap(item->prev, item->next);
      item = next;
    }
    std::swap(list->head, list->tail);
    list->current = list->head;
  }
  list->head->prev = nullptr;
  list->tail->next = nullptr;
}

}  // extern "C"
