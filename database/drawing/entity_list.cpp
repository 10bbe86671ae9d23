// Entities enter and leave a database's entity list only here.

#include "database/drawing/entity_changes.h"
#include "database/drawing/handle_slots.h"
#include "database/drawing/name_index.h"
#include "database/entities/list_walk.h"
#include "kernel/support/list_walk.h"

namespace {

constexpr int32_t kInUse = 64;

// The lists' current items stay where they are.
template <class Record>
void markInUse(data_area& d, const list_hdr* list, const char* name) {
  if (Record* record = kv::findNamed<Record>(d, list, name)) record->flags |= kInUse;
}

// The database's entity that the given one stands for: the entity itself when
// it is in the list, else the one indexed under its handle, else the first of
// the same type and handle. Handles can repeat after a drawing file has been
// read into a database that already held entities, so type and handle alone
// could name another entity.
list_item* findTarget(data_area& d, const entity& given) {
  int32_t type = 0;
  const void* indexed = kv_update_object_list(&d, HANDLE_LOOK_UP, given.handle, nullptr, &type);
  list_item* indexed_match = nullptr;
  list_item* first_match = nullptr;
  for (list_item* item : vorn::items(d.entities)) {
    const auto* candidate = static_cast<const entity*>(item->data);
    if (candidate == &given) return item;
    if (!candidate || candidate->entity_type != given.entity_type ||
        candidate->handle != given.handle)
      continue;
    if (candidate == indexed && !indexed_match) indexed_match = item;
    if (!first_match) first_match = item;
  }
  return indexed_match ? indexed_match : first_match;
}

// Appends the entity; false, with nothing else changed, when the list has no
// room for it.
bool append(data_area& d, entity& record) {
  ll_set_list_currpntr(d.entities, LL_HEAD);
  return ll_add_list_item(d.entities, LL_TAIL, &record, record.entity_type) != 0;
}

// Marks, indexes and records the appended entity under the handle it holds.
void enter(data_area& d, entity& record) {
  markInUse<ltype_tbl>(d, d.ltype_list, record.line_style);
  markInUse<layer_tbl>(d, d.layer_list, record.layer);
  int32_t type = record.entity_type;
  kv_update_object_list(&d, HANDLE_ENTER, record.handle, &record, &type);
  kv::recordChange(d, record, UNDO_ADDED);
}

}  // namespace

namespace kv {

bool addEntity(data_area& d, entity& record) {
  if (!append(d, record)) return false;
  record.handle = kv_get_next_handle(&d);
  enter(d, record);
  return true;
}

bool restoreEntity(data_area& d, entity& record) {
  if (!append(d, record)) return false;
  enter(d, record);
  return true;
}

bool removeEntity(data_area& d, const entity& record) {
  ll_set_list_currpntr(d.entities, LL_HEAD);
  list_item* item = findTarget(d, record);
  if (!item) return false;
  auto* found = static_cast<entity*>(unlinkItem(d.entities, item));
  recordChange(d, *found, UNDO_REMOVED);
  unindex(d, found->handle, found);
  kv_purge_entity(found);
  return true;
}

}  // namespace kv

extern "C" {

// A change made here starts a new line of history, so what was undone before
// can no longer be redone.
int32_t kv_update_entity_list(data_area* database, int32_t operation, entity* record) {
  if (!database || (operation != UPDATE_ADD && operation != UPDATE_REMOVE)) return 0;
  if (!database->entities) return -1;
  bool changed = false;
  if (record && operation == UPDATE_ADD) {
    // Refused: the entity stays the caller's.
    if (!kv::addEntity(*database, *record)) return 0;
    changed = true;
  } else if (record) {
    changed = kv::removeEntity(*database, *record);
  }
  if (changed && database->header && database->header->undoflag == 1)
    kv::clearUndoRecords(database->redo_list);
  return ll_get_list_count(database->entities);
}

}  // extern "C"
