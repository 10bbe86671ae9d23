// The items of an entity's drawing lists. This library only makes and frees
// them; the display library fills them while it draws.

#include "database/kvdrawnode.h"
#include "database/kventity.h"
#include "kernel/support/record_alloc.h"

namespace {

// Frees the slot, or gives it back to its block, which goes with the last of its slots.
void freeSlot(kv::DrawSlot* slot) {
  const uint32_t distance = kv::blockDistanceOf(*slot);
  if (distance == 0) {
    kv::freeRecord(slot);
    return;
  }
  auto* block = reinterpret_cast<kv::SlotBlock*>(reinterpret_cast<unsigned char*>(slot) - distance);
  if (kv::releaseSlots(*block, 1)) kv::freeRecord(block);
}

}  // namespace

extern "C" {

draw_list* kv_create_draw_list(int32_t kind) {
  auto* slot = kv::newRecord<kv::DrawSlot>();
  if (!slot) return nullptr;
  draw_list* item = kv::itemOf(*slot);
  // A plain item's kind word stays 0 whatever kind was asked for.
  if (!kv::ownsPoints(kind)) item->kind = kind;
  return item;
}

void kv_purge_draw_list_item(draw_list* item) {
  if (!item) return;
  if (kv::ownsPoints(item->kind)) kv::freeRecord(item->points);
  freeSlot(kv::slotOf(item));
}

// Each node is freed apart from its item unless it is the item's own: the
// kernel's removal would free an own node, and the item with it, before the item
// could give back its points.
void kv_clear_drawing_list(list_hdr* list) {
  if (!list) return;
  for (list_item* node = list->head; node;) {
    list_item* next = node == list->tail ? nullptr : node->next;
    const bool own = kv::holdsOwnItem(node);
    kv_purge_draw_list_item(static_cast<draw_list*>(node->data));
    if (!own) kv::freeRecord(node);
    node = next;
  }
  ll_init_list_hdr(list);
}

void kv_purge_drawing_list(list_hdr* list) {
  if (!list) return;
  kv_clear_drawing_list(list);
  ll_purge_list(list);
}

}  // extern "C"
