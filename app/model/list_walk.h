#pragma once
// Walking an engine list from head to tail by its links, leaving its current node
// alone. The walk ends at the tail: the head's previous link may point at the tail.

#include <cstring>

#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

namespace vorn {

class ListItems {
 public:
  class iterator {
   public:
    iterator(list_item* item, const list_hdr* list) : item_(item), list_(list) {}
    list_item* operator*() const { return item_; }
    iterator& operator++() {
      item_ = item_ == list_->tail ? nullptr : item_->next;
      return *this;
    }
    bool operator!=(const iterator& other) const { return item_ != other.item_; }

   private:
    list_item* item_;
    const list_hdr* list_;
  };

  explicit ListItems(const list_hdr* list) : list_(list) {}
  iterator begin() const { return {list_ ? list_->head : nullptr, list_}; }
  iterator end() const { return {nullptr, list_}; }

 private:
  const list_hdr* list_;
};

// The item type of a block record in a block list.
inline constexpr int kBlockItem = 9;
// The layer of the engine's UCS icon.
inline constexpr const char* kIconLayer = "ZIZEVORUD";

// Whether the layer name is the UCS icon's. A load asks it of every entity, most of them
// on other layers, which the first letter tells without a call.
inline bool IsIconLayer(const char* layer) {
  return layer[0] == kIconLayer[0] && std::strncmp(layer, kIconLayer, 32) == 0;
}

// Whether an entity list's item lies on the UCS icon's layer (a block item by the
// block's own layer).
inline bool OnIconLayer(const list_item* item) {
  if (!item->data) return false;
  return IsIconLayer(item->datatype == kBlockItem ? static_cast<const block_ent*>(item->data)->layer
                                                  : static_cast<const entity*>(item->data)->layer);
}

inline bool OnIconLayer(const entity* record) { return IsIconLayer(record->layer); }

// Points, lines, circles, arcs, polylines, vertices, ellipses and splines: the entities
// the program measures and moves point by point.
inline bool IsGeometryEntity(int type) {
  return (type >= ENTITY_POINT && type <= ENTITY_ARC) || type == ENTITY_POLYLINE ||
         type == ENTITY_VERTEX || type == ENTITY_ELLIPSE || type == ENTITY_SPLINE;
}

// A spline's stored points: its control points and its fit points, of which a drawing
// file may give either alone.
template <typename Visit>
void ForEachSplinePoint(spline_ent& spline, Visit visit) {
  for (const list_hdr* points : {&spline.ctrl, &spline.fit})
    for (list_item* item : ListItems(points))
      if (item->data) visit(*static_cast<pnt_3d*>(item->data));
}

template <typename Geometry>
Geometry* GeometryOf(const entity* record) {
  return static_cast<Geometry*>(record->geometry);
}

}  // namespace vorn
