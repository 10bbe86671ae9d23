// Non-uniform B-spline curve records: definition and points.

#include "kernel/curves/curve_support.h"
#include "kernel/curves/knot_spans.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/lists/memory_failure.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Degree 0 is refused because makePoints reads window[p - 1]; the upper bound matches the fixed
// arrays in deBoor, which hold maxSplineDegree + 1 points.
bool validDegree(int32_t degree) { return degree >= 1 && degree <= kv::maxSplineDegree; }

// A knot list too short for the control points: c + degree - 1 knots are needed.
bool tooFewKnots(const list_hdr* control, const list_hdr* knots, int32_t degree) {
  // With 4 control points and degree 3, 5 knots are refused (5 <= 4 + 3 - 2) and 6 pass.
  return ll_get_list_count(knots) <= ll_get_list_count(control) + degree - 2;
}

// The nodes move into the record, so the caller keeps only empty headers. The header fields are
// set after the move has succeeded; on 80 no node has moved and the old type stays.
int32_t define(list_hdr* control, list_hdr* knots, int32_t degree, int32_t mode, curve* c,
               uint32_t type) {
  if (!kv::takeOverLists(c, control, knots, nullptr)) return 80;
  c->curve_type = type;
  c->degree = degree;
  c->mode = static_cast<uint32_t>(mode);
  return 0;
}

// Each span from knot p - 1 to knot p of its window makes mode + 1 points; a
// span of (relatively) no length makes none.
int32_t makePoints(curve* c, int32_t first, int32_t dimension) {
  const int32_t p = c->degree;
  std::vector<pnt_3d> control = kv::pointsOf(c->ctrl_pnts);
  std::vector<double> knots = kv::numbersOf(c->knots);
  // Both lists lose the same number of items, so window s still belongs to control points s to s +
  // p.
  kv::dropFront(control, first);
  kv::dropFront(knots, first);
  if (control.size() < static_cast<std::size_t>(p) + 1) return 2;
  const std::size_t spans = control.size() - p;
  // The last window starts at spans - 1 and ends at index spans + 2p - 2. With 5 control points
  // and p = 3 there are 2 spans, so index 6 must exist and 7 knots are the least.
  if (knots.size() <= spans + 2 * p - 2) return 4;
  // Numbering runs on across the spans. Each span produces both its ends, so 2 adjoining spans
  // with mode 4 give 10 points, numbered 0 to 9, with the shared knot evaluated twice.
  int32_t seqnr = 0;
  for (std::size_t s = 0; s < spans; ++s) {
    const double* window = &knots[s];
    // The knot differences deBoor divides by all enclose this span, so with ascending knots a span
    // that has length keeps them from being zero.
    if (!kv_parmgt(window[p], window[p - 1], KV_TOLERANCE)) continue;
    const int32_t result =
        kv::appendSpanPoints(c, dimension, window[p - 1], window[p], static_cast<int32_t>(c->mode),
                             seqnr, [&](double u, pnt_3d& point) {
                               return kv::deBoor(u, p, &control[s], nullptr, window, point);
                             });
    if (result != 0) return result;
  }
  return 0;
}

int32_t make(curve* c, int32_t start, int32_t startSwitch, int32_t dimension, uint32_t type) {
  if (!validDegree(c->degree)) return 2;
  if (c->curve_type != type) return 3;
  if (!kv::ensureOutputLists(c)) return 80;
  // The vectors built in makePoints may throw std::bad_alloc, which must not leave through the
  // extern "C" callers.
  return kv::orMemoryFailure(dimension == 2 ? "kv_mk_nubspline_2d" : "kv_mk_nubspline_3d", 80, [&] {
    return makePoints(c, kv::firstItem(start, startSwitch), dimension);
  });
}

}  // namespace

extern "C" {

curve* kv_def_nubspl_curve(list_hdr* control, list_hdr* knots, int32_t degree, int32_t mode) {
  switch (kv::controlDimension(control)) {
    case 2: {
      curve* c = kv_create_curve();
      // A refused definition has moved no nodes, so purging the new record leaves the caller's
      // lists intact.
      if (c && kv_def_nubspl_curve2d(control, knots, degree, mode, c) != 0) {
        kv_purge_curve(c);
        return nullptr;
      }
      return c;
    }
    case 3: return kv_def_nubspl_curve3d(control, knots, degree, mode);
    default: return nullptr;
  }
}

int32_t kv_def_nubspl_curve2d(list_hdr* control, list_hdr* knots, int32_t degree, int32_t mode,
                              curve* c) {
  if (!c) return 1;
  if (!validDegree(degree)) return 2;
  if (tooFewKnots(control, knots, degree)) return 1;
  return define(control, knots, degree, mode, c, KV_NUBSPLINE_2D);
}

curve* kv_def_nubspl_curve3d(list_hdr* control, list_hdr* knots, int32_t degree, int32_t mode) {
  if (!validDegree(degree)) {
    kv_display_msg("BADDEG", 0, "kv_def_nubspl_curve3d");
    return nullptr;
  }
  if (tooFewKnots(control, knots, degree)) {
    kv_display_msg("BADKNOTSEQ", 0, "kv_def_nubspl_curve3d");
    return nullptr;
  }
  curve* c = kv_create_curve();
  if (c && define(control, knots, degree, mode, c, KV_NUBSPLINE_3D) != 0) {
    kv_purge_curve(c);
    return nullptr;
  }
  return c;
}

int32_t kv_mk_nubspline(curve* c, int32_t start, int32_t start_switch) {
  if (!c || !c->ctrl_pnts) return 80;
  switch (kv::controlDimension(c->ctrl_pnts)) {
    case 2: return kv_mk_nubspline_2d(c, start, start_switch);
    case 3: return kv_mk_nubspline_3d(c, start, start_switch);
    default: return -1;
  }
}

int32_t kv_mk_nubspline_2d(curve* c, int32_t start, int32_t start_switch) {
  if (!c || !c->ctrl_pnts || !c->knots) return 1;
  return make(c, start, start_switch, 2, KV_NUBSPLINE_2D);
}

int32_t kv_mk_nubspline_3d(curve* c, int32_t start, int32_t start_switch) {
  if (!c) return 1;
  return make(c, start, start_switch, 3, KV_NUBSPLINE_3D);
}

}  // extern "C"
