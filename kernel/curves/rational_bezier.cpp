// Rational Bezier curve records: definition, points at the record's
// parameters, and single points.

#include "kernel/curves/curve_support.h"
#include "kernel/curves/de_casteljau.h"
#include "kernel/kvcurve.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/lists/vertex_appender.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

// Sizes the fixed arrays in rationalPoint at 16 entries. That function does not check its degree,
// so its callers must keep it within 0 to 15.
constexpr int32_t maxDegree = 15;

// The record is tested first, then the degree, then the control count, so the first failing test
// decides the code. A cubic needs at least 4 control items.
int32_t checkDefinition(const list_hdr* control, int32_t degree, const curve* c) {
  if (!c) return 4;
  if (degree < 1 || degree > maxDegree) return 3;
  if (ll_get_list_count(control) < degree + 1) return 1;
  return 0;
}

// The curve point at t of the control points first..first + degree.
pnt_3d rationalPoint(const std::vector<pnt_3d>& control, const std::vector<double>& weights,
                     std::size_t first, int32_t degree, double t) {
  std::array<pnt_3d, maxDegree + 1> points;
  std::array<double, maxDegree + 1> blended;
  const std::size_t n = static_cast<std::size_t>(degree) + 1;
  // The blending works in place, so it gets copies; the same control points and weights serve the
  // next parameter again.
  std::copy_n(control.begin() + first, n, points.begin());
  std::copy_n(weights.begin() + first, n, blended.begin());
  kv::deCasteljau({points.data(), n}, {blended.data(), n}, 1.0 - t, t);
  return points[0];
}

// A degree of 1 or more overrides the record's.
int32_t makeRationalPoints(curve* c, int32_t degree, int32_t dimension) {
  if (!c) return 4;
  if (!c->ctrl_pnts) return 1;
  if (!c->knots) return 2;
  if (!c->weights) return 3;
  // A degree of 20 is lowered to 15 and then needs 16 control points; a negative degree in the
  // record becomes 0 and needs one.
  const int32_t d = std::clamp(degree >= 1 ? degree : c->degree, 0, maxDegree);
  if (!kv::ensureList(c->curve_pnts)) return 80;
  return kv::orMemoryFailure(
      dimension == 2 ? "kv_mk_rat_bezier_2d" : "kv_mk_rat_bezier_3d", 80, [&] {
        const std::vector<double> parameters = kv::numbersOf(c->knots);
        // Each list item must have given one number: 5 items with 4 numbers return 5, as does an
        // empty list.
        if (parameters.empty() || parameters.size() != static_cast<std::size_t>(c->knots->count))
          return 5;
        const std::vector<pnt_3d> control = kv::pointsOf(c->ctrl_pnts);
        const std::size_t n = static_cast<std::size_t>(d) + 1;
        // rationalPoint copies n points without a bounds check, so a shorter list has to stop
        // here.
        if (control.size() < n) return 1;
        const std::vector<double> weights = kv::weightsOf(c, n);
        kv::VertexAppender vertices(c->curve_pnts, kv::vertexDatatype(dimension));
        int32_t seqnr = 0;
        for (double u : parameters) {
          const pnt_3d p = rationalPoint(control, weights, 0, d, u);
          if (!vertices.add(seqnr++, p.x, p.y, p.z)) return 80;
        }
        return 0;
      });
}

}  // namespace

extern "C" {

// The control list decides between the 2D and 3D definition. A failed definition purges the new
// record, so the caller gets a defined curve or null.
curve* kv_def_ratbezier_curve(list_hdr* control, list_hdr* params, list_hdr* weights,
                              int32_t degree, int32_t mode) {
  const int32_t dimension = kv::controlDimension(control);
  if (dimension == 0) return nullptr;
  curve* c = kv_create_curve();
  if (!c) return nullptr;
  const int32_t result = dimension == 2
                             ? kv_def_ratbezier_curve2d(control, params, weights, degree, mode, c)
                             : kv_def_ratbezier_curve3d(control, params, weights, degree, c);
  if (result != 0) {
    kv_purge_curve(c);
    return nullptr;
  }
  // The 3D definition takes no mode, so it is set here for both; in 2D this repeats the same
  // value.
  c->mode = static_cast<uint32_t>(mode);
  return c;
}

int32_t kv_def_ratbezier_curve2d(list_hdr* control, list_hdr* params, list_hdr* weights,
                                 int32_t degree, int32_t mode, curve* c) {
  // Checked before the lists are taken over, so a refusal with 4, 3 or 1 leaves the record as it
  // was.
  if (const int32_t result = checkDefinition(control, degree, c)) return result;
  if (!kv::takeOverLists(c, control, params, weights)) return 80;
  c->curve_type = KV_RATBEZIER_2D;
  c->degree = degree;
  c->mode = static_cast<uint32_t>(mode);
  return 0;
}

// The record keeps the caller's headers themselves.
int32_t kv_def_ratbezier_curve3d(list_hdr* control, list_hdr* params, list_hdr* weights,
                                 int32_t degree, curve* c) {
  if (const int32_t result = checkDefinition(control, degree, c)) return result;
  if (!kv::adoptLists(c, control, params, weights)) return 80;
  c->curve_type = KV_RATBEZIER_3D;
  c->degree = degree;
  return 0;
}

// Dispatches on the type the definition stored; a record of another type gives -1.
int32_t kv_mk_ratbezier_curve(curve* c, int32_t degree) {
  if (!c) return 4;
  switch (c->curve_type) {
    case KV_RATBEZIER_2D: return kv_mk_rat_bezier_2d(c, degree);
    case KV_RATBEZIER_3D: return kv_mk_rat_bezier_3d(c, degree);
    default: return -1;
  }
}

int32_t kv_mk_rat_bezier_2d(curve* c, int32_t degree) { return makeRationalPoints(c, degree, 2); }

int32_t kv_mk_rat_bezier_3d(curve* c, int32_t degree) { return makeRationalPoints(c, degree, 3); }

// The weights count only when every control point has one.
int32_t kv_eval_pntonratbezier(curve* c, int32_t first, double t, pnt_3d* out) {
  if (!c || !c->ctrl_pnts || c->degree < 0) return 1;
  if (c->degree > maxDegree) return 4;
  if (!kv::ensureList(c->curve_pnts)) return 80;
  return kv::orMemoryFailure("kv_eval_pntonratbezier", 80, [&] {
    const std::vector<pnt_3d> control = kv::pointsOf(c->ctrl_pnts);
    // The window first..first + degree must lie inside the control points: degree 3 from first 2
    // needs at least 6 of them.
    if (first < 0 || control.size() < static_cast<std::size_t>(first) + c->degree + 1) return 1;
    std::vector<double> weights = kv::numbersOf(c->weights);
    // With equal weights the rational point is the plain Bezier point. Filling up to the control
    // count also gives rationalPoint enough weights to copy from any window accepted above.
    if (weights.size() < control.size()) weights.assign(control.size(), 1.0);
    *out = rationalPoint(control, weights, static_cast<std::size_t>(first), c->degree, t);
    return 0;
  });
}

}  // extern "C"
