#pragma once
// The records of point and vertex lists as the polygon functions read, make
// and copy them: pnt_2d, pnt_3d, poly_2d and poly_3d (datatypes 50, 51, 62 and
// 63) and, for copying and freeing only, the number records (81 and 82).

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/record_alloc.h"

#include <cstdint>

namespace kv {

// Datatypes 50, 51, 62 and 63.
bool holdsPoint(int32_t datatype);
// Datatypes 62 and 63.
bool holdsVertex(int32_t datatype);
// Datatypes 51 and 63.
bool holds3d(int32_t datatype);
// The point kinds and the number records 81 and 82.
bool holdsPolygonRecord(int32_t datatype);

// x, y and z of a point or vertex record; 2D records give z = 0. Inline:
// the walks over long lists read every vertex through it.
inline pnt_3d pointOf(const void* record, int32_t datatype) {
  if (!record) return {};
  switch (datatype) {
    case LL_PNT_2D: {
      const auto* point = static_cast<const pnt_2d*>(record);
      return {point->x, point->y, 0.0};
    }
    case LL_PNT_3D: return *static_cast<const pnt_3d*>(record);
    case LL_POLY_2D: {
      const auto* vertex = static_cast<const poly_2d*>(record);
      return {vertex->x, vertex->y, 0.0};
    }
    case LL_POLY_3D: {
      const auto* vertex = static_cast<const poly_3d*>(record);
      return {vertex->x, vertex->y, vertex->z};
    }
    default: return {};
  }
}

int32_t seqnrOf(const void* record, int32_t datatype);
void setSeqnr(void* record, int32_t datatype, int32_t seqnr);

// A new record of a point kind, a vertex numbered seqnr; null after the
// memory-error box of the record's create function.
void* newPointRecord(int32_t datatype, const pnt_3d& point, int32_t seqnr);
// A copy of a record of the polygon kinds; null after the memory-error box.
void* copyRecord(const void* record, int32_t datatype);
// Adds the record at the position; frees it when the item cannot be made.
// Inline, as lists are mostly built at the tail, a vertex at a time.
inline bool addRecord(list_hdr* list, int32_t position, void* record, int32_t datatype) {
  if (!record) return false;
  if (list && position == LL_TAIL ? appendItem(list, record, datatype)
                                  : ll_add_list_item(list, position, record, datatype))
    return true;
  freeRecord(record);
  return false;
}

// first + index * step as 32-bit numbers, which wrap rather than overflow.
int32_t numberAt(int32_t first, int64_t index, int32_t step);

// Visits the items from `first` to the tail the list has when the walk
// begins. The successor is taken before each visit, so a visit may add items
// anywhere, even to the list walked, without the walk reaching them.
template <class Visit>
void forEachItemFrom(const list_hdr* list, list_item* first, Visit visit) {
  if (!list || !first) return;
  const list_item* last = list->tail;
  for (list_item* item = first;;) {
    list_item* next = item == last ? nullptr : item->next;
    visit(*item);
    if (!next) return;
    item = next;
  }
}

}  // namespace kv
