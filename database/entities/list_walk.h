#pragma once
// Finding and unlinking the database's records in the engine's lists.

#include "kernel/kvlist.h"
#include "kernel/support/list_walk.h"

#include <cstring>

namespace kv {

// The first item whose data satisfies the test; items without data are passed over.
template <class Record, class Test>
list_item* findItem(const list_hdr* list, Test matches) {
  for (list_item* item : vorn::items(list))
    if (item->data && matches(*static_cast<Record*>(item->data))) return item;
  return nullptr;
}

template <class Record, class Test>
Record* findRecord(const list_hdr* list, Test matches) {
  list_item* item = findItem<Record>(list, matches);
  return item ? static_cast<Record*>(item->data) : nullptr;
}

// Unlinks the item and hands back its data; the head becomes the current item.
inline void* unlinkItem(list_hdr* list, list_item* item) {
  list->current = item;
  return ll_delete_list_item(list, LL_CURRENT, LL_HEAD);
}

// Names are compared byte for byte up to the terminator.
inline bool sameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

template <class Record>
Record* findByName(const list_hdr* list, const char* name) {
  return findRecord<Record>(list, [name](const Record& r) { return sameName(r.name, name); });
}

}  // namespace kv
