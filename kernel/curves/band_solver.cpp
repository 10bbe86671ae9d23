// LU decomposition of a band matrix without pivoting and the substitutions
// that solve with it. Row i of the n rows holds the 2h + 1 entries of
// columns i - h .. i + h, the diagonal at position h.

#include "kernel/kvcurve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Below it a pivot counts as zero.
constexpr double smallestPivot = 1e-11;

std::size_t entry(int32_t h, int32_t i, int32_t j) {
  return static_cast<std::size_t>(i) * static_cast<std::size_t>(2 * h + 1) +
         static_cast<std::size_t>(h + j - i);
}

}  // namespace

extern "C" {

// Doolittle with a unit lower triangle, both factors stored in place. Every
// pivot is checked, the last row's and that of a diagonal matrix included.
int32_t kv_ludecomposition(double* band, int32_t n, int32_t h) {
  if (!band || h < 0) return 1;
  for (int32_t k = 0; k < n; ++k) {
    const double pivot = band[entry(h, k, k)];
    if (std::fabs(pivot) < smallestPivot) return 1;
    const int32_t end = std::min(k + h, n - 1);
    for (int32_t i = k + 1; i <= end; ++i) {
      const double factor = band[entry(h, i, k)] /= pivot;
      for (int32_t j = k + 1; j <= end; ++j) band[entry(h, i, j)] -= factor * band[entry(h, k, j)];
    }
  }
  return 0;
}

int32_t kv_forbacksubstitution(const double* band, int32_t n, int32_t h, double* rhs,
                               double* solution) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = std::max(0, i - h); j < i; ++j) rhs[i] -= band[entry(h, i, j)] * rhs[j];
  for (int32_t i = n - 1; i >= 0; --i) {
    double sum = rhs[i];
    for (int32_t j = i + 1; j <= std::min(n - 1, i + h); ++j)
      sum -= band[entry(h, i, j)] * solution[j];
    solution[i] = sum / band[entry(h, i, i)];
  }
  return 0;
}

}  // extern "C"
