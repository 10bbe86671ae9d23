// Bringing the undo record of a finished outline up to date, so that a redo restores it whole.

#include "app/model/undo_records.h"

#include "database/kventcopy.h"
#include "database/kventity.h"
#include "kernel/kvlist.h"

namespace vorn {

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

}  // namespace vorn
