#pragma once
// Walks over the hosts' object lists: kvgeom lists of DrawObjectItem records, nested
// lists included. The items are changed in place; the lists themselves never are.

#include "rubberband/vndraw.h"

namespace vndraw {

// Calls `visit` on each item of the list in list order, `count` items from the head,
// until it returns false. The list's current item stays where it is; nested lists are
// the visitor's to enter.
template <class Visit>
void ListIterate(list_hdr* list, Visit&& visit) {
  if (!list) return;
  list_item* node = list->head;
  for (int32_t i = 0; i < list->count && node; ++i, node = node->next) {
    if (node->data && !visit(*static_cast<DrawObjectItem*>(node->data))) return;
  }
}

// The first item of the list, or null.
DrawObjectItem* firstItem(list_hdr* list);

void moveList(list_hdr* list, int32_t dx, int32_t dy);
// Turns every point but the texts' about the pivot, counter-clockwise with y up.
void rotateList(list_hdr* list, double degrees, int32_t pivotX, int32_t pivotY);

// Smallest and largest coordinates of the points of a list, texts left out.
struct Bounds {
  int32_t minX, maxY, maxX, minY;
};
Bounds emptyBounds();
void growBounds(Bounds& bounds, list_hdr* list);

// The point of the first item that stands for a list: a line's or arc's first point, the
// centre of a box, the reference of a nested list's own first item. False for a text or
// an empty list.
bool referencePoint(list_hdr* list, int32_t& x, int32_t& y);

}  // namespace vndraw
