// Handles and the handle index: pages of 4000 slots that find a record by
// its handle.

#include "database/drawing/handle_slots.h"
#include "database/kvdata.h"
#include "database/entities/list_walk.h"
#include "support/record_alloc.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

handle_page* pageOf(const list_hdr* pages, uint32_t handle) {
  return kv::findRecord<handle_page>(pages, [handle](const handle_page& page) {
    return page.first_handle <= handle && handle <= page.last_handle;
  });
}

// Appended to the index; reported and null when memory runs out.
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
  void*& slot_record = page->records[slot];
  int16_t& slot_type = page->types[slot];
  switch (operation) {
    case HANDLE_ENTER:
      slot_record = record;
      slot_type = static_cast<int16_t>(*type);
      return record;
    case HANDLE_REMOVE:
      slot_type = 0;
      return std::exchange(slot_record, nullptr);
    case HANDLE_LOOK_UP:
      *type = slot_type;
      return slot_record;
    default:
      return nullptr;
  }
}

void kv_purge_object_list(data_area* database) {
  if (!database || !database->object_list) return;
  while (database->object_list->head) kv::freeRecord(ll_pop_list(database->object_list));
  ll_purge_list(database->object_list);
  database->object_list = nullptr;
}

}  // extern "C"
