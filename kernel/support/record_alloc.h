#pragma once
// Every kernel record and list block is one C heap block, zeroed or written
// whole where it is made, so that the one record free routine can release
// whatever any create function made. Records come from malloc, not calloc:
// glibc's calloc never takes the blocks that the thread's cache of freed blocks
// holds, and it costs more than zeroing a small record in place.

#include "kernel/kvlist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace kv {

// Out of line on purpose: GCC turns malloc followed by a memset of the whole
// block back into calloc.
[[gnu::noinline]] inline void* zeroBytes(void* block, std::size_t size) {
  return std::memset(block, 0, size);
}

// A zeroed block of the size, or null; reports nothing.
inline void* newZeroedBlock(std::size_t size) {
  void* block = std::malloc(size);
  return block ? zeroBytes(block, size) : nullptr;
}

// A zeroed record, padding included, or null; reports nothing.
template <class T>
T* newRecord() {
  return static_cast<T*>(newZeroedBlock(sizeof(T)));
}

// A zeroed record, or null after the memory-error box naming the location.
template <class T>
T* createRecord(const char* location) {
  T* record = newRecord<T>();
  if (!record) kv_memerr(location);
  return record;
}

// A block for a record that the caller writes whole before anything reads it,
// or null after the memory-error box: records made by the hundred thousand, such
// as list items and entities, are not zeroed first.
template <class T>
T* allocateRecord(const char* location) {
  static_assert(std::is_trivially_default_constructible_v<T>);
  auto* record = static_cast<T*>(std::malloc(sizeof(T)));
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
