// Rewriting vertex lists: reversal, and removal of repeated and collinear
// vertices.

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/support/record_alloc.h"
#include "kernel/lists/tail_appends.h"
#include "kernel/lists/vertex_records.h"

#include <vector>

namespace {

using kv::eps;

bool samePoint(const void* a, const void* b, int32_t datatype) {
  const pnt_3d p = kv::pointOf(a, datatype), q = kv::pointOf(b, datatype);
  if (kv::holds3d(datatype)) return kv_samepnt3d(&p, &q);
  const pnt_2d p2{p.x, p.y}, q2{q.x, q.y};
  return kv_samepnt(&p2, &q2);
}

// Unlinks the item and frees its record; the cursor is left on the head.
void deleteItem(list_hdr* list, list_item* item) {
  list->current = item;
  kv::freeRecord(ll_delete_list_item(list, LL_CURRENT, LL_HEAD));
}

pnt_2d xyOf(const list_item* item, int32_t datatype) {
  const pnt_3d p = kv::pointOf(item->data, datatype);
  return {p.x, p.y};
}

// At one x, at one y, one point, or of one slope from the anchor.
bool collinear(const pnt_2d& a, const pnt_2d& b, const pnt_2d& c) {
  if (kv_parmeq(b.x, a.x, eps) && kv_parmeq(c.x, a.x, eps)) return true;
  if (kv_parmeq(b.y, a.y, eps) && kv_parmeq(c.y, a.y, eps)) return true;
  if (kv_samepnt(&a, &b) && kv_samepnt(&a, &c)) return true;
  const line_2d ab{a, b}, ac{a, c};
  double slopeB, slopeC;
  return kv_slope(&ab, &slopeB) == 0 && kv_slope(&ac, &slopeC) == 0 &&
         kv_parmeq(slopeB, slopeC, eps);
}

// Marks the middle vertices of collinear runs. The anchor stays while the
// vertices after it line up with it; a closed scan lets the run wrap round to
// the first vertex, which is never a middle itself.
std::vector<bool> collinearMiddles(const std::vector<pnt_2d>& points, bool closed) {
  const std::size_t n = points.size();
  std::vector<bool> marked(n, false);
  std::size_t a = 0;
  for (std::size_t b = 1; closed ? b < n : b + 1 < n; ++b) {
    const std::size_t c = (b + 1) % n;
    if (collinear(points[a], points[b], points[c]))
      marked[b] = true;
    else
      a = b;
  }
  return marked;
}

}  // namespace

extern "C" {

int32_t kv_reverse_xy_poly(const list_hdr* from, list_hdr* to) {
  if (!from || !to || !from->head) return 0;
  const int32_t datatype = ll_get_datatype(from);
  if (!kv::holdsPoint(datatype)) return 0;
  kv::TailAppends copies(to);
  for (list_item* item = from->tail; item; item = item == from->head ? nullptr : item->prev) {
    if (!item->data) continue;
    const pnt_2d p = xyOf(item, datatype);
    if (!copies.add(kv::newPointRecord(LL_POLY_2D, {p.x, p.y, 0.0}, copies.added()), LL_POLY_2D)) {
      copies.takeBack();
      return 0;
    }
  }
  return copies.added();
}

int32_t kv_remove_duplicate_pnts(list_hdr* list, int32_t closed) {
  if (!list || list->count < 2) return 0;
  const int32_t datatype = ll_get_datatype(list);
  if (!kv::holdsPoint(datatype)) return 0;
  int32_t removed = 0;
  if (closed == 1 && samePoint(list->head->data, list->tail->data, datatype)) {
    deleteItem(list, list->tail);
    ++removed;
  }
  list_item* kept = list->head;
  list_item* second = list->head == list->tail ? nullptr : list->head->next;
  kv::forEachItemFrom(list, second, [&](list_item& item) {
    if (samePoint(kept->data, item.data, datatype)) {
      deleteItem(list, &item);
      ++removed;
    } else {
      kept = &item;
    }
  });
  return removed;
}

// When the scratch copy cannot be made, only the repeats are removed.
int32_t kv_remove_colinear_pnts(list_hdr* list, int32_t closed) {
  if (!list || list->count < 3) return 0;
  const int32_t removed = kv_remove_duplicate_pnts(list, closed);
  const int32_t datatype = ll_get_datatype(list);
  if (list->count < 3 || !kv::holdsPoint(datatype)) return removed;
  return kv::orMemoryFailure("kv_remove_colinear_pnts", removed, [&] {
    std::vector<list_item*> items;
    std::vector<pnt_2d> points;
    kv::forEachItemFrom(list, list->head, [&](list_item& item) {
      items.push_back(&item);
      points.push_back(xyOf(&item, datatype));
    });
    const std::vector<bool> marked = collinearMiddles(points, closed == 1);
    int32_t middles = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!marked[i]) continue;
      deleteItem(list, items[i]);
      ++middles;
    }
    return removed + middles;
  });
}

}  // extern "C"
