#pragma once
// In-memory copies of engine entities, lists and blocks. A copy shares nothing with
// its source; the side labels of vertices are the page's and stay with the source.

#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

namespace vorn {

// Null for a null source or a type the engine cannot copy.
entity* DuplicateEntity(const entity* source);
block_ent* DuplicateBlock(const block_ent* source);
// Entities and block items alike, each with its item type; items that cannot be
// copied are left out. Null for a null list.
list_hdr* DuplicateEntityList(const list_hdr* source);

}  // namespace vorn
