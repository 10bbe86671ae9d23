#pragma once
// Records that own a list of entities adopt a caller's list by taking a copy
// of its header. The getters hand out such header copies, so the list given
// may hold the very nodes the record owns already.

#include "database/entities/list_walk.h"
#include "kernel/kvlist.h"
#include "kernel/support/list_walk.h"

namespace kv {

// Whether the given list holds the first node of the owned one.
inline bool holdsNodesOf(const list_hdr* given, const list_hdr* owned) {
  if (!given || !owned || !owned->head) return false;
  for (const list_item* item : vorn::items(given))
    if (item == owned->head) return true;
  return false;
}

// Replaces the owned list by a new header holding a copy of the given one, or
// by null without one. The old list is freed with purge (its entities with
// it), unless the given list holds its nodes: those are being adopted, and
// only the old header goes.
template <class Purge>
void adoptList(list_hdr*& owned, const list_hdr* given, Purge purge) {
  if (holdsNodesOf(given, owned)) {
    ll_init_list_hdr(owned);
    ll_purge_list(owned);
  } else {
    purge(owned);
  }
  owned = nullptr;
  if (!given) return;
  owned = ll_create_list();
  if (owned) *owned = *given;
}

}  // namespace kv
