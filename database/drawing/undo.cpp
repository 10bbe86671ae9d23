// Undo and redo of the entity list. Each record holds a copy of an entity
// that was added or removed, or a group of such copies made under the undo
// group flag; the newest record is the list's tail.

#include "database/drawing/entity_changes.h"
#include "database/kventcopy.h"
#include "database/entities/list_walk.h"
#include "kernel/support/list_walk.h"

#include <utility>

namespace {

bool isSingle(int32_t kind) { return kind == UNDO_ADDED || kind == UNDO_REMOVED; }

bool isGroup(int32_t kind) {
  return kind == UNDO_GROUP_REMOVAL_FIRST || kind == UNDO_GROUP_ADDITION_FIRST;
}

// Records of an unknown kind hold nothing this library made.
void freeRecord(void* data, int32_t kind) {
  if (isSingle(kind))
    kv_purge_entity(static_cast<entity*>(data));
  else if (isGroup(kind))
    kv_purge_entity_list(static_cast<list_hdr*>(data));
}

void freeOldest(list_hdr* list) {
  const int32_t kind = list->head->datatype;
  freeRecord(ll_pop_list(list), kind);
}

void trim(list_hdr* list, int32_t size) {
  while (list->count > size) freeOldest(list);
}

// A record that its list has no room for is freed: the change goes unrecorded.
void appendRecord(list_hdr* list, void* data, int32_t kind) {
  if (!ll_add_list_item(list, LL_TAIL, data, kind)) freeRecord(data, kind);
}

void appendToNewestGroup(list_hdr* undo, entity* copy, int32_t kind) {
  const list_item* newest = undo->tail;
  if (newest && isGroup(newest->datatype) && newest->data)
    appendRecord(static_cast<list_hdr*>(newest->data), copy, kind);
  else
    appendRecord(undo, copy, kind);
}

bool startGroup(list_hdr* undo, entity* copy, int32_t kind) {
  list_hdr* group = ll_create_list();
  if (!group) return false;
  if (!ll_add_list_item(group, LL_TAIL, copy, kind)) {
    ll_purge_list(group);
    return false;
  }
  appendRecord(undo, group,
               kind == UNDO_REMOVED ? UNDO_GROUP_REMOVAL_FIRST : UNDO_GROUP_ADDITION_FIRST);
  return true;
}

// Undo makes its changes with recording off; the flag returns to what it was.
class RecordingOff {
 public:
  explicit RecordingOff(header& h) : h_(h), saved_(std::exchange(h.undoflag, 0)) {}
  ~RecordingOff() { h_.undoflag = saved_; }
  RecordingOff(const RecordingOff&) = delete;
  RecordingOff& operator=(const RecordingOff&) = delete;

 private:
  header& h_;
  int32_t saved_;
};

// Reverses one recorded change and returns what its redo record keeps: the
// copy of an added entity once the entity is removed again, or a copy of a
// removed entity as it is back in the database under its recorded handle (the
// record's own copy when the database has no room for it: redoing that
// removal then finds nothing to remove).
entity* reverse(data_area& d, entity* copy, int32_t kind) {
  if (kind == UNDO_ADDED) {
    kv::removeEntity(d, *copy);
    return copy;
  }
  if (!kv::restoreEntity(d, *copy)) return copy;
  return kv_copy_ent(copy);
}

// Replays one undone change; the database takes over an added entity, under
// its recorded handle, or it is freed when the database has no room for it.
void replay(data_area& d, entity* record, int32_t kind) {
  if (kind == UNDO_ADDED) {
    if (!kv::restoreEntity(d, *record)) kv_purge_entity(record);
  } else {
    kv::removeEntity(d, *record);
    kv_purge_entity(record);
  }
}

// Each member of a group is reversed by its own kind, so that a group that
// both added and removed entities is undone as a whole: first the removed
// entities come back, in the group's order, then the added ones go. An entity
// the group added and then removed is thus gone again, as before the group.
void reverseGroup(data_area& d, list_hdr* group) {
  for (const int32_t kind : {UNDO_REMOVED, UNDO_ADDED})
    for (list_item* item : vorn::items(group))
      if (item->data && item->datatype == kind)
        item->data = reverse(d, static_cast<entity*>(item->data), kind);
}

// The replayed changes form one new undo group.
void replayGroup(data_area& d, list_hdr* group) {
  int32_t& group_flag = d.header->undo_group_flag;
  group_flag = 1;
  while (group->head) {
    const int32_t kind = group->head->datatype;
    if (auto* record = static_cast<entity*>(ll_pop_list(group))) {
      replay(d, record, kind);
      ++group_flag;
    }
  }
  group_flag = 0;
  ll_purge_list(group);
}

// 1 when the newest record of the list can be taken, else the call's result:
// 0 with nothing to do, -1 for a missing list or a newest record without data.
// A refused record stays the newest: taking it away would make the next call
// reverse an older change than the one the user meant.
int32_t readiness(const data_area* database, const list_hdr* list) {
  if (!database) return 0;
  if (!list) return -1;
  if (!database->header || database->header->undoflag != 1 || !list->head) return 0;
  return list->tail->data ? 1 : -1;
}

}  // namespace

namespace kv {

void recordChange(data_area& d, const entity& changed, int32_t kind) {
  if (!d.header || d.header->undoflag != 1 || !d.undo_list) return;
  entity* copy = kv_copy_ent(&changed);
  const int32_t group_flag = d.header->undo_group_flag;
  if (group_flag <= 0) {
    appendRecord(d.undo_list, copy, kind);
  } else if (group_flag == 1) {
    if (!startGroup(d.undo_list, copy, kind)) {
      kv_purge_entity(copy);
      return;
    }
  } else {
    appendToNewestGroup(d.undo_list, copy, kind);
  }
  if (d.undo_list->count > d.header->undosize) freeOldest(d.undo_list);
}

void clearUndoRecords(list_hdr* list) {
  if (!list) return;
  while (list->head) freeOldest(list);
}

}  // namespace kv

extern "C" {

int32_t kv_undo_last_action(data_area* database) {
  const int32_t ready = readiness(database, database ? database->undo_list : nullptr);
  if (ready != 1) return ready;
  data_area& d = *database;
  const int32_t kind = d.undo_list->tail->datatype;
  void* data = ll_delete_list_item(d.undo_list, LL_TAIL, LL_HEAD);
  void* redo_data = nullptr;
  {
    RecordingOff off(*d.header);
    if (isSingle(kind)) {
      redo_data = reverse(d, static_cast<entity*>(data), kind);
    } else if (isGroup(kind)) {
      auto* group = static_cast<list_hdr*>(data);
      if (group->head) {
        reverseGroup(d, group);
        redo_data = group;
      } else {
        ll_purge_list(group);
      }
    }
  }
  if (redo_data) {
    appendRecord(d.redo_list, redo_data, kind);
    ll_set_list_currpntr(d.entities, LL_HEAD);
    trim(d.redo_list, d.header->undosize);
  }
  return 0;
}

int32_t kv_redo_last_action(data_area* database) {
  const int32_t ready = readiness(database, database ? database->redo_list : nullptr);
  if (ready != 1) return ready;
  data_area& d = *database;
  const int32_t kind = d.redo_list->tail->datatype;
  void* data = ll_delete_list_item(d.redo_list, LL_TAIL, LL_HEAD);
  if (isSingle(kind))
    replay(d, static_cast<entity*>(data), kind);
  else if (isGroup(kind))
    replayGroup(d, static_cast<list_hdr*>(data));
  return 0;
}

int32_t kv_clear_undo_list(data_area* database) {
  if (!database || !database->undo_list) return 0;
  kv::clearUndoRecords(database->undo_list);
  kv::clearUndoRecords(database->redo_list);
  return 0;
}

}  // extern "C"
