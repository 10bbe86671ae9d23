// Determinants, adjugates and inverses by cofactors. A determinant within 1e-7
// of zero counts as singular whatever the scale of the matrix: callers rely on
// that threshold as it stands.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The matrix without one row and one column.
template <int N>
std::array<double, (N - 1) * (N - 1)> minorOf(const double* m, int row, int column) {
  std::array<double, (N - 1) * (N - 1)> result{};
  int k = 0;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      if (r != row && c != column) result[k++] = m[r * N + c];
  return result;
}

double det22(const double* m) { return kv_get_det22(m[0], m[1], m[2], m[3]); }

double det33(const double* m) {
  return kv_get_det33(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}

double sign(int r, int c) { return (r + c) % 2 == 0 ? 1.0 : -1.0; }

// The transposed matrix of cofactors.
template <int N>
std::array<double, N * N> adjugate(const double* m) {
  std::array<double, N * N> result{};
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      const auto minor = minorOf<N>(m, c, r);
      if constexpr (N == 3)
        result[r * N + c] = sign(r, c) * det22(minor.data());
      else
        result[r * N + c] = sign(r, c) * det33(minor.data());
    }
  return result;
}

// The adjugate over the determinant; the undivided adjugate and 1 when the
// determinant is within the tolerance of zero.
template <int N>
int32_t invert(const double* m, double determinant, double* out) {
  const auto adjoint = adjugate<N>(m);
  if (std::fabs(determinant) <= KV_TOLERANCE) {
    std::copy(adjoint.begin(), adjoint.end(), out);
    return 1;
  }
  std::transform(adjoint.begin(), adjoint.end(), out, [=](double v) { return v / determinant; });
  return 0;
}

}  // namespace

extern "C" {

double kv_get_det22(double a, double b, double c, double d) { return a * d - b * c; }

double kv_get_det33(double a11, double a12, double a13, double a21, double a22, double a23,
                    double a31, double a32, double a33) {
  return a11 * (a22 * a33 - a23 * a32) - a12 * (a21 * a33 - a23 * a31) +
         a13 * (a21 * a32 - a22 * a31);
}

double kv_get_det44(const double matrix[16]) {
  double determinant = 0.0;
  for (int c = 0; c < 4; ++c)
    determinant += sign(0, c) * matrix[c] * det33(minorOf<4>(matrix, 0, c).data());
  return determinant;
}

void kv_get_adjoint_matrix3d(const double matrix[16], double out[16]) {
  const auto adjoint = adjugate<4>(matrix);
  std::copy(adjoint.begin(), adjoint.end(), out);
}

int32_t kv_getinversematrix3d(const double matrix[16], double out[16]) {
  return invert<4>(matrix, kv_get_det44(matrix), out);
}

int32_t kv_getinversematrix2d(const double matrix[9], double out[9]) {
  return invert<3>(matrix, det33(matrix), out);
}

}  // extern "C"
