#pragma once
// Walks over the engine's lists from head to tail. A caller may link the head's
// prev to the tail, so a walk ends at the tail, never at a null link; the next
// item is read only after the body has run, so the body may change the item.

#include "kernel/kvlist.h"

namespace vorn {

inline list_item* nextItem(const list_hdr* list, const list_item* item) {
  return item == list->tail ? nullptr : item->next;
}

// The items of a list for a range-for; a null list has none.
class ListItems {
 public:
  class iterator {
   public:
    iterator(const list_hdr* list, list_item* item) : list_(list), item_(item) {}
    list_item* operator*() const { return item_; }
    iterator& operator++() {
      item_ = nextItem(list_, item_);
      return *this;
    }
    bool operator==(const iterator& other) const { return item_ == other.item_; }

   private:
    const list_hdr* list_;
    list_item* item_;
  };

  explicit ListItems(const list_hdr* list) : list_(list) {}
  iterator begin() const { return {list_, list_ ? list_->head : nullptr}; }
  iterator end() const { return {list_, nullptr}; }

 private:
  const list_hdr* list_;
};

inline ListItems items(const list_hdr* list) { return ListItems(list); }

// The first item from the head that matches, without moving the cursor.
template <class Predicate>
list_item* findItem(const list_hdr* list, Predicate matches) {
  for (list_item* item : items(list))
    if (matches(*item)) return item;
  return nullptr;
}

// Visits every item from head to tail without moving the cursor.
template <class Visit>
void forEachItem(const list_hdr* list, Visit visit) {
  for (list_item* item : items(list)) visit(*item);
}

}  // namespace vorn
