// Reading and filling the lists of curve records.

#include "kernel/curves/curve_support.h"

#include "kernel/kvanalytic.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"
#include "kernel/lists/vertex_records.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Gives the curve routines their common access to curve records: list items are read into vectors,
// whole lists are handed to a record by relinking instead of copying, and computed points are
// appended together with their statistics. The point list and the statistics list of a record grow
// in step, one entry each per point. The output lists have to be ensured before points are
// appended.
template <class Stats>
Stats* newStats(Stats* stats, double t, const CurveFrame& frame) {
  // A failed allocation passes through as null, so the caller needs a single test for both
  // dimensions.
  if (!stats) return nullptr;
  stats->t = t;
  setDirection(stats->tangent, frame.tangent);
  setDirection(stats->curvature_dir, frame.curvature);
  setDirection(stats->normal, frame.normal);
  return stats;
}

}  // namespace

// Ignores z, so it suits 2D points carried as pnt_3d.
double planarLength(const pnt_3d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

pnt_3d unit(const pnt_3d& v) {
  pnt_3d u;
  kv_vector_normalize(&v, &u);
  return u;
}

void setDirection(vector_2d& v, const pnt_3d& direction) {
  v.dx = direction.x;
  v.dy = direction.y;
}

void setDirection(vector_3d& v, const pnt_3d& direction) {
  v.dx = direction.x;
  v.dy = direction.y;
  v.dz = direction.z;
}

// Zero stands for any other item type; callers use it to reject a curve.
int32_t controlDimension(const list_hdr* list) {
  switch (ll_get_datatype(list)) {
    case LL_PNT_2D:
    case LL_POLY_2D: return 2;
    case LL_PNT_3D:
    case LL_POLY_3D: return 3;
    default: return 0;
  }
}

// Takes constant time whatever the lengths. The source header stays with its owner, but empty;
// moving a list into itself is skipped, since the final reset would lose its items.
void moveItems(list_hdr* from, list_hdr* into) {
  if (!from || from == into) return;
  if (from->head) {
    if (!into->head) {
      *into = *from;
    } else {
      into->tail->next = from->head;
      from->head->prev = into->tail;
      into->tail = from->tail;
      into->current = from->current;
      into->count += from->count;
    }
  }
  ll_init_list_hdr(from);
}

list_hdr* ensureList(list_hdr*& list) {
  if (!list) list = ll_create_list();
  return list;
}

// All three lists are ensured before anything moves, so on failure the caller's items are still in
// place. Moved items go behind those the record already holds.
bool takeOverLists(curve* c, list_hdr* control, list_hdr* knots, list_hdr* weights) {
  if (!ensureList(c->ctrl_pnts) || !ensureList(c->knots) || !ensureList(c->weights)) return false;
  moveItems(control, c->ctrl_pnts);
  moveItems(knots, c->knots);
  moveItems(weights, c->weights);
  return true;
}

// Takes the list headers themselves, not just their items. Both new lists are made before the
// record is cleared, so a failure leaves the record unchanged and the three lists with the caller.
bool adoptLists(curve* c, list_hdr* control, list_hdr* knots, list_hdr* weights) {
  list_hdr* points = ll_create_list();
  list_hdr* stats = ll_create_list();
  if (!points || !stats) {
    ll_purge_list(points);
    ll_purge_list(stats);
    return false;
  }
  kv_clear_curve(c, 1);
  c->ctrl_pnts = control;
  c->knots = knots;
  c->weights = weights;
  c->curve_pnts = points;
  c->curve_stats = stats;
  return true;
}

// Items without data or of a non-point type are skipped, so an index here can differ from the
// position in the list.
std::vector<pnt_3d> pointsOf(const list_hdr* list) {
  std::vector<pnt_3d> points;
  vorn::forEachItem(list, [&](const list_item& item) {
    if (item.data && holdsPoint(item.datatype)) points.push_back(pointOf(item.data, item.datatype));
  });
  return points;
}

std::vector<pnt_3d> firstPoints(const list_hdr* list, int32_t count) {
  std::vector<pnt_3d> points = pointsOf(list);
  // A negative count gives no points, and a short list gives only what it has.
  points.resize(std::min(points.size(), static_cast<std::size_t>(std::max(count, 0))));
  return points;
}

std::vector<double> weightsOf(const curve* c, std::size_t count) {
  std::vector<double> weights = numbersOf(c->weights);
  // Missing weights become 1 and surplus ones are cut: 2, 3 with a count of 4 gives 2, 3, 1, 1.
  weights.resize(count, 1.0);
  return weights;
}

std::vector<double> numbersOf(const list_hdr* list) {
  std::vector<double> numbers;
  vorn::forEachItem(list, [&](const list_item& item) {
    if (item.data && item.datatype == LL_RNUMBER)
      numbers.push_back(*static_cast<const double*>(item.data));
  });
  return numbers;
}

int32_t vertexDatatype(int32_t dimension) { return dimension == 2 ? LL_POLY_2D : LL_POLY_3D; }

double* newNumber(double value) {
  double* number = kv_create_rnumber();
  if (number) *number = value;
  return number;
}

bool appendCurvePoint(curve* c, int32_t dimension, int32_t seqnr, const pnt_3d& point, double t,
                      const CurveFrame& frame) {
  const bool flat = dimension == 2;
  void* stats = flat ? static_cast<void*>(newStats(kv_create_curve_stats_2d(), t, frame))
                     : static_cast<void*>(newStats(kv_create_curve_stats_3d(), t, frame));
  if (!stats) return false;
  const int32_t datatype = vertexDatatype(dimension);
  // No list holds the statistics yet, so they are released here.
  if (!addRecord(c->curve_pnts, LL_TAIL, newPointRecord(datatype, point, seqnr), datatype)) {
    freeRecord(stats);
    return false;
  }
  if (!addRecord(c->curve_stats, LL_TAIL, stats, flat ? LL_CURVE_STATS_2D : LL_CURVE_STATS_3D)) {
    // Takes the point just added off the tail again, which keeps both lists equally long.
    freeRecord(ll_delete_list_item(c->curve_pnts, LL_TAIL, LL_TAIL));
    return false;
  }
  return true;
}

bool ensureOutputLists(curve* c) { return ensureList(c->curve_pnts) && ensureList(c->curve_stats); }

}  // namespace kv
