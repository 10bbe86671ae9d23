// Indexes of table records by name, kept beside the database's lists.

#include "database/drawing/name_index.h"

#include "database/tables/renamed_records.h"
#include "kernel/support/list_walk.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

// Opaque to the C interface, which only carries the pointer.
struct kv_name_indexes {
  std::unordered_map<const list_hdr*, kv::NameIndex> lists;
};

namespace kv {

bool NameIndex::follows(const list_hdr* list) const {
  return list_ == list && renamed_ == renamedRecords() && (count_ == 0 || list->head == head_);
}

namespace {

uint32_t hashOf(const char* name) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(name));
}

}  // namespace

// Open addressing, at most half full, so that a probe ends soon at an empty slot.
void NameIndex::place(const Slot& slot) {
  const size_t mask = slots_.size() - 1;
  size_t i = slot.hash & mask;
  while (slots_[i].item) i = (i + 1) & mask;
  slots_[i] = slot;
}

void NameIndex::take(list_item* item, NameOf name_of) {
  if (!item->data) return;
  place({hashOf(name_of(item->data)), taken_++, item});
  ++used_;
}

// Room for `more` items beside those the index holds; a larger table takes
// its slots over as they are, without reading the list or its names again.
void NameIndex::reserve(size_t more) {
  const size_t wanted = 2 * (used_ + more);
  if (wanted <= slots_.size()) return;
  size_t size = 16;
  while (size < wanted) size *= 2;
  std::vector<Slot> old(size, Slot{0, 0, nullptr});
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.item) place(slot);
}

void NameIndex::rebuild(const list_hdr* list, NameOf name_of) {
  slots_.clear();
  used_ = 0;
  taken_ = 0;
  list_ = list;
  renamed_ = renamedRecords();
  reserve(static_cast<size_t>(list->count));
  for (list_item* item : vorn::items(list)) take(item, name_of);
  head_ = list->count > 0 ? list->head : nullptr;
  tail_ = list->count > 0 ? list->tail : nullptr;
  count_ = list->count;
}

// Items appended since the last look lie between the old tail and the new
// one; only where stepping back from the new tail by the growth of the count
// reaches the old tail is the rest of the list the one indexed.
void NameIndex::catchUp(const list_hdr* list, NameOf name_of) {
  const int32_t added = list->count - count_;
  if (!follows(list) || added < 0) return rebuild(list, name_of);
  if (added == 0) {
    if (list->tail != tail_) rebuild(list, name_of);
    return;
  }
  list_item* first = list->tail;
  for (int32_t i = 1; i < added && first; ++i) first = first->prev;
  if (!first || (count_ > 0 && first->prev != tail_)) return rebuild(list, name_of);
  reserve(static_cast<size_t>(added));
  list_item* item = first;
  for (int32_t i = 0; i < added; ++i, item = item->next) take(item, name_of);
  head_ = list->head;
  tail_ = list->tail;
  count_ = list->count;
}

list_item* NameIndex::find(const list_hdr* list, const char* name, NameOf name_of) {
  if (!list || !name) return nullptr;
  catchUp(list, name_of);
  if (slots_.empty()) return nullptr;
  const uint32_t hash = hashOf(name);
  const size_t mask = slots_.size() - 1;
  const Slot* first = nullptr;
  for (size_t i = hash & mask; slots_[i].item; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash == hash && (!first || slot.order < first->order) && slot.item->data &&
        std::strcmp(name_of(slot.item->data), name) == 0)
      first = &slot;
  }
  return first ? first->item : nullptr;
}

NameIndex& nameIndex(data_area& database, const list_hdr* list) {
  if (!database.name_indexes) database.name_indexes = new kv_name_indexes;
  return database.name_indexes->lists[list];
}

void purgeNameIndexes(data_area& database) {
  delete database.name_indexes;
  database.name_indexes = nullptr;
}

}  // namespace kv
