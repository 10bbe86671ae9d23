// List headers and the arrays of lists: creation, clearing, freeing and the
// plain queries.

#include "kernel/kvlist.h"
#include "kernel/support/record_alloc.h"

#include <cstdlib>

extern "C" {

list_hdr* ll_create_list(void) { return kv::createRecord<list_hdr>("ll_create_list"); }

void ll_init_list_hdr(list_hdr* list) {
  if (list) *list = list_hdr{};
}

// A header is never freed under its items.
int32_t ll_purge_list(list_hdr* list) {
  if (!list || list->head) return 8;
  std::free(list);
  return 0;
}

list_hdr* ll_create_list_array(int32_t n) {
  return kv::createArray<list_hdr>(n, "ll_create_list_array");
}

list_hdr** ll_create_list_pntrarray(int32_t n) {
  return kv::createArray<list_hdr*>(n, "ll_create_list_pntrarray");
}

void* ll_get_list_data(const list_hdr* list) {
  return list && list->current ? list->current->data : nullptr;
}

int32_t ll_get_datatype(const list_hdr* list) {
  return list && list->current ? list->current->datatype : 0;
}

int32_t ll_get_list_count(const list_hdr* list) { return list ? list->count : 0; }

}  // extern "C"
