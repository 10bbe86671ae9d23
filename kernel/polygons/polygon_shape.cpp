// The type of a polygon (convex, concave or degenerate) and its extreme
// vertices.

#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/numbers/kernel_tolerance.h"

namespace {

using kv::eps;

// Counts left and right turns at the vertices of a closed walk whose points
// arrive one at a time; the turns at the last and the first vertex are taken
// when the walk closes.
class TurnCensus {
 public:
  void add(const pnt_2d& p) {
    if (count_ == 0) first_ = p;
    if (count_ == 1) second_ = p;
    if (count_ >= 2) turn(previous_, current_, p);
    previous_ = current_;
    current_ = p;
    ++count_;
  }

  // 1 concave, 2 convex, 0 degenerate.
  int32_t close() {
    turn(previous_, current_, first_);
    turn(current_, first_, second_);
    if (left_ && right_) return 1;
    return left_ || right_ ? 2 : 0;
  }

 private:
  void turn(const pnt_2d& before, const pnt_2d& at, const pnt_2d& after) {
    const double c = (after.y - at.y) * (at.x - before.x) - (after.x - at.x) * (at.y - before.y);
    if (c > eps) left_ = true;
    if (c < -eps) right_ = true;
  }

  pnt_2d first_{}, second_{}, previous_{}, current_{};
  int32_t count_ = 0;
  bool left_ = false, right_ = false;
};

struct Vertex {
  int32_t seqnr;
  pnt_2d point;
};

// The four extreme vertices. Ties within the tolerance go to the other
// coordinate; a later vertex wins a full tie, except for the lowest one.
struct ExtremeVertices {
  void offer(const Vertex& v) {
    const pnt_2d p = v.point;
    if (!taken || kv_parmgt(p.x, xmax.point.x, eps) ||
        (kv_parmeq(p.x, xmax.point.x, eps) && kv_parmge(p.y, xmax.point.y, eps)))
      xmax = v;
    if (!taken || kv_parmlt(p.x, xmin.point.x, eps) ||
        (kv_parmeq(p.x, xmin.point.x, eps) && kv_parmle(p.y, xmin.point.y, eps)))
      xmin = v;
    if (!taken || kv_parmgt(p.y, ymax.point.y, eps) ||
        (kv_parmeq(p.y, ymax.point.y, eps) && kv_parmge(p.x, ymax.point.x, eps)))
      ymax = v;
    if (!taken || kv_parmlt(p.y, ymin.point.y, eps) ||
        (kv_parmeq(p.y, ymin.point.y, eps) && kv_parmlt(p.x, ymin.point.x, eps)))
      ymin = v;
    taken = true;
  }

  bool taken = false;
  Vertex xmax{}, xmin{}, ymax{}, ymin{};
};

void store(const Vertex& v, poly_2d* out) {
  if (out) *out = {v.seqnr, v.point.x, v.point.y};
}

}  // namespace

extern "C" {

int32_t kv_polygontype(const pnt_2d* points, int32_t count, int32_t* type) {
  if (!points || count < 3) return 41;
  TurnCensus census;
  for (int32_t i = 0; i < count; ++i) census.add(points[i]);
  const int32_t result = census.close();
  if (type) *type = result;
  return 0;
}

int32_t kv_polygontypel(const list_hdr* list, int32_t* type) {
  if (!list) return 40;
  if (list->count < 3) return 41;
  const int32_t datatype = ll_get_datatype(list);
  TurnCensus census;
  kv::forEachItemFrom(list, list->head, [&](const list_item& item) {
    if (!item.data) return;
    const pnt_3d p = kv::pointOf(item.data, datatype);
    census.add({p.x, p.y});
  });
  const int32_t result = census.close();
  if (type) *type = result;
  return 0;
}

int32_t kv_poly_xy_maxmin(const list_hdr* list, poly_2d* xmax, poly_2d* xmin, poly_2d* ymax,
                          poly_2d* ymin) {
  if (!list || !list->head) return 1;
  const int32_t datatype = ll_get_datatype(list);
  ExtremeVertices extremes;
  kv::forEachItemFrom(list, list->head, [&](const list_item& item) {
    if (!item.data) return;
    const pnt_3d p = kv::pointOf(item.data, datatype);
    extremes.offer({kv::seqnrOf(item.data, datatype), {p.x, p.y}});
  });
  if (!extremes.taken) return 0;
  store(extremes.xmax, xmax);
  store(extremes.xmin, xmin);
  store(extremes.ymax, ymax);
  store(extremes.ymin, ymin);
  return 0;
}

}  // extern "C"
