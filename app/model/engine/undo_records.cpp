// The engine's undo records brought up to date with edits the program makes in place.

#include "app/model/undo_records.h"

#include "database/kventcopy.h"
#include "database/kventity.h"
#include "kernel/kvlist.h"

namespace vorn {
namespace {

void freeRecord(list_item* record) {
  if (record->datatype == UNDO_ADDED || record->datatype == UNDO_REMOVED)
    kv_purge_entity(static_cast<entity*>(record->data));
  else if (record->datatype == UNDO_GROUP_REMOVAL_FIRST ||
           record->datatype == UNDO_GROUP_ADDITION_FIRST)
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

}  // namespace

void RenewAdditionRecord(data_area* area, const entity* record) {
  if (!area || !area->undo_list || !record) return;
  list_hdr* undo = area->undo_list;
  for (list_item* item = undo->tail; item; item = item == undo->head ? nullptr : item->prev) {
    auto* copy = static_cast<entity*>(item->data);
    if (item->datatype != UNDO_ADDED || !copy || copy->handle != record->handle ||
        copy->entity_type != record->entity_type)
      continue;
    entity* renewed = kv_copy_ent(record);
    if (!renewed) return;
    kv_purge_entity(copy);
    item->data = renewed;
    return;
  }
}

void RecordReplacements(data_area* area, const std::vector<std::pair<entity*, entity*>>& edits) {
  list_hdr* group = nullptr;
  const bool recording = area && area->header && area->header->undoflag == 1 && area->undo_list &&
                         area->redo_list && !edits.empty();
  if (recording) group = ll_create_list();
  if (!group) {
    for (const auto& [edited, before] : edits) kv_purge_entity(before);
    return;
  }
  for (const auto& [edited, before] : edits) {
    ll_add_list_item(group, LL_TAIL, before, UNDO_REMOVED);
    renewHandle(area, edited);
    ll_add_list_item(group, LL_TAIL, kv_copy_ent(edited), UNDO_ADDED);
  }
  ll_add_list_item(area->undo_list, LL_TAIL, group, UNDO_GROUP_REMOVAL_FIRST);
  while (area->undo_list->count > area->header->undosize) dropOldest(area->undo_list);
  while (area->redo_list->head) dropOldest(area->redo_list);
}

}  // namespace vorn
