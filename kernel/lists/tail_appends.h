#pragma once
// The items one call appends at the tail of a caller's list. When the call
// fails it takes back its own items only: what the caller had in the list
// before, and its cursor, stay as they were.

#include "kernel/kvlist.h"
#include "kernel/support/record_alloc.h"
#include "kernel/lists/vertex_records.h"

#include <cstdint>

namespace kv {

class TailAppends {
 public:
  explicit TailAppends(list_hdr* list)
      : list_(list), countBefore_(list->count), cursor_(list->current) {}

  // Appends the record; false (the record freed) when it is null or no item
  // could be made for it.
  bool add(void* record, int32_t datatype) { return addRecord(list_, LL_TAIL, record, datatype); }

  int32_t added() const { return list_->count - countBefore_; }

  // Frees this call's items and their records.
  void takeBack() {
    while (list_->count > countBefore_) freeRecord(ll_delete_list_item(list_, LL_TAIL, LL_TAIL));
    list_->current = cursor_;
  }

 private:
  list_hdr* list_;
  int32_t countBefore_;
  list_item* cursor_;
};

}  // namespace kv
