#pragma once
// Lists of 3DFACE records (datatype 17) that may hold further such lists
// (datatype 105), as block gathering and clipping hand them out.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"
#include "kernel/kvlist.h"

namespace kv {

inline void purgeFaceList(list_hdr* list) {
  if (!list) return;
  drainList(list, [](void* data, int32_t datatype) {
    if (datatype == ENTITY_3DFACE) kv_purge_3dface_ent(static_cast<face_3d_ent*>(data));
    if (datatype == LL_LIST) purgeFaceList(static_cast<list_hdr*>(data));
  });
  ll_purge_list(list);
}

}  // namespace kv
