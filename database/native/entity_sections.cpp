// The entities section and the blocks section with its block definitions.

#include "database/entities/list_walk.h"
#include "database/kvblock.h"
#include "database/kvstore.h"
#include "database/native/store_io.h"
#include "kernel/support/list_walk.h"

#include <cstring>

namespace {

using kv::FormReader;
using kv::FormWriter;

constexpr std::size_t kBlockFormSize = 264;

// The word at 252 is written as 0 and read back as the block's space.
template <class Form, class R>
void blockFields(Form& f, R& r, int32_t& space, uint32_t& handle, int32_t& entities) {
  f.text(r.xref);
  f.text(r.name);
  f.text(r.alt_name);
  f.text(r.layer);
  f.i32(r.flags);
  f.point(r.basepnt);
  f.i32(space);
  f.u32(handle);
  f.i32(entities);
}

bool readMemberEntity(FILE* stream, list_hdr* list) {
  kv::store::Tag tag;
  if (!kv::store::readTag(stream, tag) || tag.code != KVSTORE_ENTITY) return false;
  entity* member = kv_read_entity(stream);
  if (!member) return false;
  ll_add_list_item(list, LL_TAIL, member, member->entity_type);
  return true;
}

template <class Each>
void forEachData(const list_hdr* list, Each each) {
  for (list_item* item : vorn::items(list))
    if (item->data) each(item->data);
}

}  // namespace

extern "C" {

// Every entity but paper-space viewports, which belong to the window.
int32_t kv_write_entities(FILE* stream, data_area* database) {
  if (!stream || !database) return 0;
  int32_t stored = 0;
  forEachData(database->entities, [&](void* data) {
    stored += static_cast<entity*>(data)->entity_type != ENTITY_VIEWPORT;
  });
  if (!kv::store::writeTag(stream, KVSTORE_ENTITIES, stored)) return 0;
  int32_t written = 0;
  forEachData(database->entities, [&](void* data) {
    const auto* record = static_cast<const entity*>(data);
    if (record->entity_type != ENTITY_VIEWPORT) written += kv_write_entity(stream, record);
  });
  kv::store::writeTag(stream, KVSTORE_ENTITIES_WRITTEN, written);
  return written;
}

// The section ends with its closing tag; a file that ends before it is broken.
int32_t kv_read_entities(FILE* stream, data_area* database) {
  if (!stream || !database || !database->entities) return 1;
  for (;;) {
    kv::store::Tag tag;
    if (!kv::store::readTag(stream, tag)) return 1;
    if (tag.code == KVSTORE_ENTITIES_WRITTEN) return 0;
    if (tag.code != KVSTORE_ENTITY) return 1;
    entity* record = kv_read_entity(stream);
    if (!record) return 1;
    ll_add_list_item(database->entities, LL_TAIL, record, record->entity_type);
  }
}

// The section is written also without blocks, so that the file goes on.
int32_t kv_write_blocks(FILE* stream, data_area* database) {
  if (!stream || !database) return 0;
  int32_t count = 0;
  forEachData(database->blocks, [&](void*) { ++count; });
  if (!kv::store::writeTag(stream, KVSTORE_BLOCKS, count)) return 0;
  int32_t written = 0;
  forEachData(database->blocks, [&](void* data) {
    written += kv_write_block_entity(stream, static_cast<const block_ent*>(data));
  });
  return written;
}

// A definition that cannot be read leaves the stream at no definition's
// start, so reading ends there.
int32_t kv_read_blocks(FILE* stream, int32_t count, data_area* database) {
  if (!stream || !database) return 1;
  if (!kv::store::holds(stream, int64_t{count} * kBlockFormSize)) return 1;
  for (int32_t i = 0; i < count; ++i) {
    block_ent* block = kv_read_block_entity(stream);
    if (!block) return 1;
    if (kv_update_block_list(database, UPDATE_ADD, block) < 1) kv_purge_block(block);
  }
  return 0;
}

int32_t kv_write_block_entity(FILE* stream, const block_ent* record) {
  if (!stream || !record) return 0;
  int32_t entities = 0;
  forEachData(record->entities, [&](void*) { ++entities; });
  int32_t space = 0;
  uint32_t handle = record->handle;
  if (!kv::store::writeForm<kBlockFormSize>(
          stream, [&](FormWriter& w) { blockFields(w, *record, space, handle, entities); }))
    return 0;
  forEachData(record->entities,
              [&](void* data) { kv_write_entity(stream, static_cast<const entity*>(data)); });
  return 1;
}

// The stored handle is not used: adding the block to a drawing gives it one.
// The record adopts the entities read, also when a later one fails, so that
// freeing the record frees them.
block_ent* kv_read_block_entity(FILE* stream) {
  if (!stream) return nullptr;
  block_ent form{};
  int32_t space = 0;
  uint32_t stored_handle = 0;
  int32_t entities = 0;
  if (!kv::store::readForm<kBlockFormSize>(
          stream, [&](FormReader& r) { blockFields(r, form, space, stored_handle, entities); }) ||
      !kv::store::holds(stream, int64_t{entities} * kv::store::kLeastEntitySize))
    return nullptr;
  block_ent* record = kv_create_block_ent();
  if (!record) return nullptr;
  list_hdr members;
  ll_init_list_hdr(&members);
  bool read = true;
  for (int32_t i = 0; read && i < entities; ++i) read = readMemberEntity(stream, &members);
  kv_set_block_ent(form.xref, form.name, form.alt_name, form.layer, form.flags, &form.basepnt,
                   space, entities > 0 ? &members : nullptr, record);
  if (entities > 0 && !record->entities) {
    kv_clear_entity_list(&members);
    read = false;
  }
  if (!read) {
    kv_purge_block(record);
    return nullptr;
  }
  return record;
}

}  // extern "C"
