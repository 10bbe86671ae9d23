// Global interpolation of data points by a clamped B-spline: chord-length
// parameters, averaged knots and a banded system for the control points.

#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>

namespace {

using kv::eps;
constexpr int32_t maxInterpolationDegree = 7;

struct FreeDeleter {
  void operator()(void* block) const { std::free(block); }
};

using Doubles = std::unique_ptr<double[], FreeDeleter>;

// n zeroed doubles, or null.
double* zeroed(std::size_t n) { return static_cast<double*>(std::calloc(n, sizeof(double))); }

struct CurvDeleter {
  void operator()(curv* c) const { kv_purge_curv(c); }
};

// Which data points lie off the plane z = 0 for coordinate mode 2.
enum class OffPlane { above, eitherSide };

class Interpolation {
 public:
  Interpolation(const double* data, int32_t n, int32_t degree, curv* c)
      : data_(data), n_(n), p_(degree), c_(c) {}

  double coordinate(int32_t i, int32_t k) const { return data_[3 * i + k]; }

  // Chord-length parameters from 0 to 1 and the knots averaged from them;
  // false when the points have no length between them.
  bool chordParameters(double* t) const {
    t[0] = 0.0;
    for (int32_t i = 1; i < n_; ++i) {
      double squared = 0.0;
      for (int32_t k = 0; k < c_->dim; ++k) {
        const double d = coordinate(i, k) - coordinate(i - 1, k);
        squared += d * d;
      }
      t[i] = t[i - 1] + std::sqrt(squared);
    }
    const double total = t[n_ - 1];
    if (total <= eps) return false;
    for (int32_t i = 1; i < n_; ++i) t[i] /= total;
    t[n_ - 1] = 1.0;
    double* knots = c_->knot_vec;
    for (int32_t j = 0; j <= p_; ++j) knots[j] = 0.0, knots[n_ + j] = 1.0;
    for (int32_t j = p_ + 1; j < n_; ++j) {
      double sum = 0.0;
      for (int32_t i = j - p_; i < j; ++i) sum += t[i];
      knots[j] = sum / p_;
    }
    return true;
  }

  // The data points themselves for degree 1; else the solution of the band
  // system whose row i holds the basis functions at t_i. 0, 2 for a system
  // that cannot be solved, 3 out of memory.
  int32_t controlPoints(const double* t) {
    const int32_t dim = c_->dim;
    if (p_ == 1) {
      for (int32_t i = 0; i < n_; ++i)
        for (int32_t k = 0; k < dim; ++k) c_->ctrl_coords[i * dim + k] = coordinate(i, k);
      c_->is_line = n_ == 2;
      return 0;
    }
    const int32_t h = p_ - 1, width = 2 * h + 1;
    const std::size_t n = static_cast<std::size_t>(n_);
    Doubles band(zeroed(n * static_cast<std::size_t>(width))), rhs(zeroed(n)), x(zeroed(n));
    if (!band || !rhs || !x) return 3;
    band[h] = 1.0;
    band[(n - 1) * static_cast<std::size_t>(width) + h] = 1.0;
    for (int32_t i = 1; i + 1 < n_; ++i) {
      const int32_t span = kv_findknotspan(c_->knot_vec, n_ + p_, p_ + 1, t[i], 1);
      double basis[maxInterpolationDegree + 1];
      kv_basisfunctions(c_->knot_vec, span, p_, t[i], 0, basis);
      for (int32_t j = 0; j <= p_; ++j) {
        const int32_t column = span - p_ + j, offset = column - i;
        // Knots of the caller's may put a value where the band holds none.
        if (column < 0 || column >= n_ || offset < -h || offset > h) {
          if (basis[j] != 0.0) return 2;
          continue;
        }
        band[static_cast<std::size_t>(i * width + h + offset)] = basis[j];
      }
    }
    if (kv_ludecomposition(band.get(), n_, h) != 0) return 2;
    for (int32_t k = 0; k < dim; ++k) {
      for (int32_t i = 0; i < n_; ++i) rhs[i] = coordinate(i, k);
      kv_forbacksubstitution(band.get(), n_, h, rhs.get(), x.get());
      for (int32_t i = 0; i < n_; ++i) c_->ctrl_coords[i * dim + k] = x[i];
    }
    return 0;
  }

 private:
  const double* data_;
  int32_t n_, p_;
  curv* c_;
};

// Coordinate mode 2 keeps two coordinates, so a point off the plane cannot be
// interpolated by it and is refused.
int32_t interpolate(const double* data, int32_t rational, int32_t n, int32_t degree, int32_t given,
                    const double* params, const double* knots, int32_t coordinates,
                    OffPlane offPlane, curv** result) {
  if (!result) return 1;
  *result = nullptr;
  if (!data || degree < 1 || degree > maxInterpolationDegree || n < degree + 1) return 1;
  if (given && (!params || !knots)) return 1;
  if (coordinates == 2) {
    for (int32_t i = 0; i < n; ++i) {
      const double z = data[3 * i + 2];
      if (offPlane == OffPlane::above ? z > eps : std::fabs(z) > eps) return 1;
    }
  }
  std::unique_ptr<curv, CurvDeleter> c(kv_create_curv());
  if (!c) return 3;
  c->last_ctrl = n - 1;
  c->last_knot = n + degree;
  c->degree = degree;
  c->polynomial = rational == 1 ? 0 : 1;
  c->is_line = 0;
  double squared = 0.0;
  for (int32_t k = 0; k < 3; ++k) {
    const double d = data[3 * (n - 1) + k] - data[k];
    squared += d * d;
  }
  c->open = squared > eps * eps;
  c->dim = coordinates == 1 ? 3 : 2;
  if (coordinates == 0 || coordinates == 1 || coordinates == 2) c->planar = coordinates != 1;

  const std::size_t knotCount = static_cast<std::size_t>(n) + static_cast<std::size_t>(degree) + 1;
  c->knot_vec = zeroed(knotCount);
  c->ctrl_coords = zeroed(static_cast<std::size_t>(n) * static_cast<std::size_t>(c->dim));
  Doubles t(zeroed(static_cast<std::size_t>(n)));
  if (!c->knot_vec || !c->ctrl_coords || !t) return 3;
  Interpolation interpolation(data, n, degree, c.get());
  if (given) {
    std::copy_n(knots, knotCount, c->knot_vec);
    std::copy_n(params, n, t.get());
  } else if (!interpolation.chordParameters(t.get())) {
    return 2;
  }
  if (const int32_t failure = interpolation.controlPoints(t.get())) return failure;
  *result = c.release();
  return 0;
}

}  // namespace

extern "C" {

int32_t kv_curve_thru_points(const double* data, int32_t rational, int32_t n, int32_t degree,
                             int32_t given, const double* params, const double* knots,
                             int32_t coordinates, curv** result) {
  return interpolate(data, rational, n, degree, given, params, knots, coordinates, OffPlane::above,
                     result);
}

int32_t kv_curve_thru_npoints(const double* data, int32_t rational, int32_t n, int32_t degree,
                              int32_t given, const double* params, const double* knots,
                              int32_t coordinates, curv** result) {
  return interpolate(data, rational, n, degree, given, params, knots, coordinates,
                     OffPlane::eitherSide, result);
}

}  // extern "C"
