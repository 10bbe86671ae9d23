// The engine's undo records brought up to date with edits the program makes in place.

#include "app/model/undo_records.h"

#include "database/kventcopy.h"
#include "database/kventity.h"
#include "kernel/kvlist.h"

namespace vorn {
namespace {

bool isGroup(const list_item* record) {
  return record->datatype == UNDO_GROUP_REMOVAL_FIRST ||
         record->datatype == UNDO_GROUP_ADDITION_FIRST;
}

void freeRecord(list_item* record) {
  if (record->datatype == UNDO_ADDED || record->datatype == UNDO_REMOVED)
    kv_purge_entity(static_cast<entity*>(record->data));
  else if (isGroup(record))
    kv_purge_entity_list(static_cast<list_hdr*>(record->data));
}

void dropOldest(list_hdr* records) {
  freeRecord(records->head);
  ll_delete_list_item(records, LL_HEAD, LL_HEAD);
}

// The entity is indexed under a new handle.
void renewHandle(data_area* area, entity* record) {
  std::int32_t type = 0;
  if (kv_update_object_list(area, HANDLE_LOOK_UP, record->handle, nullptr, &type) == record)
    kv_update_object_list(area, HANDLE_REMOVE, record->handle, nullptr, nullptr);
  type = record->entity_type;
  record->handle = kv_get_next_handle(area);
  kv_update_object_list(area, HANDLE_ENTER, record->handle, record, &type);
}

// The newest addition record of the entity in the list, none when there is none.
list_item* additionRecord(list_hdr* records, const entity* record) {
  for (list_item* item = records->tail; item; item = item == records->head ? nullptr : item->prev) {
    const auto* copy = static_cast<const entity*>(item->data);
    if (item->datatype == UNDO_ADDED && copy && copy->handle == record->handle &&
        copy->entity_type == record->entity_type)
      return item;
  }
  return nullptr;
}

// The group that a HistoryStep holds open on the data area, none outside a step.
list_hdr* openGroup(const data_area* area) {
  const list_item* newest = area->undo_list ? area->undo_list->tail : nullptr;
  if (!area->header || area->header->undo_group_flag < 2 || !newest || !isGroup(newest))
    return nullptr;
  return static_cast<list_hdr*>(newest->data);
}

void trimHistory(data_area* area) {
  while (area->undo_list->count > area->header->undosize) dropOldest(area->undo_list);
  while (area->redo_list->head) dropOldest(area->redo_list);
}

}  // namespace

void RenewAdditionRecord(data_area* area, const entity* record) {
  if (!area || !area->undo_list || !record) return;
  // Inside a step the entity's newest record is the step's own.
  list_hdr* group = openGroup(area);
  list_item* item = group ? additionRecord(group, record) : nullptr;
  if (!item) item = additionRecord(area->undo_list, record);
  if (!item) return;
  entity* renewed = kv_copy_ent(record);
  if (!renewed) return;
  kv_purge_entity(static_cast<entity*>(item->data));
  item->data = renewed;
}

HistoryStep::HistoryStep(data_area* area) {
  if (!area || !area->header || area->header->undoflag != 1 || !area->undo_list ||
      !area->redo_list || area->header->undo_group_flag != 0)
    return;
  group_ = ll_create_list();
  if (!group_) return;
  if (!ll_add_list_item(area->undo_list, LL_TAIL, group_, UNDO_GROUP_REMOVAL_FIRST)) {
    ll_purge_list(group_);
    group_ = nullptr;
    return;
  }
  area_ = area;
  // The engine files each change it records into the newest group while the flag is
  // past its first value.
  area->header->undo_group_flag = 2;
}

HistoryStep::~HistoryStep() {
  if (!area_) return;
  area_->header->undo_group_flag = 0;
  list_hdr* undo = area_->undo_list;
  list_item* newest = undo->tail;
  if (!newest || newest->data != group_) return;  // the engine trimmed it away
  if (group_->count == 0) {
    ll_delete_list_item(undo, LL_TAIL, LL_HEAD);
    ll_purge_list(group_);
    return;
  }
  trimHistory(area_);
}

void RecordReplacements(data_area* area, const std::vector<std::pair<entity*, entity*>>& edits) {
  list_hdr* group = nullptr;
  const bool recording = area && area->header && area->header->undoflag == 1 && area->undo_list &&
                         area->redo_list && !edits.empty();
  list_hdr* joined = recording ? openGroup(area) : nullptr;
  if (recording) group = joined ? joined : ll_create_list();
  if (!group) {
    for (const auto& [edited, before] : edits) kv_purge_entity(before);
    return;
  }
  for (const auto& [edited, before] : edits) {
    ll_add_list_item(group, LL_TAIL, before, UNDO_REMOVED);
    renewHandle(area, edited);
    ll_add_list_item(group, LL_TAIL, kv_copy_ent(edited), UNDO_ADDED);
  }
  if (!joined) ll_add_list_item(area->undo_list, LL_TAIL, group, UNDO_GROUP_REMOVAL_FIRST);
  trimHistory(area);
}

}  // namespace vorn
