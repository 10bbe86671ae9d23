// The common entity record: creation, reset and release.

#include "database/kventity.h"
#include "kernel/support/record_alloc.h"

#include <cstddef>
#include <cstring>

namespace {

// An entity and the headers of its drawing lists are one heap block: a
// drawing loads and frees hundreds of thousands of entities, and five blocks
// each would spend the load in the allocator.
struct EntityBlock {
  entity record;
  list_hdr drawing_lists[KV_SCREEN_VIEWPORTS];
};
static_assert(offsetof(EntityBlock, record) == 0);

EntityBlock* blockOf(entity* record) { return reinterpret_cast<EntityBlock*>(record); }

// A name into a field that is still all zeros: only its characters are written.
template <std::size_t N, std::size_t M>
void setName(char (&field)[N], const char (&name)[M]) {
  static_assert(M <= N, "the name and its terminator fit the field");
  std::memcpy(field, name, M - 1);
}

entity initialRecord() {
  entity record{};
  setName(record.layer, "0");
  setName(record.line_style, "BYLAYER");
  record.color = 256;
  record.coordsys = {0.0, 0.0, 1.0};
  record.reserved = -1;
  record.lscale = 1.0;
  record.penwidth = 1;
  kv_init_entity_bdry(record.bdry);
  return record;
}

// What kv_init_entity makes of a record; new entities start as copies of it.
const entity& initial() {
  static const entity record = initialRecord();
  return record;
}

void useOwnDrawingLists(EntityBlock* block) {
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place) {
    block->drawing_lists[place] = list_hdr{};
    block->record.drawing_list[place] = &block->drawing_lists[place];
  }
}

// A list that replaced one of the block's own is a heap list of its own.
void purgeDrawingLists(entity* record) {
  EntityBlock* block = blockOf(record);
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place) {
    list_hdr*& list = record->drawing_list[place];
    if (list == &block->drawing_lists[place])
      kv_clear_drawing_list(list);
    else
      kv_purge_drawing_list(list);
    list = nullptr;
  }
}

}  // namespace

extern "C" {

entity* kv_create_entity(void) {
  auto* block = kv::allocateRecord<EntityBlock>("kv_create_entity");
  if (!block) return nullptr;
  block->record = initial();
  useOwnDrawingLists(block);
  return &block->record;
}

void kv_init_entity(entity* record) {
  if (record) *record = initial();
}

int32_t kv_purge_entity(entity* record) {
  if (!record) return 0;
  kv_purge_entity_data(record);
  kv_purge_extended_data(record->extdata);
  kv_purge_base_entity(record);
  return 0;
}

void kv_purge_base_entity(entity* record) {
  if (!record) return;
  purgeDrawingLists(record);
  kv::freeRecord(record->places);
  kv::freeRecord(record);
}

int32_t kv_purge_extended_data(list_hdr* list) {
  if (!list) return 0;
  while (list->head) {
    const int32_t datatype = list->head->datatype;
    void* data = ll_pop_list(list);
    if (datatype == LL_RNUMBER || datatype == LL_INUMBER || datatype == LL_STRING)
      kv::freeRecord(data);
  }
  ll_purge_list(list);
  return 0;
}

int32_t kv_clear_entity_list(list_hdr* list) {
  if (!list) return 0;
  while (list->head) kv_purge_entity(static_cast<entity*>(ll_pop_list(list)));
  return 0;
}

int32_t kv_purge_entity_list(list_hdr* list) {
  if (!list) return 0;
  kv_clear_entity_list(list);
  ll_purge_list(list);
  return 0;
}

}  // extern "C"
