#pragma once
// The layers, line types and text styles of a database found by name without
// a walk of their tables. The index is the database's and follows its lists as
// they are: records appended at the tail, by the table updates or by anyone,
// are taken in from where it last looked; a list shortened, reordered or
// replaced, and a record renamed in place, make it look at the whole list
// again. It answers as a walk would: the first record in list order that has
// exactly that name now.

#include "database/kvdata.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

class NameIndex {
 public:
  using NameOf = const char* (*)(const void* record);

  // The item of the first record of the list with the name, or null.
  list_item* find(const list_hdr* list, const char* name, NameOf name_of);

  // The list changed in a way its ends do not show.
  void forget() { list_ = nullptr; }

 private:
  // Every item of the list with a record, under the hash of the name it had
  // when it was taken in and its place in list order, so that the first of a
  // name is known wherever along the probe it lies.
  struct Slot {
    uint32_t hash;
    uint32_t order;
    list_item* item;
  };

  bool follows(const list_hdr* list) const;
  void place(const Slot& slot);
  void take(list_item* item, NameOf name_of);
  void reserve(size_t more);
  void rebuild(const list_hdr* list, NameOf name_of);
  void catchUp(const list_hdr* list, NameOf name_of);

  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint32_t taken_ = 0;
  // What the list was when the index last looked.
  const list_hdr* list_ = nullptr;
  const list_item* head_ = nullptr;
  const list_item* tail_ = nullptr;
  int32_t count_ = 0;
  uint64_t renamed_ = 0;
};

// The index of one of the database's lists, made on first use and freed with
// the database.
NameIndex& nameIndex(data_area& database, const list_hdr* list);

template <class Record>
list_item* findItemNamed(data_area& database, const list_hdr* list, const char* name) {
  return nameIndex(database, list).find(list, name, [](const void* record) -> const char* {
    return static_cast<const Record*>(record)->name;
  });
}

template <class Record>
Record* findNamed(data_area& database, const list_hdr* list, const char* name) {
  list_item* item = findItemNamed<Record>(database, list, name);
  return item ? static_cast<Record*>(item->data) : nullptr;
}

// Frees the database's indexes.
void purgeNameIndexes(data_area& database);

}  // namespace kv
