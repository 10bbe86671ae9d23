#pragma once
// Memory of the type and table records. Every record is one zeroed heap block
// made as the kernel makes its records, so that one free routine releases any
// record that owns nothing; the lists a record owns are drained here.

#include "kernel/kvlist.h"
#include "kernel/support/record_alloc.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kv {

// A zeroed block whose size is known only at run time, or null after the
// memory-error box naming the location.
inline void* createBlock(std::size_t size, const char* location) {
  void* block = newZeroedBlock(size);
  if (!block) kv_memerr(location);
  return block;
}

// Sets every byte of the record, padding included, to zero.
template <class T>
void clearRecord(T* record) {
  std::memset(static_cast<void*>(record), 0, sizeof(T));
}

// Unlinks every item from the head and hands its data and datatype to
// freeItem; the emptied header stays. A null list is left alone.
template <class FreeItem>
void drainList(list_hdr* list, FreeItem freeItem) {
  if (!list) return;
  while (list->head) {
    const int32_t datatype = list->head->datatype;
    freeItem(ll_pop_list(list), datatype);
  }
  ll_init_list_hdr(list);
}

// For lists whose items are single heap blocks owning nothing: points, numbers,
// strings, handle cells and flat records.
inline void freeOwnedItems(list_hdr* list) {
  drainList(list, [](void* data, int32_t) { freeRecord(data); });
}

inline void purgeOwnedList(list_hdr* list) {
  freeOwnedItems(list);
  ll_purge_list(list);
}

}  // namespace kv
