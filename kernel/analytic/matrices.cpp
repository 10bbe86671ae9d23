// Matrix identity, copies and products, and the application of a matrix to a
// point. Products are formed in a temporary, so an output may be an input.

#include "kernel/kvanalytic.h"
#include "kernel/support/point_transforms.h"

#include <algorithm>
#include <array>

namespace {

template <int N>
void identity(double* matrix) {
  std::fill_n(matrix, N * N, 0.0);
  for (int i = 0; i < N; ++i) matrix[i * N + i] = 1.0;
}

// out = a * b, where a has Rows rows of N values and b is N x N.
template <int Rows, int N>
void multiply(const double* a, const double* b, double* out) {
  std::array<double, Rows * N> product{};
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < N; ++c)
      for (int k = 0; k < N; ++k) product[r * N + c] += a[r * N + k] * b[k * N + c];
  std::copy(product.begin(), product.end(), out);
}

}  // namespace

extern "C" {

void kv_getidmatrix2d(double matrix[9]) { identity<3>(matrix); }

void kv_getidmatrix3d(double matrix[16]) { identity<4>(matrix); }

void kv_movematrix2d(const double source[9], double destination[9]) {
  std::copy_n(source, 9, destination);
}

void kv_movematrix3d(const double source[16], double destination[16]) {
  std::copy_n(source, 16, destination);
}

void kv_mat33mult(const double a[9], double matrix[9]) { multiply<3, 3>(matrix, a, matrix); }

void kv_mat44mult(const double a[16], double matrix[16]) { multiply<4, 4>(matrix, a, matrix); }

void kv_mat_mult(const double a[16], const double b[16], double c[16]) { multiply<4, 4>(a, b, c); }

void kv_mult_vector(const double matrix[16], const double v[4], double out[4]) {
  multiply<1, 4>(v, matrix, out);
}

void kv_transformpnt2d(const double matrix[9], const pnt_2d* p, pnt_2d* out) {
  const double x = p->x, y = p->y;
  out->x = x * matrix[0] + y * matrix[3] + matrix[6];
  out->y = x * matrix[1] + y * matrix[4] + matrix[7];
}

void kv_transformpnt3d(const double matrix[16], const pnt_3d* p, pnt_3d* out) {
  *out = vorn::transformedPoint(matrix, *p);
}

}  // extern "C"
