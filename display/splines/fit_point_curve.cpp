// Global interpolation with both end derivatives fixed: the fit points at
// their chord-length parameters, which are also the interior knots, and two
// rows more for the derivatives, a tridiagonal system for the control points.
// The derivatives are as long as the chords together.

#include "display/splines/fit_point_curve.h"

#include "kernel/kvcurve.h"

#include <array>
#include <cmath>

namespace kvview {
namespace {

pnt_3d operator-(const pnt_3d& a, const pnt_3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
pnt_3d operator+(const pnt_3d& a, const pnt_3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
pnt_3d operator*(double s, const pnt_3d& a) { return {s * a.x, s * a.y, s * a.z}; }

double length(const pnt_3d& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

double crossLength(const pnt_3d& a, const pnt_3d& b) {
  return length({a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}

// Akima's direction at a point from the two chords before it, a0 and a1, and the
// two after it, b0 and b1: of the chords next to the point, that of the side that
// bends less weighs more; both weigh evenly where neither side bends.
pnt_3d akimaDirection(const pnt_3d& a0, const pnt_3d& a1, const pnt_3d& b0, const pnt_3d& b1) {
  const double bendBefore = crossLength(a0, a1), bendAfter = crossLength(b0, b1);
  const double total = bendBefore + bendAfter;
  const double alpha = total > 0.0 ? bendBefore / total : 0.5;
  return (1.0 - alpha) * a1 + alpha * b0;
}

// The estimated start and end directions, from the chords and the chords
// extrapolated past both ends.
std::array<pnt_3d, 2> estimatedDirections(const std::vector<pnt_3d>& fit) {
  const std::size_t n = fit.size();
  if (n == 2) return {fit[1] - fit[0], fit[1] - fit[0]};
  const pnt_3d first = fit[1] - fit[0], second = fit[2] - fit[1];
  const pnt_3d before = 2.0 * first - second, beforeThat = 2.0 * before - first;
  const pnt_3d last = fit[n - 1] - fit[n - 2], penultimate = fit[n - 2] - fit[n - 3];
  const pnt_3d after = 2.0 * last - penultimate, afterThat = 2.0 * after - last;
  return {akimaDirection(beforeThat, before, first, second),
          akimaDirection(penultimate, last, after, afterThat)};
}

pnt_3d scaledTo(const pnt_3d& direction, double size) {
  const double l = length(direction);
  return l > 0.0 ? (size / l) * direction : direction;
}

}  // namespace

std::optional<ClampedCubic> fitPointCurve(std::vector<pnt_3d> fit, pnt_3d start_tangent,
                                          pnt_3d end_tangent) {
  // A point on top of its predecessor would give two fit points one parameter.
  std::vector<pnt_3d> distinct;
  for (const pnt_3d& p : fit)
    if (distinct.empty() || length(p - distinct.back()) > 1e-12) distinct.push_back(p);
  fit = std::move(distinct);
  if (fit.size() < 2) return std::nullopt;

  const std::size_t n = fit.size() - 1, count = n + 3;
  std::vector<double> t(n + 1, 0.0);
  for (std::size_t i = 1; i <= n; ++i) t[i] = t[i - 1] + length(fit[i] - fit[i - 1]);
  const double total = t[n];
  for (double& value : t) value /= total;
  t[n] = 1.0;

  ClampedCubic curve;
  curve.knots.assign(4, 0.0);
  curve.knots.insert(curve.knots.end(), t.begin() + 1, t.end() - 1);
  curve.knots.insert(curve.knots.end(), 4, 1.0);

  const std::array<pnt_3d, 2> estimated = estimatedDirections(fit);
  const pnt_3d start = scaledTo(length(start_tangent) > 0.0 ? start_tangent : estimated[0], total);
  const pnt_3d end = scaledTo(length(end_tangent) > 0.0 ? end_tangent : estimated[1], total);

  // Row i holds the columns i - 1, i and i + 1.
  std::vector<double> band(count * 3, 0.0);
  std::vector<pnt_3d> rhs(count);
  auto set = [&](std::size_t row, std::size_t column, double value) {
    band[row * 3 + 1 + column - row] = value;
  };
  set(0, 0, 1.0);
  rhs[0] = fit[0];
  set(1, 0, -1.0);
  set(1, 1, 1.0);
  rhs[1] = (curve.knots[4] / 3.0) * start;
  for (std::size_t k = 1; k < n; ++k) {
    std::array<double, 4> basis{};
    const auto span = static_cast<int32_t>(k + 3);
    kv_basisfunctions(curve.knots.data(), span, 3, t[k], 0, basis.data());
    // At its own knot the fourth basis function is zero.
    for (std::size_t j = 0; j < 3; ++j) set(k + 1, k + j, basis[j]);
    rhs[k + 1] = fit[k];
  }
  set(n + 1, n + 1, -1.0);
  set(n + 1, n + 2, 1.0);
  rhs[n + 1] = ((1.0 - curve.knots[n + 2]) / 3.0) * end;
  set(n + 2, n + 2, 1.0);
  rhs[n + 2] = fit[n];

  const auto size = static_cast<int32_t>(count);
  if (kv_ludecomposition(band.data(), size, 1) != 0) return std::nullopt;
  curve.points.assign(count, pnt_3d{});
  std::vector<double> column(count), solution(count);
  for (double pnt_3d::*axis : {&pnt_3d::x, &pnt_3d::y, &pnt_3d::z}) {
    for (std::size_t i = 0; i < count; ++i) column[i] = rhs[i].*axis;
    kv_forbacksubstitution(band.data(), size, 1, column.data(), solution.data());
    for (std::size_t i = 0; i < count; ++i) curve.points[i].*axis = solution[i];
  }
  return curve;
}

}  // namespace kvview
