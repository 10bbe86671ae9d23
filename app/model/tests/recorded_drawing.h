#pragma once
// What an entity recorded of its last drawing, counted over every viewport: a repaint
// that adds to the records instead of replacing them shows as a growing count.

#include "database/kventity.h"
#include "kernel/kvlist.h"

inline int RecordedDrawingItems(const entity& record) {
  int items = 0;
  for (const list_hdr* list : record.drawing_list) items += list ? list->count : 0;
  return items;
}
