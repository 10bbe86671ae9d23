// Walking a database's entity list. Each walk moves the list's current item.

#include "database/kvdata.h"
#include "database/drawing/handle_slots.h"
#include "database/entities/list_walk.h"

namespace {

list_hdr* entitiesOf(const data_area* database) { return database ? database->entities : nullptr; }

// The entity at the current item after the move, or null when the move did
// not end where it was meant to (an empty list, or a wrap at either end).
entity* move(const data_area* database, int32_t position, int32_t expected) {
  list_hdr* list = entitiesOf(database);
  if (!list || !list->head) return nullptr;
  if (ll_set_list_currpntr(list, position) != expected) return nullptr;
  return static_cast<entity*>(ll_get_list_data(list));
}

}  // namespace

extern "C" {

entity* kv_get_first_entity(data_area* database) { return move(database, LL_HEAD, LL_HEAD); }
entity* kv_get_last_entity(data_area* database) { return move(database, LL_TAIL, LL_TAIL); }
entity* kv_get_next_entity(data_area* database) { return move(database, LL_NEXT, LL_NEXT); }
entity* kv_get_prev_entity(data_area* database) { return move(database, LL_PREV, LL_PREV); }

// The entity leaves the handle index with the list: the caller frees it, and
// a later look-up of its handle must not find it.
entity* kv_delete_entity(data_area* database) {
  list_hdr* list = entitiesOf(database);
  if (!list) return nullptr;
  auto* taken = static_cast<entity*>(ll_delete_list_item(list, LL_CURRENT, LL_NEXT));
  if (taken) kv::unindex(*database, taken->handle, taken);
  return taken;
}

entity* kv_find_entity(data_area* database, uint32_t handle) {
  list_hdr* list = entitiesOf(database);
  list_item* item =
      kv::findItem<entity>(list, [handle](const entity& e) { return e.handle == handle; });
  if (!item) return nullptr;
  list->current = item;
  return static_cast<entity*>(item->data);
}

}  // extern "C"
