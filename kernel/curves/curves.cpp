// The curve record, its statistics records and the interpolated curv record:
// creation, copying, clearing and freeing.

#include "kernel/kvanalytic.h"
#include "kernel/kvcurve.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"
#include "kernel/lists/vertex_records.h"

#include <cstdlib>

namespace {

void resetHeader(curve* c) {
  c->curve_type = 0;
  c->degree = 0;
  c->mode = 0;
  c->step = 0.0;
  kv_getidmatrix3d(c->basis);
}

template <class Stats>
void* copyStats(const void* stats, Stats* (*create)()) {
  Stats* copy = create();
  if (copy) *copy = *static_cast<const Stats*>(stats);
  return copy;
}

// Copies the statistics records of both kinds; items of other kinds are not
// statistics and stay behind. False when a copy could not be made.
bool copyStatsList(const list_hdr* from, list_hdr* to) {
  bool copied = true;
  vorn::forEachItem(from, [&](const list_item& item) {
    if (!copied || !item.data) return;
    if (item.datatype == LL_CURVE_STATS_2D)
      copied = kv::addRecord(to, LL_TAIL, copyStats(item.data, kv_create_curve_stats_2d),
                             LL_CURVE_STATS_2D);
    else if (item.datatype == LL_CURVE_STATS_3D)
      copied = kv::addRecord(to, LL_TAIL, copyStats(item.data, kv_create_curve_stats_3d),
                             LL_CURVE_STATS_3D);
  });
  return copied;
}

// Frees a point list and sets its pointer to null; false when the list holds
// records it cannot free.
bool purgePointList(list_hdr*& list) {
  if (list && kv_purge_polygon(list) != 0) return false;
  list = nullptr;
  return true;
}

void purgeNumberList(list_hdr*& list) {
  kv_purge_rnumber_list(list);
  list = nullptr;
}

}  // namespace

extern "C" {

curve* kv_create_curve(void) {
  curve* c = kv::createRecord<curve>("kv_create_curve");
  if (!c) return nullptr;
  kv_init_curve(c);
  if (!c->ctrl_pnts || !c->curve_pnts || !c->curve_stats || !c->knots || !c->weights) {
    kv_purge_curve(c);
    return nullptr;
  }
  return c;
}

// The record may hold anything, so nothing in it is freed.
void kv_init_curve(curve* c) {
  if (!c) return;
  *c = curve{};
  c->ctrl_pnts = ll_create_list();
  c->curve_pnts = ll_create_list();
  c->curve_stats = ll_create_list();
  c->knots = ll_create_list();
  c->weights = ll_create_list();
  kv_getidmatrix3d(c->basis);
}

curve* kv_copy_curve(const curve* c) {
  if (!c) return nullptr;
  curve* copy = kv_create_curve();
  if (!copy) return nullptr;
  copy->curve_type = c->curve_type;
  copy->degree = c->degree;
  copy->mode = c->mode;
  copy->step = c->step;
  kv_movematrix3d(c->basis, copy->basis);
  const bool copied = kv_copy_polygon(c->ctrl_pnts, copy->ctrl_pnts) >= 0 &&
                      kv_copy_polygon(c->curve_pnts, copy->curve_pnts) >= 0 &&
                      kv_copy_polygon(c->weights, copy->weights) >= 0 &&
                      kv_copy_polygon(c->knots, copy->knots) >= 0 &&
                      copyStatsList(c->curve_stats, copy->curve_stats);
  if (!copied) {
    kv_purge_curve(copy);
    return nullptr;
  }
  return copy;
}

void kv_clear_curve(curve* c, int32_t purge) {
  if (!c) return;
  kv_clear_polygon(c->ctrl_pnts);
  kv_clear_polygon(c->curve_pnts);
  kv_clear_rnumber_list(c->weights);
  kv_clear_rnumber_list(c->knots);
  kv_clear_rnumber_list(c->curve_stats);
  if (purge == 1) {
    purgePointList(c->ctrl_pnts);
    purgePointList(c->curve_pnts);
    purgeNumberList(c->weights);
    purgeNumberList(c->knots);
    purgeNumberList(c->curve_stats);
  }
  resetHeader(c);
}

// Lists already freed by kv_clear_curve are null and skipped.
int32_t kv_purge_curve(curve* c) {
  if (!c) return 0;
  if (!purgePointList(c->ctrl_pnts) || !purgePointList(c->curve_pnts)) return 9;
  purgeNumberList(c->weights);
  purgeNumberList(c->knots);
  purgeNumberList(c->curve_stats);
  kv::freeRecord(c);
  return 0;
}

curve_stats_2d* kv_create_curve_stats_2d(void) {
  return kv::createRecord<curve_stats_2d>("kv_create_curve_stats_2d");
}

curve_stats_3d* kv_create_curve_stats_3d(void) {
  return kv::createRecord<curve_stats_3d>("kv_create_curve_stats_3d");
}

curv* kv_create_curv(void) {
  curv* c = kv::newRecord<curv>();
  if (!c) return nullptr;
  c->polynomial = 1;
  c->open = 1;
  c->planar = 1;
  return c;
}

void kv_purge_curv(curv* c) {
  if (!c) return;
  std::free(c->ctrl_coords);
  std::free(c->knot_vec);
  kv::freeRecord(c);
}

}  // extern "C"
