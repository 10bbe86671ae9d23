// The pick settings, the results of the last pick and the pick list: reading
// them, clearing them and deleting what was picked from the drawing.

#include "display/kvpick.h"

#include "database/kvdata.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kOpenGroup = 1, kCloseGroup = 0;

// Ends the walk by comparing with the tail, so the loops here do not depend on what the tail's
// next holds.
list_item* following(const list_hdr* list, const list_item* item) {
  return item == list->tail ? nullptr : item->next;
}

void emptyList(list_hdr* list) {
  while (list->count > 0) ll_pop_list(list);
  ll_init_list_hdr(list);
}

// Takes the item out of the list and hands back its entity.
entity* takeOut(list_hdr* list, list_item* item) {
  // LL_CURRENT makes the delete call act on the header's current item, so current must point at
  // the item first.
  list->current = item;
  return static_cast<entity*>(ll_delete_list_item(list, LL_CURRENT, LL_HEAD));
}

// Deletes the entity from the drawing; no pick result may name it afterwards.
void deleteEntity(scrn_glb* context, entity* record) {
  for (entity** field : {&context->pick_entity, &context->pick_blkentity, &context->pick_owner})
    if (*field == record) *field = nullptr;
  kv_update_entity_list(context->drawing, 2, record);
}

void dropFromList(list_hdr* list, const entity* record) {
  for (list_item* item = list->head; item;) {
    // Fetched before the item may be taken out, since its links cannot be followed afterwards. The
    // walk goes on after a match, so repeated entries for the record go too.
    list_item* next = following(list, item);
    if (item->data == record) takeOut(list, item);
    item = next;
  }
}

}  // namespace

extern "C" {

int32_t kv_set_pick_box(scrn_glb* context, int32_t value) {
  // Hands back the previous value so that a host can restore it. A null context gives 0, which
  // looks the same as a previous value of 0.
  return context ? std::exchange(context->pick_box, value) : 0;
}

int32_t kv_set_pick_style(scrn_glb* context, int32_t value) {
  return context ? std::exchange(context->pick_style, value) : 0;
}

int32_t kv_get_pick_box(const scrn_glb* context) { return context ? context->pick_box : 0; }

int32_t kv_set_pick_defpnts(scrn_glb* context, const pnt_2d* points, int32_t n) {
  if (!context) return 0;
  // The stored count is capped at the array's size, so the caller learns from the result how many
  // points were kept. With no points to copy, the array keeps its former contents and just the
  // count changes.
  context->pick_defpnt_count = std::min(n, KV_PICK_DEFPNTS);
  if (points && n > 0) std::copy_n(points, context->pick_defpnt_count, context->pick_defpnts);
  return context->pick_defpnt_count;
}

void kv_set_pick_window(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!context) return;
  const double window[] = {double(x1), double(y1), double(x2), double(y2)};
  std::ranges::copy(window, context->pick_window);
}

entity* kv_get_pick_entity(const scrn_glb* context) {
  return context ? context->pick_entity : nullptr;
}

entity* kv_get_pick_blkentity(const scrn_glb* context) {
  return context ? context->pick_blkentity : nullptr;
}

entity* kv_get_blkpick_entity(const scrn_glb* context) { return kv_get_pick_blkentity(context); }

list_hdr* kv_get_pick_list(scrn_glb* context) { return context ? &context->pick_list : nullptr; }

void kv_clear_pick_list(scrn_glb* context) {
  if (context) emptyList(&context->pick_list);
}

int32_t kv_clear_pick_entity(scrn_glb* context) {
  if (!context) return -1;
  // 1 when an entity was named, 0 when there was none, -1 without a context. The entity itself
  // stays in the drawing.
  return std::exchange(context->pick_entity, nullptr) ? 1 : 0;
}

int32_t kv_purge_pick_entity(scrn_glb* context) {
  if (!context) return -1;
  if (!context->pick_entity) return 0;
  // Kept in a local because deleteEntity sets pick_entity to null. The list lets go of the record
  // before it is deleted, so no item is left pointing at it.
  entity* picked = context->pick_entity;
  dropFromList(&context->pick_list, picked);
  deleteEntity(context, picked);
  return 1;
}

int32_t kv_purge_pick_list(scrn_glb* context, int32_t delete_entities) {
  if (!context) return -1;
  data_area* drawing = context->drawing;
  list_hdr* list = &context->pick_list;
  int32_t group = kOpenGroup;
  // The group number is set before the first deletion and raised after each one, then set to 0 to
  // close the group. Three deletions pass 1, 2, 3, 4 and 0, and a single undo brings all three
  // back.
  kv_set_sys_undo_group_flag(drawing, group);
  int32_t deleted = 0;
  while (list->count > 0) {
    auto* record = static_cast<entity*>(ll_pop_list(list));
    // Any value but 1 just empties the list, and the function then returns 0.
    if (delete_entities != 1 || !record) continue;
    deleteEntity(context, record);
    kv_set_sys_undo_group_flag(drawing, ++group);
    ++deleted;
  }
  kv_set_sys_undo_group_flag(drawing, kCloseGroup);
  ll_init_list_hdr(list);
  return deleted;
}

// Mode 0 takes the head, mode 1 the tail, and both make the removed entity the picked one. Mode 4
// takes the item for the entity picked at x, y, which runs a whole single pick and so replaces
// pick_entity and pick_style even when nothing leaves the list.
int32_t kv_remove_ent_in_picklist(scrn_glb* context, int32_t x, int32_t y, int32_t mode,
                                  list_hdr* list) {
  if (!context || !list || !list->head) return 0;
  switch (mode) {
    case 0: context->pick_entity = takeOut(list, list->head); return 1;
    case 1: context->pick_entity = takeOut(list, list->tail); return 1;
    case 4: {
      const entity* picked = kv_find_pick_entity(context, x, y);
      if (!picked) return 0;
      // Matches by handle, not by pointer, and stops at the first match.
      for (list_item* item = list->head; item; item = following(list, item))
        if (static_cast<const entity*>(item->data)->handle == picked->handle) {
          takeOut(list, item);
          return 1;
        }
      return 0;
    }
    default: return 0;
  }
}

}  // extern "C"
