// The picture area: the display library fills it, the kernel makes, empties
// and frees it with everything it holds. kvbase exports these functions too,
// compiled from this file, so it calls nothing of the kernel's but its exports.

#include "kernel/kvsolid.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double kEmptyExtent = 1.7e200;

// A text of blanks with its terminating zero in the last place.
template <std::size_t N>
void fillBlanks(char (&text)[N]) {
  std::fill_n(text, N - 1, ' ');
  text[N - 1] = '\0';
}

// Frees every item's data, each a single block, keeping the header.
void freeItemData(list_hdr* list) {
  while (list->head) kv::freeRecord(ll_pop_list(list));
}

// Purges every record of the list, then the list.
template <class Record>
void purgeRecordList(list_hdr*& list, void (*purge)(Record*)) {
  if (!list) return;
  while (list->head) purge(static_cast<Record*>(ll_pop_list(list)));
  ll_purge_list(list);
  list = nullptr;
}

}  // namespace

extern "C" {

picture_area* kv_create_picture_area(void) {
  auto* picture = kv::newRecord<picture_area>();
  if (!picture) return nullptr;
  fillBlanks(picture->name);
  picture->extent = {kEmptyExtent, kEmptyExtent, -kEmptyExtent, -kEmptyExtent};
  for (picture_named_entry& entry : picture->named_entries) {
    fillBlanks(entry.text);
    fillBlanks(entry.name);
  }
  return picture;
}

void kv_clear_picture_area(picture_area* picture) {
  if (!picture) return;
  picture->value_a = 0;
  picture->value_b = 0;
  std::memset(picture->name, 0, sizeof picture->name);
  std::memset(picture->index_table, 0, sizeof picture->index_table);

  kv::freeRecord(picture->face_array);
  kv::freeRecord(picture->vertex_array);
  picture->face_array = nullptr;
  picture->vertex_array = nullptr;

  purgeRecordList(picture->vertex_list, kv_purge_vertex_pnt);
  purgeRecordList(picture->face_list, kv_purge_polyface_3d);

  kv::freeRecord(picture->buffer_b);
  picture->buffer_b = nullptr;

  if (picture->lists) {
    for (int32_t k = 0; k < picture->list_count; ++k) {
      if (list_hdr* list = picture->lists[k]) {
        freeItemData(list);
        ll_purge_list(list);
      }
    }
    kv::freeRecord(picture->lists);
  }
  picture->list_count = 0;
  picture->lists = nullptr;

  freeItemData(&picture->item_list);
  kv::freeRecord(picture->buffer_a);
  picture->buffer_a = nullptr;
  ll_init_list_hdr(&picture->item_list);
  std::fill_n(picture->buffer_values, 2, 0);
}

void kv_purge_picture_area(picture_area* picture) {
  if (!picture) return;
  kv_clear_picture_area(picture);
  kv::freeRecord(picture);
}

}  // extern "C"
