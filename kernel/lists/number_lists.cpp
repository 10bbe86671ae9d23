// Emptying lists of number records, which hold nothing the data's owner must
// free first: every item's data goes to the record free routine.

#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

extern "C" {

void kv_clear_rnumber_list(list_hdr* list) {
  if (!list) return;
  while (list->head) kv::freeRecord(ll_delete_list_item(list, LL_HEAD, LL_HEAD));
  ll_init_list_hdr(list);
}

void kv_purge_rnumber_list(list_hdr* list) {
  kv_clear_rnumber_list(list);
  ll_purge_list(list);
}

}  // extern "C"
