// The cubic spline through points parameterised by their chord lengths, made
// into points at equal steps of that length.

#include "kernel/curves/curve_support.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/lists/memory_failure.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using kv::operator+, kv::operator-, kv::operator*, kv::operator/;

// The first derivatives at the points of the C2 spline with free ends (no
// second derivative at the first and last point), from the tridiagonal system
// over the chord lengths h and unit chord directions.
std::vector<pnt_3d> firstDerivatives(const std::vector<double>& h,
                                     const std::vector<pnt_3d>& direction) {
  const std::size_t k = h.size() + 1;
  std::vector<double> lower(k), diagonal(k), upper(k);
  std::vector<pnt_3d> rhs(k);
  diagonal[0] = 2.0, upper[0] = 1.0, rhs[0] = direction[0] * 3.0;
  for (std::size_t j = 1; j + 1 < k; ++j) {
    lower[j] = h[j];
    diagonal[j] = 2.0 * (h[j - 1] + h[j]);
    upper[j] = h[j - 1];
    rhs[j] = (direction[j - 1] * h[j] + direction[j] * h[j - 1]) * 3.0;
  }
  lower[k - 1] = 1.0, diagonal[k - 1] = 2.0, rhs[k - 1] = direction[k - 2] * 3.0;

  for (std::size_t j = 1; j < k; ++j) {
    const double factor = lower[j] / diagonal[j - 1];
    diagonal[j] -= factor * upper[j - 1];
    rhs[j] = rhs[j] - rhs[j - 1] * factor;
  }
  std::vector<pnt_3d> slope(k);
  slope[k - 1] = rhs[k - 1] / diagonal[k - 1];
  for (std::size_t j = k - 1; j-- > 0;) slope[j] = (rhs[j] - slope[j + 1] * upper[j]) / diagonal[j];
  return slope;
}

int32_t makeChordSpline(const pnt_2d* points, int32_t first, int32_t last, int32_t count,
                        pnt_2d* out) {
  const std::size_t k = static_cast<std::size_t>(last - first) + 1;
  std::vector<pnt_3d> p(k);
  for (std::size_t j = 0; j < k; ++j) p[j] = {points[first + j].x, points[first + j].y, 0.0};
  std::vector<double> h(k - 1), start(k, 0.0);
  std::vector<pnt_3d> direction(k - 1);
  for (std::size_t j = 0; j + 1 < k; ++j) {
    h[j] = kv::planarLength(p[j + 1] - p[j]);
    if (h[j] < KV_TOLERANCE) return 49;
    direction[j] = (p[j + 1] - p[j]) / h[j];
    start[j + 1] = start[j] + h[j];
  }
  const std::vector<pnt_3d> slope = firstDerivatives(h, direction);

  const double total = start[k - 1];
  const double step = count > 1 ? total / (count - 1) : 0.0;
  std::size_t j = 0;
  for (int32_t i = 0; i < count; ++i) {
    const double at = i * step;
    while (j + 2 < k && at > start[j + 1]) ++j;
    // The segment's Taylor form: x = x_j + s (d1 + s (d2 + s d3 / 3) / 2).
    const pnt_3d d1 = slope[j];
    const pnt_3d d2 = (direction[j] * 6.0 - slope[j] * 4.0 - slope[j + 1] * 2.0) / h[j];
    const pnt_3d d3 = (slope[j] + slope[j + 1] - direction[j] * 2.0) * 6.0 / (h[j] * h[j]);
    const double s = at - start[j];
    const pnt_3d point = p[j] + (d1 + (d2 + d3 * (s / 3.0)) * (s / 2.0)) * s;
    out[i] = {point.x, point.y};
  }
  return 0;
}

}  // namespace

extern "C" {

// The flag carries no meaning beyond being set.
int32_t kv_bspline_spep(const pnt_2d* points, int32_t flag, int32_t first, int32_t last,
                        int32_t count, pnt_2d* out) {
  if (flag == 0) return 64;
  if (last <= first) return 63;
  if (last - first + 1 < 3) return 64;
  return kv::orMemoryFailure("xx_updtsplinetable - 1", 80,
                             [&] { return makeChordSpline(points, first, last, count, out); });
}

}  // extern "C"
