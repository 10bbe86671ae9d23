#pragma once
// Records with embedded list headers adopt a caller's list by taking over its
// head, tail, current item and count. The getters hand out copies of those
// headers, so the list given may hold the very nodes the record owns: they are
// being adopted and must outlive the exchange.

#include "database/annotation/list_adoption.h"
#include "kernel/kvlist.h"

namespace kv {

// Frees the owned items with clear unless the given list holds them, then
// takes over the given header. A null header leaves the owned list as it is.
template <class Clear>
void adoptEmbeddedList(list_hdr& owned, const list_hdr* given, Clear clear) {
  if (!given) return;
  if (!holdsNodesOf(given, &owned)) clear(&owned);
  owned = *given;
}

}  // namespace kv
