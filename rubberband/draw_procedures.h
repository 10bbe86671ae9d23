#pragma once
// Drawing items and object lists through the replaceable draw procedures, inside the
// open pass.

#include "rubberband/vndraw.h"

namespace vndraw {

// The item by its type, with its length labels when dimensions are on. A nested list
// is drawn item by item; an item whose drawing throws ends the walk over its list.
void drawItem(const DrawObjectItem& item);
void drawList(list_hdr* list);
// The line from the home point to the end point (x2, y2) of a line or an arc.
void drawHomeLine(int32_t homeX, int32_t homeY, int32_t x2, int32_t y2);

}  // namespace vndraw
