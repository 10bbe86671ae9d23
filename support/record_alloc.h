#pragma once
// Every kernel record and list block is one zeroed C heap block, so that the
// one record free routine can release whatever any create function made.

#include "kernel/kvlist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace kv {

// A zeroed record, or null; reports nothing.
template <class T>
T* newRecord() {
  return static_cast<T*>(std::calloc(1, sizeof(T)));
}

// A zeroed record, or null after the memory-error box naming the location.
template <class T>
T* createRecord(const char* location) {
  T* record = newRecord<T>();
  if (!record) kv_memerr(location);
  return record;
}

// n + 1 zeroed elements, or null after the memory-error box. A negative count
// cannot be allocated and fails the same way.
template <class T>
T* createArray(int32_t n, const char* location) {
  T* array =
      n < 0 ? nullptr : static_cast<T*>(std::calloc(static_cast<std::size_t>(n) + 1, sizeof(T)));
  if (!array) kv_memerr(location);
  return array;
}

// Frees whatever the functions above made; the exported purge names are this routine.
inline void freeRecord(void* record) { std::free(record); }

}  // namespace kv
