// One step of a search with the caller's comparison. The caller walks the list
// by calling again; the result tells it whether it has reached the end.

#include "kernel/kvlist.h"

namespace {

list_item* itemByCode(const list_hdr* list, int32_t code) {
  switch (code) {
    case LL_HEAD: return list->head;
    case LL_TAIL: return list->tail;
    default: return list->current;
  }
}

bool isItemCode(int32_t code) { return code == LL_HEAD || code == LL_TAIL || code == LL_CURRENT; }

}  // namespace

extern "C" {

// 1 when the start item matches (it becomes current); 2 when it was the end
// item or the last one in the direction; 0 when the search can go on. 3 to 7
// name a bad argument.
int32_t ll_search_list(list_hdr* list, int32_t start, int32_t end, int32_t direction,
                       ll_compare_proc compare, void* key) {
  if (!list) return 6;
  if (direction != LL_NEXT && direction != LL_PREV) return 3;
  if (!isItemCode(start)) return 4;
  if (!isItemCode(end)) return 5;
  if (!list->head) return 6;
  if (!compare) return 7;

  list_item* first = itemByCode(list, start);
  if (!first) return 6;
  if (compare(first->data, key) == 1) {
    list->current = first;
    return 1;
  }
  const list_item* last = direction == LL_NEXT ? list->tail : list->head;
  return first == itemByCode(list, end) || first == last ? 2 : 0;
}

}  // extern "C"
