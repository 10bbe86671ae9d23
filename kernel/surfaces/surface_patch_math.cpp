/*
 * Computes points on bicubic patches in two stages: a basis matrix and a 4x4 net give one
 * coefficient matrix per coordinate, and these are then evaluated at pairs of parameters. For a
 * larger net a 4x4 window slides over it, and both stages run for each window. The basis matrices
 * hold whole numbers, so the factor of the basis must enter exactly once, either as the scale of
 * the coefficients or at evaluation.
 */
#include "kernel/surfaces/surface_patch_math.h"

#include "kernel/kvanalytic.h"

namespace kv {
namespace {

// The rows belong to the powers 3, 2, 1 and 0 of the parameter, the columns to the four control
// points.
constexpr double kBezier[16] = {-1, 3, -3, 1, 3, -6, 3, 0, -3, 3, 0, 0, 1, 0, 0, 0};
constexpr double kBSpline[16] = {-1, 3, -3, 1, 3, -6, 3, 0, -3, 0, 3, 0, 1, 4, 1, 0};
constexpr double kCatmullRom[16] = {-1, 3, -3, 1, 2, -5, 4, -1, -1, 0, 1, 0, 0, 2, 0, 0};

const double* basisMatrix(PatchBasis basis) {
  switch (basis) {
    case PatchBasis::kBezier: return kBezier;
    case PatchBasis::kBSpline: return kBSpline;
    case PatchBasis::kCatmullRom: break;
  }
  return kCatmullRom;
}

std::array<double, 16> coefficients(const double* m, const double g[16], double scale) {
  double transposed[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) transposed[4 * i + j] = m[4 * j + i];
  double mg[16];
  std::array<double, 16> c;
  kv_mat_mult(m, g, mg);
  kv_mat_mult(mg, transposed, c.data());
  for (double& value : c) value *= scale;
  return c;
}

// The powers of a are folded in first, which leaves the four coefficients of a cubic in b.
double evaluate(const double c[16], const double a[4], const double b[4]) {
  double row[4];
  kv_mult_vector(c, a, row);
  return row[0] * b[0] + row[1] * b[1] + row[2] * b[2] + row[3] * b[3];
}

}  // namespace

// The last rows of the matrices sum to 1, 6 and 2. Both directions contribute, so the factors are
// 1, 1/36 and 1/4.
double patchFactor(PatchBasis basis) {
  switch (basis) {
    case PatchBasis::kBezier: return 1;
    case PatchBasis::kBSpline: return 0.027777777777777776;
    case PatchBasis::kCatmullRom: break;
  }
  return 0.25;
}

PatchCoefficients patchCoefficients(PatchBasis basis, const double gx[16], const double gy[16],
                                    const double gz[16], double scale) {
  const double* m = basisMatrix(basis);
  return {coefficients(m, gx, scale), coefficients(m, gy, scale), coefficients(m, gz, scale)};
}

pnt_3d patchPoint(const double cx[16], const double cy[16], const double cz[16], double a, double b,
                  double factor) {
  const double powersA[4] = {a * a * a, a * a, a, 1};
  const double powersB[4] = {b * b * b, b * b, b, 1};
  return {factor * evaluate(cx, powersA, powersB), factor * evaluate(cy, powersA, powersB),
          factor * evaluate(cz, powersA, powersB)};
}

std::vector<double> parameterRun(double step, double first) {
  // Negative steps and NaN fail this test as well and become 0.1.
  if (!(step > 1e-7)) step = 0.1;
  std::vector<double> run;
  // The tolerance keeps an end value that repeated addition has pushed slightly above 1. A step
  // that does not divide 1 stops short of it: 0.4 gives 0, 0.4 and 0.8.
  for (double value = first; value <= 1 + 2e-7; value += step) run.push_back(value);
  return run;
}

// Needs at least 4 rows and 4 columns, and a net holding rows * columns points.
StitchedGrid stitchedGrid(PatchBasis basis, const std::vector<pnt_3d>& net, int32_t rows,
                          int32_t columns, double stepU, double stepV) {
  const std::vector<double> runV = parameterRun(stepV, 0);
  const std::vector<double> runU = parameterRun(stepU, 0);
  const auto stepsV = static_cast<int32_t>(runV.size()) - 1;
  const auto stepsU = static_cast<int32_t>(runU.size()) - 1;
  StitchedGrid grid;
  // Five rows give two patches; with step 0.25 that makes 2 * 4 + 1 = 9 grid rows.
  grid.rowCount = (rows - 3) * stepsV + 1;
  grid.rowLength = (columns - 3) * stepsU + 1;
  grid.points.resize(static_cast<std::size_t>(grid.rowCount) * grid.rowLength);
  for (int32_t p = 0; p + 3 < rows; ++p) {
    for (int32_t q = 0; q + 3 < columns; ++q) {
      double g[3][16];
      for (int k = 0; k < 16; ++k) {
        const pnt_3d& point = net[static_cast<std::size_t>(p + k / 4) * columns + q + k % 4];
        g[0][k] = point.x;
        g[1][k] = point.y;
        g[2][k] = point.z;
      }
      const PatchCoefficients c = patchCoefficients(basis, g[0], g[1], g[2], 1);
      // Later patches start at 1, since their row or column 0 is the last one of the patch before
      // and is already written.
      for (int32_t t = p == 0 ? 0 : 1; t <= stepsV; ++t)
        for (int32_t s = q == 0 ? 0 : 1; s <= stepsU; ++s)
          grid.points[static_cast<std::size_t>(p * stepsV + t) * grid.rowLength + q * stepsU + s] =
              patchPoint(c.x.data(), c.y.data(), c.z.data(), runV[t], runU[s], patchFactor(basis));
    }
  }
  return grid;
}

}  // namespace kv
