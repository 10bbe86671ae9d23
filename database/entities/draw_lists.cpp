// The items of an entity's drawing lists. This library only makes and frees
// them; the display library fills them while it draws.

#include "database/kventity.h"
#include "kernel/lists/record_alloc.h"

#include <cstdlib>

namespace {

// Kinds 1 and 2 are records of their own size; every other kind is a plain item.
std::size_t itemSize(int32_t kind) {
  switch (kind) {
    case 1:
      return 24;
    case 2:
      return 40;
    default:
      return sizeof(draw_list);
  }
}

bool ownsPoints(int32_t kind) { return kind != 1 && kind != 2; }

}  // namespace

extern "C" {

draw_list* kv_create_draw_list(int32_t kind) {
  auto* item = static_cast<draw_list*>(std::calloc(1, itemSize(kind)));
  // A plain item's kind word stays 0 whatever kind was asked for.
  if (item && !ownsPoints(kind)) item->kind = kind;
  return item;
}

void kv_purge_draw_list_item(draw_list* item) {
  if (!item) return;
  if (ownsPoints(item->kind)) kv_purge_pnt_2d_array(item->points);
  kv::freeRecord(item);
}

void kv_clear_drawing_list(list_hdr* list) {
  if (!list) return;
  while (list->head) kv_purge_draw_list_item(static_cast<draw_list*>(ll_pop_list(list)));
  ll_init_list_hdr(list);
}

void kv_purge_drawing_list(list_hdr* list) {
  if (!list) return;
  kv_clear_drawing_list(list);
  ll_purge_list(list);
}

}  // extern "C"
