// Knot spans, B-spline basis functions with their derivatives, and the de Boor
// evaluations of one span.

#include "kernel/curves/knot_spans.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The derivatives of the degree q + 1 basis functions that are not zero in
// span i from the q + 1 values (or derivatives) of degree q:
// N'(r, q+1) = (q+1) (N(r, q) / (U[r+q+1] - U[r]) - N(r+1, q) / (U[r+q+2] - U[r+1])),
// a term over a knot span of no length counting 0.
void differentiate(const double* knots, int32_t i, int32_t q, const double* lower, double* out) {
  const int32_t degree = q + 1;
  for (int32_t j = 0; j <= degree; ++j) {
    const int32_t r = i - degree + j;
    double derivative = 0.0;
    if (j >= 1) {
      const double width = knots[r + degree] - knots[r];
      if (width != 0.0) derivative += lower[j - 1] / width;
    }
    if (j <= q) {
      const double width = knots[r + degree + 1] - knots[r + 1];
      if (width != 0.0) derivative -= lower[j] / width;
    }
    out[j] = degree * derivative;
  }
}

template <class Vertex>
int32_t deBoorOfVertices(double u, int32_t degree, Vertex* const* vertices, const double* weights,
                         const double* window, double* out) {
  if (degree < 0 || degree > kv::maxSplineDegree) return 2;
  std::array<pnt_3d, kv::maxSplineDegree + 1> points;
  for (int32_t j = 0; j <= degree; ++j) {
    if constexpr (requires { vertices[j]->z; })
      points[j] = {vertices[j]->x, vertices[j]->y, vertices[j]->z};
    else
      points[j] = {vertices[j]->x, vertices[j]->y, 0.0};
  }
  pnt_3d point;
  if (!kv::deBoor(u, degree, points.data(), weights, window, point)) return 2;
  out[0] = point.x;
  out[1] = point.y;
  if constexpr (requires { vertices[0]->z; }) out[2] = point.z;
  return 0;
}

}  // namespace

namespace kv {

bool deBoor(double u, int32_t degree, const pnt_3d* points, const double* weights,
            const double* window, pnt_3d& out) {
  if (u < -KV_TOLERANCE || degree < 0 || degree > kv::maxSplineDegree) return false;
  const int32_t p = degree;
  std::array<pnt_3d, kv::maxSplineDegree + 1> work;
  std::array<double, kv::maxSplineDegree + 1> w;
  std::copy_n(points, p + 1, work.begin());
  if (weights) std::copy_n(weights, p + 1, w.begin());
  for (int32_t r = 1; r <= p; ++r) {
    for (int32_t k = p; k >= r; --k) {
      const double lo = window[k - 1], hi = window[k + p - r];
      if (weights) {
        const double alpha = (u - lo) / (hi - lo);
        const double a = (1.0 - alpha) * w[k - 1], b = alpha * w[k];
        w[k] = a + b;
        work[k] = (work[k - 1] * a + work[k] * b) / w[k];
      } else {
        const double a = (hi - u) / (hi - lo);
        work[k] = work[k - 1] * a + work[k] * (1.0 - a);
      }
    }
  }
  out = work[p];
  return true;
}

}  // namespace kv

extern "C" {

// No tolerance: the knots are compared as they are. The loops stay within the
// knot vector even for knots out of order.
int32_t kv_findknotspan(const double* knots, int32_t last, int32_t order, double u, int32_t flag) {
  if (u <= knots[0]) return order - 1;
  if (u >= knots[last]) return last - order;
  const bool before = flag == -1;
  if (last > 3 * order && u > (knots[0] + knots[last]) / 2) {
    int32_t j = last - order;
    while (j > 0 && (before ? u <= knots[j] : u < knots[j])) --j;
    return j;
  }
  int32_t j = order;
  while (j < last && (before ? u > knots[j] : u >= knots[j])) ++j;
  return j - 1;
}

// Degrees outside 0..15 are refused with 1.
int32_t kv_basisfunctions(const double* knots, int32_t span, int32_t degree, double u,
                          int32_t derivatives, double* out) {
  if (degree < 0 || degree > kv::maxSplineDegree) return 1;
  const int32_t p = degree, i = span;
  // levels[q] holds the q + 1 basis values of degree q in the span.
  std::array<std::array<double, kv::maxSplineDegree + 1>, kv::maxSplineDegree + 1> levels;
  std::array<double, kv::maxSplineDegree + 1> left, right;
  levels[0][0] = 1.0;
  for (int32_t r = 1; r <= p; ++r) {
    left[r] = u - knots[i + 1 - r];
    right[r] = knots[i + r] - u;
    double saved = 0.0;
    for (int32_t s = 0; s < r; ++s) {
      const double temp = levels[r - 1][s] / (right[s + 1] + left[r - s]);
      levels[r][s] = saved + right[s + 1] * temp;
      saved = left[r - s] * temp;
    }
    levels[r][r] = saved;
  }
  const std::size_t n = static_cast<std::size_t>(p) + 1;
  std::copy_n(levels[p].begin(), n, out);
  if (derivatives >= 1) {
    double* first = out + n;
    std::fill_n(first, n, 0.0);
    if (p >= 1) differentiate(knots, i, p - 1, levels[p - 1].data(), first);
  }
  if (derivatives >= 2) {
    double* second = out + 2 * n;
    std::fill_n(second, n, 0.0);
    if (p >= 2) {
      std::array<double, kv::maxSplineDegree + 1> lower;
      differentiate(knots, i, p - 2, levels[p - 2].data(), lower.data());
      differentiate(knots, i, p - 1, lower.data(), second);
    }
  }
  return 0;
}

int32_t kv_deboor_2d(double u, int32_t degree, poly_2d* const* vertices, const double* knots,
                     double* out) {
  return deBoorOfVertices(u, degree, vertices, nullptr, knots, out);
}

int32_t kv_deboor_3d(double u, int32_t degree, poly_3d* const* vertices, const double* knots,
                     double* out) {
  return deBoorOfVertices(u, degree, vertices, nullptr, knots, out);
}

int32_t kv_rat_deboor_2d(double u, int32_t degree, poly_2d* const* vertices, const double* weights,
                         const double* knots, double* out) {
  return deBoorOfVertices(u, degree, vertices, weights, knots, out);
}

int32_t kv_rat_deboor_3d(double u, int32_t degree, poly_3d* const* vertices, const double* weights,
                         const double* knots, double* out) {
  return deBoorOfVertices(u, degree, vertices, weights, knots, out);
}

}  // extern "C"
