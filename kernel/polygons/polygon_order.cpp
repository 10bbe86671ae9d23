// The start vertex and orientation of a polygon, and putting a polygon into a
// given order: beginning at its start vertex, clockwise or counter-clockwise.

#include "kernel/kvangle.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <span>

namespace {

using kv::eps;

// The start vertex is the lowest, and of those as low the leftmost; a later
// vertex wins a tie, so the candidate replaces the best one found so far.
bool startsBefore(const pnt_2d& candidate, const pnt_2d& best) {
  if (kv_parmlt(candidate.y, best.y, eps)) return true;
  return kv_parmeq(candidate.y, best.y, eps) && kv_parmle(candidate.x, best.x, eps);
}

// Seen from the start vertex, which lies lowest, a counter-clockwise polygon
// has its last vertex at a larger angle than its second one.
bool counterClockwise(const pnt_2d& start, const pnt_2d& last, const pnt_2d& second) {
  return kv_parmlt(kv_arcangle(0, &start, &second), kv_arcangle(0, &start, &last), eps);
}

// Twice the signed area of a triangle, positive counter-clockwise.
double twiceArea(const pnt_2d& p0, const pnt_2d& p1, const pnt_2d& p2) {
  return p0.x * p1.y + p1.x * p2.y + p2.x * p0.y - p1.x * p0.y - p2.x * p1.y - p0.x * p2.y;
}

pnt_2d point2d(const list_item* item, int32_t datatype) {
  const pnt_3d point = kv::pointOf(item->data, datatype);
  return {point.x, point.y};
}

// The tail repeats the head; a single item is no closed polygon.
bool isClosed(const list_hdr* list, int32_t datatype) {
  if (list->head == list->tail || !list->head->data || !list->tail->data) return false;
  const pnt_2d first = point2d(list->head, datatype), last = point2d(list->tail, datatype);
  return kv_samepnt(&first, &last);
}

// Mode 1 asks for clockwise and mode 2 for counter-clockwise order.
bool mustReverse(int32_t mode, bool isCounterClockwise) {
  return (mode == 1 && isCounterClockwise) || (mode == 2 && !isCounterClockwise);
}

}  // namespace

extern "C" {

int32_t kv_find_smallest_xy(list_hdr* list) {
  if (!list) return -1;
  const int32_t datatype = ll_get_datatype(list);
  if (!kv::holdsPoint(datatype)) return 1;
  list_item* best = nullptr;
  kv::forEachItemFrom(list, list->head, [&](list_item& item) {
    if (item.data && (!best || startsBefore(point2d(&item, datatype), point2d(best, datatype))))
      best = &item;
  });
  if (!best) return 1;
  list->current = best;
  return 0;
}

int32_t kv_get_poly2d_dir(list_hdr* list) {
  if (!list || list->count < 3) return -1;
  const int32_t datatype = ll_get_datatype(list);
  if (!kv::holdsPoint(datatype)) return -1;
  ll_set_list_currpntr(list, LL_HEAD);
  ll_set_list_currpntr(list, LL_NEXT);
  return counterClockwise(point2d(list->head, datatype), point2d(list->tail, datatype),
                          point2d(list->current, datatype));
}

// Works in place: rotating and reversing need no scratch copy.
int32_t kv_orderpolygon(int32_t mode, pnt_2d* points, int32_t count) {
  if (!points || count <= 0) return 0;
  const std::span<pnt_2d> polygon(points, static_cast<std::size_t>(count));
  auto start = polygon.begin();
  for (auto vertex = polygon.begin() + 1; vertex != polygon.end(); ++vertex)
    if (startsBefore(*vertex, *start)) start = vertex;
  std::rotate(polygon.begin(), start, polygon.end());
  if (mode != 1 && mode != 2) return 0;

  const bool isCounterClockwise =
      count == 3 ? twiceArea(polygon[0], polygon[1], polygon[2]) > eps
                 : counterClockwise(polygon.front(), polygon.back(), polygon[count > 1 ? 1 : 0]);
  if (mustReverse(mode, isCounterClockwise)) std::reverse(polygon.begin() + 1, polygon.end());
  return 0;
}

// A closing vertex is taken off for the ordering; the modes that renumber the
// vertices put it back at the end with the next number.
int32_t kv_orderpolygonl(int32_t mode, list_hdr* list) {
  if (!list) return 40;
  const int32_t datatype = ll_get_datatype(list);
  if (!list->head || !kv::holdsPoint(datatype)) return 0;
  if (mode >= 3) mode = 0;

  const bool closed = isClosed(list, datatype);
  if (closed) ll_delete_item(list, LL_TAIL, LL_TAIL);

  kv_find_smallest_xy(list);
  ll_rearrange_list(list, 0);
  if (mode == 0) return 0;

  const int32_t direction = kv_get_poly2d_dir(list);
  if (direction != -1 && mustReverse(mode, direction == 1)) {
    // Reversing with the second vertex rotated to the head leaves the start
    // vertex first: P0, P(n-1), ..., P1.
    ll_set_list_currpntr(list, LL_HEAD);
    ll_set_list_currpntr(list, LL_NEXT);
    ll_rearrange_list(list, 1);
  }
  kv_renum_polygon(list, LL_HEAD, 0, 1);
  if (closed) {
    void* closing = kv::copyRecord(list->head->data, datatype);
    kv::setSeqnr(closing, datatype, list->count);
    kv::addRecord(list, LL_TAIL, closing, datatype);
  }
  return 0;
}

}  // extern "C"
