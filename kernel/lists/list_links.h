#pragma once
// Shared by the list functions and the kernel code that reads lists.

#include "kernel/kvlist.h"
#include "support/list_walk.h"

namespace kv {

// The item a removal at this position takes: the head, the tail, the current
// item's successor or predecessor, or (any other code) the current item. Null
// when the list is empty or that item does not exist.
list_item* removalTarget(const list_hdr* list, int32_t position);

}  // namespace kv
