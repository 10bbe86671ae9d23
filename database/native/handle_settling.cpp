/*
 * Gathers pointers to the handles of a drawing's blocks, table records and entities, then gives
 * new handles to those that clash. The walk only collects, in the order it meets the records. A
 * pass over the collected list then picks the handles to replace, and a last pass changes them in
 * the records and in the handle index. The list points into the records themselves, so none may be
 * freed or moved until that last pass ends.
 */
#include "database/native/handle_settling.h"

#include "database/drawing/handle_slots.h"
#include "database/entities/list_walk.h"
#include "database/kventtypes.h"
#include "database/kvtable.h"
#include "kernel/support/list_walk.h"

#include <unordered_set>
#include <vector>

namespace kv::store {
namespace {

struct Handled {
  uint32_t* handle;
  void* record;
};

class Walk {
 public:
  template <class Record>
  void records(const list_hdr* list) {
    for (const list_item* item : vorn::items(list))
      if (item->data) met(static_cast<Record*>(item->data)->handle, item->data);
  }

  // With the vertices of a polyline and the attributes of an insert.
  void entities(const list_hdr* list) {
    for (const list_item* item : vorn::items(list)) {
      // An item of this datatype is passed over before the cast, so its data is not taken for an
      // entity.
      if (!item->data || item->datatype == DATATYPE_PVERTEX) continue;
      auto* record = static_cast<entity*>(item->data);
      met(record->handle, record);
      if (!record->geometry) continue;
      if (record->entity_type == ENTITY_POLYLINE)
        entities(static_cast<const polyline_ent*>(record->geometry)->vertices);
      else if (record->entity_type == ENTITY_INSERT)
        entities(static_cast<const insert_ent*>(record->geometry)->attribs);
    }
  }

  void blocks(const list_hdr* list) {
    for (const list_item* item : vorn::items(list)) {
      if (!item->data) continue;
      auto* block = static_cast<block_ent*>(item->data);
      met(block->handle, block);
      entities(block->entities);
    }
  }

  const std::vector<Handled>& all() const { return all_; }

 private:
  void met(uint32_t& handle, void* record) { all_.push_back({&handle, record}); }
  std::vector<Handled> all_;
};

void renumber(data_area& database, const Handled& handled) {
  const uint32_t old = *handled.handle;
  int32_t type = 0;
  // A repeated handle may be indexed for another record; comparing the record found leaves that
  // entry alone. The type handed to the lookup is used again when the new handle is entered.
  const bool indexed =
      kv_update_object_list(&database, HANDLE_LOOK_UP, old, nullptr, &type) == handled.record;
  if (indexed) kv::unindex(database, old, handled.record);
  *handled.handle = kv_get_next_handle(&database);
  if (indexed)
    kv_update_object_list(&database, HANDLE_ENTER, *handled.handle, handled.record, &type);
}

}  // namespace

void settleHandles(data_area& database) {
  if (!database.header) return;
  Walk walk;
  walk.blocks(database.blocks);
  walk.records<block_tbl>(database.block_record_list);
  walk.records<layer_tbl>(database.layer_list);
  walk.records<ltype_tbl>(database.ltype_list);
  walk.records<style_tbl>(database.style_list);
  walk.records<view_tbl>(database.view_list);
  walk.records<ucs_tbl>(database.ucs_list);
  walk.records<vport_tbl>(database.vport_list);
  walk.records<appid_tbl>(database.appid_list);
  walk.records<dimstyle_tbl>(database.dimstyle_list);
  walk.records<mlstyle_tbl>(database.mlstyle_list);
  walk.entities(database.ucsicon_list);
  walk.entities(database.entities);
  const uint32_t seed = database.header->handseed;
  std::unordered_set<uint32_t> kept;
  std::vector<Handled> renumbered;
  for (const Handled& handled : walk.all()) {
    const uint32_t handle = *handled.handle;
    // With a seed of 100 and handles 5, 5, 120 and 0 in walk order, the first 5 and the 0 stay,
    // while the second 5 and the 120 are queued.
    if (handle == 0 || (handle < seed && kept.insert(handle).second)) continue;
    renumbered.push_back(handled);
  }
  for (const Handled& handled : renumbered) renumber(database, handled);
}

}  // namespace kv::store
