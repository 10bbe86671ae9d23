// The items of an entity's drawing lists. This library only makes and frees
// them; the display library fills them while it draws.

#include "database/kvdrawnode.h"
#include "database/kventity.h"
#include "kernel/support/record_alloc.h"

#include <cstddef>

namespace {

// Kinds 1 and 2 are records of 24 and 40 bytes; every other kind is a plain
// item. Every item takes the room of the largest, so that an item recorded
// again as another kind fits where it is.
constexpr std::size_t kItemBytes = 40;
static_assert(kItemBytes >= sizeof(draw_list));

// The node and the item it links, as one heap block: a stroke recorded by the
// million pays one block's overhead, not two.
struct ItemBlock {
  list_item node;
  alignas(double) unsigned char item[kItemBytes];
};
static_assert(offsetof(ItemBlock, item) == sizeof(list_item));

bool ownsPoints(int32_t kind) { return kind != 1 && kind != 2; }

ItemBlock* itemBlockOf(draw_list* item) {
  return reinterpret_cast<ItemBlock*>(kv::ownNodeOf(item));
}

}  // namespace

extern "C" {

draw_list* kv_create_draw_list(int32_t kind) {
  auto* block = kv::newRecord<ItemBlock>();
  if (!block) return nullptr;
  auto* item = reinterpret_cast<draw_list*>(block->item);
  // A plain item's kind word stays 0 whatever kind was asked for.
  if (!ownsPoints(kind)) item->kind = kind;
  return item;
}

void kv_purge_draw_list_item(draw_list* item) {
  if (!item) return;
  if (ownsPoints(item->kind)) kv::freeRecord(item->points);
  kv::freeRecord(itemBlockOf(item));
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
