// Points of the curve from the kernel's B-spline basis functions: in each
// knot span the degree + 1 control points it depends on, weighted.

#include "display/splines/spline_curve.h"

#include "display/splines/fit_point_curve.h"

#include "kernel/kvcurve.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvview {
namespace {

// Turns a spline record into a chain of points. The control data is checked first, and if it makes
// no curve the fit points are interpolated instead; both routes end in the same checked form,
// which is then sampled span by span. Evaluation does no checks of its own, so it relies on that
// validation for its indexes and divisions.
constexpr int32_t kMaxDegree = 15;

// Items without data are dropped, so the later count checks see only the values kept.
template <typename Value>
std::vector<Value> valuesOf(const list_hdr& list) {
  std::vector<Value> values;
  for (const list_item* item : vorn::items(&list))
    if (item->data) values.push_back(*static_cast<const Value*>(item->data));
  return values;
}

struct Curve {
  int32_t degree;
  std::vector<double> knots;
  std::vector<pnt_3d> points;
  std::vector<double> weights;

  // The point at u of the span [knots[span], knots[span + 1]).
  pnt_3d at(int32_t span, double u) const {
    // The array has room for the highest degree accepted, which is why a larger one must be
    // refused beforehand.
    std::array<double, kMaxDegree + 1> basis{};
    kv_basisfunctions(knots.data(), span, degree, u, 0, basis.data());
    pnt_3d sum{0.0, 0.0, 0.0};
    double weight = 0.0;
    for (int32_t j = 0; j <= degree; ++j) {
      // Span s depends on points s - degree to s: for a cubic, span 4 uses points 1 to 4.
      const auto k = static_cast<std::size_t>(span - degree + j);
      const double b = basis[static_cast<std::size_t>(j)] * weights[k];
      sum = {sum.x + b * points[k].x, sum.y + b * points[k].y, sum.z + b * points[k].z};
      weight += b;
    }
    // Positive weights keep this divisor above zero within the domain.
    return {sum.x / weight, sum.y / weight, sum.z / weight};
  }
};

std::optional<Curve> controlCurveOf(const spline_ent& spline) {
  Curve curve{spline.degree, valuesOf<double>(spline.knots), valuesOf<pnt_3d>(spline.ctrl),
              valuesOf<double>(spline.weights)};
  const std::size_t count = curve.points.size();
  // Clamping keeps a negative degree from becoming a huge unsigned number; the test below still
  // rejects the original value.
  const auto degree = static_cast<std::size_t>(std::clamp(curve.degree, 0, kMaxDegree));
  // The order matters: the knot count is confirmed before knots are indexed. Four points of degree
  // 3 need 8 knots.
  if (curve.degree < 1 || curve.degree > kMaxDegree || count <= degree ||
      curve.knots.size() != count + degree + 1 || !std::ranges::is_sorted(curve.knots) ||
      !std::ranges::all_of(curve.knots, [](double k) { return std::isfinite(k); }) ||
      !(curve.knots[count] > curve.knots[degree]))
    return std::nullopt;
  if (curve.weights.empty()) curve.weights.assign(count, 1.0);
  if (curve.weights.size() != count ||
      !std::ranges::all_of(curve.weights, [](double w) { return w > 0.0 && std::isfinite(w); }))
    return std::nullopt;
  return curve;
}

// Fit points alone make a cubic, whatever degree the record gives; a closed spline's
// returns to its first fit point.
std::optional<Curve> curveOf(const spline_ent& spline) {
  if (std::optional<Curve> curve = controlCurveOf(spline)) return curve;
  std::vector<pnt_3d> fit = valuesOf<pnt_3d>(spline.fit);
  if ((spline.flags & 1) != 0 && !fit.empty()) fit.push_back(fit.front());
  std::optional<ClampedCubic> cubic =
      fitPointCurve(std::move(fit), spline.start_tangent, spline.end_tangent);
  if (!cubic) return std::nullopt;
  // The count is taken before the points are moved away.
  const std::size_t count = cubic->points.size();
  return Curve{3, std::move(cubic->knots), std::move(cubic->points),
               std::vector<double>(count, 1.0)};
}

}  // namespace

std::optional<std::vector<pnt_3d>> splineCurve(const spline_ent& spline, int32_t chords_per_span) {
  const std::optional<Curve> curve = curveOf(spline);
  if (!curve) return std::nullopt;
  // A caller's count may round down to 0, which would leave out the spans' points.
  const int32_t chords = std::max(1, chords_per_span);
  const auto count = static_cast<int32_t>(curve->points.size());
  std::vector<pnt_3d> points;
  int32_t last = curve->degree;
  for (int32_t span = curve->degree; span < count; ++span) {
    const double from = curve->knots[static_cast<std::size_t>(span)];
    const double to = curve->knots[static_cast<std::size_t>(span) + 1];
    // Repeated knots make spans of no length, which add no points.
    if (!(to > from)) continue;
    // Each span leaves its end to the next one, so joints are not doubled: 4 spans of 16 chords
    // give 64 points, and the closing point makes 65.
    for (int32_t step = 0; step < chords; ++step)
      points.push_back(curve->at(span, from + (to - from) * step / chords));
    last = span;
  }
  // The domain's end is evaluated in the last span that has length, since a later empty one cannot
  // carry it.
  points.push_back(curve->at(last, curve->knots[static_cast<std::size_t>(count)]));
  return points;
}

}  // namespace kvview
