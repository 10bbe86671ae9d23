// Removal that also frees the data, for the kernel's own datatypes only: the
// list cannot know how to free anything else.

#include "kernel/kvlist.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/record_alloc.h"

namespace {

bool holdsKernelRecord(int32_t datatype) {
  switch (datatype) {
    case LL_PNT_2D:
    case LL_PNT_3D:
    case LL_POLY_2D:
    case LL_POLY_3D:
    case LL_RNUMBER:
    case LL_INUMBER:
    case LL_STRING: return true;
    default: return false;
  }
}

}  // namespace

extern "C" {

// Decides by the datatype of the item that is removed, so that data of any
// other kind is never freed as a kernel record.
int32_t ll_delete_item(list_hdr* list, int32_t position, int32_t move) {
  const list_item* item = kv::removalTarget(list, position);
  if (!item || !holdsKernelRecord(item->datatype)) return 0;
  kv::freeRecord(ll_delete_list_item(list, position, move));
  return 1;
}

// Drains from the head; items of other datatypes stop the drain and stay.
int32_t ll_clear_all_items(list_hdr* list) {
  if (!list) return 0;
  ll_set_list_currpntr(list, LL_HEAD);
  const int32_t count = list->count;
  int32_t removed = 0;
  while (removed < count && ll_delete_item(list, LL_HEAD, LL_HEAD)) ++removed;
  return count;
}

int32_t ll_purge_all_items(list_hdr* list) {
  const int32_t count = ll_clear_all_items(list);
  ll_purge_list(list);
  return count;
}

}  // extern "C"
