// Mapping points from one window rectangle onto another, axis by axis.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"

namespace {

// A rectangle that can be mapped from: a zero width or height has no scale.
bool hasExtent(const rect_2d& r) {
  return kv_parmnotzero(r.x2 - r.x1, KV_TOLERANCE) && kv_parmnotzero(r.y2 - r.y1, KV_TOLERANCE);
}

// The mapped copy of a vertex at the list's tail; false when memory runs out.
bool appendMapped(list_hdr* list, const poly_2d& vertex, const rect_2d& source,
                  const rect_2d& target) {
  auto* copy = kv::newRecord<poly_2d>();
  if (!copy) return false;
  const pnt_2d p{vertex.x, vertex.y};
  pnt_2d mapped;
  kv_windowtransform(&source, &target, &p, &mapped);
  *copy = {vertex.seqnr, mapped.x, mapped.y};
  if (ll_add_list_item(list, LL_TAIL, copy, LL_POLY_2D)) return true;
  kv::freeRecord(copy);
  return false;
}

}  // namespace

extern "C" {

int32_t kv_windowtransform(const rect_2d* source, const rect_2d* target, const pnt_2d* p,
                           pnt_2d* out) {
  if (!hasExtent(*source)) return 1;
  const double sx = (target->x2 - target->x1) / (source->x2 - source->x1);
  const double sy = (target->y2 - target->y1) / (source->y2 - source->y1);
  *out = {sx * (p->x - source->x1) + target->x1, sy * (p->y - source->y1) + target->y1};
  return 0;
}

// Items that are not vertices are left out rather than read as vertices. A
// list that cannot be completed is freed, so the caller never draws half of it.
list_hdr* kv_viewplanetrf(const list_hdr* list, const rect_2d* target, const rect_2d* source) {
  if (!list || !list->head || !hasExtent(*source)) return nullptr;
  list_hdr* mapped = ll_create_list();
  if (!mapped) return nullptr;
  const list_item* failed = vorn::findItem(list, [&](const list_item& item) {
    if (item.datatype != LL_POLY_2D || !item.data) return false;
    return !appendMapped(mapped, *static_cast<const poly_2d*>(item.data), *source, *target);
  });
  if (!failed) return mapped;
  kv_memerr("kv_viewplanetrf - 1");
  ll_purge_all_items(mapped);
  return nullptr;
}

}  // extern "C"
