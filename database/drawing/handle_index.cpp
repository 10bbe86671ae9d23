// Handles and the handle index: pages of up to 4000 slots that find a record
// by its handle.

#include "database/drawing/handle_slots.h"
#include "database/kvdata.h"
#include "database/entities/list_walk.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

bool covers(const handle_page& page, uint32_t handle) {
  return page.first_handle <= handle && handle <= page.last_handle;
}

// Pages never overlap, so the one page that covers the handle is the first
// from the head. The page found last stays the list's current item and is
// asked first: records are entered and looked up in runs of handles, and a
// drawing of a million records has hundreds of pages to walk.
handle_page* pageOf(list_hdr* pages, uint32_t handle) {
  const list_item* last = pages->current;
  if (last && last->data && covers(*static_cast<const handle_page*>(last->data), handle))
    return static_cast<handle_page*>(last->data);
  list_item* item = kv::findItem<handle_page>(
      pages, [handle](const handle_page& page) { return covers(page, handle); });
  if (!item) return nullptr;
  pages->current = item;
  return static_cast<handle_page*>(item->data);
}

// Appended to the index, without slots; reported and null when memory runs out.
handle_page* newPage(list_hdr* pages, uint32_t handle) {
  auto* page = kv::newRecord<handle_page>();
  if (!page || !ll_add_list_item(pages, LL_TAIL, page, LL_UNTYPED)) {
    kv::freeRecord(page);
    kv_memerr("CreateHandleList");
    return nullptr;
  }
  // The page of the highest handles ends at the largest handle; its full
  // span would wrap past 0.
  page->first_handle = handle - handle % KV_HANDLE_PAGE_SIZE;
  page->last_handle = page->first_handle +
                      std::min<uint32_t>(KV_HANDLE_PAGE_SIZE - 1, UINT32_MAX - page->first_handle);
  return page;
}

// Zeroes what the array gains.
template <class T>
bool grow(T*& array, uint32_t from, uint32_t to) {
  auto* grown = static_cast<T*>(std::realloc(array, to * sizeof(T)));
  if (!grown) return false;
  std::fill(grown + from, grown + to, T{});
  array = grown;
  return true;
}

// Makes room up to the slot, at least doubling the slots so that entering
// handles one after another moves them seldom; reported and false when memory
// runs out.
bool reachSlot(handle_page& page, uint32_t slot) {
  const auto slots = static_cast<uint32_t>(page.entry_count);
  if (slot < slots) return true;
  constexpr uint32_t kFirstSlots = 256;
  const uint32_t span = page.last_handle - page.first_handle + 1;
  const uint32_t count = std::min(span, std::max({slot + 1, kFirstSlots, 2 * slots}));
  if (!grow(page.records, slots, count) || !grow(page.types, slots, count)) {
    kv_memerr("CreateHandleList");
    return false;
  }
  page.entry_count = static_cast<int32_t>(count);
  return true;
}

}  // namespace

namespace kv {

void unindex(data_area& database, uint32_t handle, const void* record) {
  int32_t type = 0;
  if (kv_update_object_list(&database, HANDLE_LOOK_UP, handle, nullptr, &type) == record)
    kv_update_object_list(&database, HANDLE_REMOVE, handle, nullptr, nullptr);
}

}  // namespace kv

extern "C" {

uint32_t kv_get_next_handle(data_area* database) { return database->header->handseed++; }

void* kv_update_object_list(data_area* database, int32_t operation, uint32_t handle, void* record,
                            int32_t* type) {
  if (!database || !database->object_list) return nullptr;
  handle_page* page = pageOf(database->object_list, handle);
  if (!page && operation == HANDLE_ENTER) page = newPage(database->object_list, handle);
  if (!page) return nullptr;

  const uint32_t slot = handle - page->first_handle;
  if (operation == HANDLE_ENTER && !reachSlot(*page, slot)) return nullptr;
  const bool held = slot < static_cast<uint32_t>(page->entry_count);
  switch (operation) {
    case HANDLE_ENTER:
      page->types[slot] = static_cast<int16_t>(*type);
      return page->records[slot] = record;
    case HANDLE_REMOVE:
      if (!held) return nullptr;
      page->types[slot] = 0;
      return std::exchange(page->records[slot], nullptr);
    case HANDLE_LOOK_UP:
      *type = held ? page->types[slot] : 0;
      return held ? page->records[slot] : nullptr;
    default: return nullptr;
  }
}

void kv_purge_object_list(data_area* database) {
  if (!database || !database->object_list) return;
  while (database->object_list->head) {
    auto* page = static_cast<handle_page*>(ll_pop_list(database->object_list));
    std::free(page->records);
    std::free(page->types);
    kv::freeRecord(page);
  }
  ll_purge_list(database->object_list);
  database->object_list = nullptr;
}

}  // extern "C"
