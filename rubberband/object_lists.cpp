/*
 * Applies one geometric change or query at a time to the coordinates of listed items. Two private
 * walkers divide the work: one goes down into nested lists and hands over single items, the other
 * hands over an item's coordinate pairs by reference, so that moving, rotating and measuring are
 * short lambdas on top of them. No state is kept between calls; results go into the items or the
 * caller's variables.
 */
#include "rubberband/object_lists.h"

#include "kernel/kvanalytic.h"
#include "rubberband/coordinates.h"

#include <algorithm>
#include <limits>

namespace vndraw {
namespace {

// Calls `f(x, y)` on each point of a figure; texts and nested lists have none here.
template <class F>
void forEachPoint(DrawObjectItem& item, F&& f) {
  switch (item.type) {
    case DRAW_LINE:
    case DRAW_CIRCLE:
    case DRAW_ELLIPSE:
    case DRAW_RECTANGLE:
      // Circles, ellipses and rectangles are reached through `line` too, so the box record must
      // keep its two corners where the line record keeps its two ends.
      f(item.line.x1, item.line.y1);
      f(item.line.x2, item.line.y2);
      break;
    case DRAW_ARC:
      f(item.arc.x1, item.arc.y1);
      f(item.arc.x2, item.arc.y2);
      f(item.arc.left, item.arc.top);
      f(item.arc.right, item.arc.bottom);
      f(item.arc.startX, item.arc.startY);
      f(item.arc.endX, item.arc.endY);
      break;
  }
}

// Calls `f` on every item of the list and of the lists nested in it.
template <class F>
void forEveryItem(list_hdr* list, F&& f) {
  ListIterate(list, [&](DrawObjectItem& item) {
    if (item.type == DRAW_LIST)
      forEveryItem(item.list, f);
    else
      f(item);
    // True keeps ListIterate going to the next item.
    return true;
  });
}

}  // namespace

DrawObjectItem* firstItem(list_hdr* list) {
  DrawObjectItem* first = nullptr;
  ListIterate(list, [&](DrawObjectItem& item) {
    first = &item;
    return false;
  });
  return first;
}

void moveList(list_hdr* list, int32_t dx, int32_t dy) {
  forEveryItem(list, [&](DrawObjectItem& item) {
    // forEachPoint passes texts over, so their position has to be moved here.
    if (item.type == DRAW_TEXT) {
      item.text.x = wrappingSum(item.text.x, dx);
      item.text.y = wrappingSum(item.text.y, dy);
    }
    forEachPoint(item, [&](int32_t& x, int32_t& y) {
      x = wrappingSum(x, dx);
      y = wrappingSum(y, dy);
    });
  });
}

void rotateList(list_hdr* list, double degrees, int32_t pivotX, int32_t pivotY) {
  const pnt_2d pivot{double(pivotX), double(pivotY)};
  forEveryItem(list, [&](DrawObjectItem& item) {
    forEachPoint(item, [&](int32_t& x, int32_t& y) {
      const pnt_2d point{double(x), double(y)};
      pnt_2d turned;
      kv_rotatepnt2d(degrees, &pivot, &point, &turned);
      x = roundToInt(turned.x);
      y = roundToInt(turned.y);
    });
  });
}

Bounds emptyBounds() {
  constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
  constexpr int32_t highest = std::numeric_limits<int32_t>::max();
  // The fields run minX, maxY, maxX, minY. With the minima at the top of the range and the maxima
  // at the bottom, the first point grown in, say (5, 7), becomes both corners.
  return {highest, lowest, lowest, highest};
}

void growBounds(Bounds& bounds, list_hdr* list) {
  forEveryItem(list, [&](DrawObjectItem& item) {
    forEachPoint(item, [&](int32_t x, int32_t y) {
      bounds.minX = std::min(bounds.minX, x);
      bounds.maxX = std::max(bounds.maxX, x);
      bounds.minY = std::min(bounds.minY, y);
      bounds.maxY = std::max(bounds.maxY, y);
    });
  });
}

bool referencePoint(list_hdr* list, int32_t& x, int32_t& y) {
  DrawObjectItem* first = firstItem(list);
  if (!first) return false;
  switch (first->type) {
    case DRAW_LINE:
      x = first->line.x1;
      y = first->line.y1;
      return true;
    case DRAW_ARC:
      x = first->arc.x1;
      y = first->arc.y1;
      return true;
    case DRAW_CIRCLE:
    case DRAW_ELLIPSE:
    case DRAW_RECTANGLE:
      // Integer division cuts toward zero.
      x = int32_t((int64_t(first->box.x1) + first->box.x2) / 2);
      // Widened to 64 bits, the sum of two large corners cannot overflow; corners -5 and 0 give
      // -2.
      y = int32_t((int64_t(first->box.y1) + first->box.y2) / 2);
      return true;
    // An empty nested list in first place gives false even if other items follow it; x and y then
    // keep the caller's values.
    case DRAW_LIST: return referencePoint(first->list, x, y);
    default: return false;
  }
}

}  // namespace vndraw
