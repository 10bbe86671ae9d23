/*
 * Ties the lifetime of PvnItems to their list: allocated on append, freed when the list is
 * emptied.
 */
#include "handheld/records/pvn_item.h"

#include <utility>

namespace pvfiles {

void AddItem(CursorList& items, int32_t type, std::vector<uint8_t> data) {
  auto* item = new PvnItem{type, std::move(data)};
  const uint32_t before = items.Count();
  items.AddTail(item, type);
  // An unchanged count means the append failed and nothing else owns the item.
  if (items.Count() == before) delete item;
}

void ReleaseItems(CursorList& items) {
  for (void* item = items.First(); item; item = items.Next()) delete static_cast<PvnItem*>(item);
  items.Clear();
}

}  // namespace pvfiles
