#pragma once
// The lists that type records own, filled as groups come and walked by writers.

#include "database/entities/list_walk.h"
#include "database/tables/record_memory.h"
#include "kernel/support/list_walk.h"

namespace kv::dxf {

// Appends the item, or frees it when the list cannot take it.
inline bool appendOwned(list_hdr* list, void* data, int32_t datatype) {
  if (ll_add_list_item(list, LL_TAIL, data, datatype)) return true;
  kv::freeRecord(data);
  return false;
}

// Each item's data from head to tail; items without data are passed over.
template <class Each>
void forEachData(const list_hdr& list, Each each) {
  for (const list_item* item : vorn::items(&list))
    if (item->data) each(item->data);
}

// The items forEachData hands on.
inline int32_t dataCount(const list_hdr& list) {
  int32_t count = 0;
  forEachData(list, [&count](const void*) { ++count; });
  return count;
}

}  // namespace kv::dxf
