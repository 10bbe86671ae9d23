// NURBS curve records: definition and points.

#include "kernel/curves/curve_support.h"
#include "kernel/curves/knot_spans.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/lists/memory_failure.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The limits are minimums: degree 3 needs at least 4 control points, and surplus weights are
// accepted. The knot count is not examined here; makePoints returns 4 when the knots do not reach
// far enough.
int32_t checkDefinition(const list_hdr* control, const list_hdr* weights, int32_t degree,
                        const curve* c) {
  if (!c) return 4;
  if (degree < 1 || degree > kv::maxSplineDegree) return 3;
  if (ll_get_list_count(control) < degree + 1) return 1;
  if (ll_get_list_count(weights) < ll_get_list_count(control)) return 2;
  return 0;
}

// A mode of 0 becomes 1.
void setHeader(curve* c, uint32_t type, int32_t degree, int32_t mode) {
  c->curve_type = type;
  c->degree = degree;
  // Zero steps would make appendSpanPoints return 5. A negative mode survives the casts to
  // unsigned and back, and makes no points.
  c->mode = mode == 0 ? 1u : static_cast<uint32_t>(mode);
}

// Spans j = p - 1 .. p + spans - 2 of the knots, each shaped by control points
// and weights j - p + 1 .. j + 1; a span no longer than 1e-7 makes no points.
// All three lists begin at the first item used.
int32_t makePoints(curve* c, int32_t first, int32_t spans, int32_t steps, int32_t dimension) {
  const int32_t p = c->degree;
  std::vector<pnt_3d> control = kv::pointsOf(c->ctrl_pnts);
  std::vector<double> knots = kv::numbersOf(c->knots);
  std::vector<double> weights = kv::numbersOf(c->weights);
  kv::dropFront(control, first);
  kv::dropFront(knots, first);
  kv::dropFront(weights, first);
  const int64_t count = static_cast<int64_t>(control.size());
  // n control points shape at most n - p spans, so 6 points of degree 3 allow 3. A span count of
  // zero or less passes this test, and the loop below then makes no points.
  if (count < p + 1 || spans > count - p) return 2;
  // The last window ends at knot index spans + 2p - 2; 3 spans of degree 3 read up to index 7 and
  // need 8 knots. The 64-bit sum cannot overflow for a large span count.
  if (static_cast<int64_t>(knots.size()) <= static_cast<int64_t>(spans) + 2 * p - 2) return 4;
  if (static_cast<int64_t>(weights.size()) < count) return 6;
  // A nonzero step count replaces the stored mode and stays in the record for later calls, but
  // only once the list checks have passed. Zero keeps the stored mode.
  if (steps != 0) c->mode = static_cast<uint32_t>(steps);
  int32_t seqnr = 0;
  // For p = 3 and 2 spans, j runs over 2 and 3 and the windows start at 0 and 1, so knots j and j
  // + 1 are entries p - 1 and p of the window, as deBoor expects.
  for (int32_t j = p - 1; j <= p + spans - 2; ++j) {
    // Written as a negated comparison so that a NaN difference is skipped as well.
    if (!(knots[j + 1] - knots[j] > KV_TOLERANCE)) continue;
    const std::size_t from = static_cast<std::size_t>(j - p + 1);
    const int32_t result = kv::appendSpanPoints(
        c, dimension, knots[j], knots[j + 1], static_cast<int32_t>(c->mode), seqnr,
        [&](double u, pnt_3d& point) {
          return kv::deBoor(u, p, &control[from], &weights[from], &knots[from], point);
        });
    if (result != 0) return result;
  }
  return 0;
}

int32_t make(curve* c, int32_t start, int32_t startSwitch, int32_t spans, int32_t steps,
             int32_t dimension) {
  if (!kv::ensureOutputLists(c)) return 80;
  return kv::orMemoryFailure(
      dimension == 2 ? "mk_nurb_curve2d - 2" : "mk_nurb_curve3d - 2", 80,
      [&] { return makePoints(c, kv::firstItem(start, startSwitch), spans, steps, dimension); });
}

bool validDegree(const curve* c) { return c->degree >= 1 && c->degree <= kv::maxSplineDegree; }

}  // namespace

extern "C" {

// Ownership after success depends on the dimension. In 2D the nodes are moved and the caller still
// has its empty headers; in 3D the headers themselves belong to the record and must not be freed
// separately.
curve* kv_def_nurb_curve(list_hdr* control, list_hdr* knots, list_hdr* weights, int32_t degree,
                         int32_t mode) {
  const int32_t dimension = kv::controlDimension(control);
  if (dimension == 0) return nullptr;
  curve* c = kv_create_curve();
  if (!c) return nullptr;
  const int32_t result = dimension == 2
                             ? kv_def_nurb_curve2d(control, knots, weights, degree, mode, c)
                             : kv_def_nurb_curve3d(control, knots, weights, degree, mode, c);
  // Both definitions take over the lists as their last step that can fail, so the record purged
  // here holds nothing of the caller's.
  if (result != 0) {
    kv_purge_curve(c);
    return nullptr;
  }
  return c;
}

int32_t kv_def_nurb_curve2d(list_hdr* control, list_hdr* knots, list_hdr* weights, int32_t degree,
                            int32_t mode, curve* c) {
  if (const int32_t result = checkDefinition(control, weights, degree, c)) return result;
  // The type is written only after the lists are in place, so a failed takeover does not mark the
  // record as a NURBS curve.
  if (!kv::takeOverLists(c, control, knots, weights)) return 80;
  setHeader(c, KV_NURBS_2D, degree, mode);
  return 0;
}

// The record keeps the caller's headers themselves.
int32_t kv_def_nurb_curve3d(list_hdr* control, list_hdr* knots, list_hdr* weights, int32_t degree,
                            int32_t mode, curve* c) {
  if (const int32_t result = checkDefinition(control, weights, degree, c)) return result;
  // Whatever the record held before is freed on success, so pointers into its old lists become
  // invalid.
  if (!kv::adoptLists(c, control, knots, weights)) return 80;
  setHeader(c, KV_NURBS_3D, degree, mode);
  return 0;
}

int32_t kv_mk_nurb_curve(curve* c, int32_t start, int32_t start_switch, int32_t spans,
                         int32_t steps) {
  if (!c || !c->ctrl_pnts) return 80;
  // The kind of the list's current item picks the builder, which then returns 3 if the record's
  // type belongs to the other dimension.
  switch (kv::controlDimension(c->ctrl_pnts)) {
    case 2: return kv_mk_nurb_curve2d(c, start, start_switch, spans, steps);
    case 3: return kv_mk_nurb_curve3d(c, start, start_switch, spans, steps);
    default: return -1;
  }
}

int32_t kv_mk_nurb_curve2d(curve* c, int32_t start, int32_t start_switch, int32_t spans,
                           int32_t steps) {
  if (!c || !c->ctrl_pnts || !c->knots || !c->weights) return 1;
  if (!validDegree(c)) return 2;
  if (c->curve_type != KV_NURBS_2D) return 3;
  if (c->ctrl_pnts->count == 0) return 1;
  // An empty knot list gives 5, whereas one that is merely too short gives 4 from makePoints.
  if (c->knots->count == 0) return 5;
  if (c->weights->count == 0) return 6;
  return make(c, start, start_switch, spans, steps, 2);
}

int32_t kv_mk_nurb_curve3d(curve* c, int32_t start, int32_t start_switch, int32_t spans,
                           int32_t steps) {
  if (!c) return 1;
  if (!validDegree(c)) return 2;
  if (c->curve_type != KV_NURBS_3D) return 3;
  // This catches only an empty weight list; makePoints compares the count with the control points
  // left after the start item and also answers 6.
  if (ll_get_list_count(c->weights) == 0) return 6;
  return make(c, start, start_switch, spans, steps, 3);
}

}  // extern "C"
