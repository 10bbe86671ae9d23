#pragma once
// Bicubic patches over a 4x4 net: coefficient matrices C = M G M^T of the
// three bases and the point k A C B^T with A = (a^3, a^2, a, 1) and
// B = (b^3, b^2, b, 1); a runs along the first index of G, b along the second.

#include <array>
#include <cstdint>
#include <vector>

#include "kernel/kvrecord.h"

namespace kv {

enum class PatchBasis { kBezier, kBSpline, kCatmullRom };

// The factor k of the basis: 1, 1/36 or 1/4.
double patchFactor(PatchBasis basis);

struct PatchCoefficients {
  std::array<double, 16> x;
  std::array<double, 16> y;
  std::array<double, 16> z;
};

// M G M^T per coordinate (row-major), multiplied by scale.
PatchCoefficients patchCoefficients(PatchBasis basis, const double gx[16], const double gy[16],
                                    const double gz[16], double scale);

pnt_3d patchPoint(const double cx[16], const double cy[16], const double cz[16], double a, double b,
                  double factor);

// The parameter values first, first + step, ... not above 1 + 2e-7. A step
// too small to make progress counts as 0.1, so a run always ends.
std::vector<double> parameterRun(double step, double first);

// The points of a rows x columns net (row-major) evaluated patch by patch
// with the basis and its factor: the parameter over stepV runs along the
// net's rows, the one over stepU along its columns, and borders shared by
// neighbouring patches are taken once. A grid of rowCount rows of rowLength.
struct StitchedGrid {
  int32_t rowCount = 0;
  int32_t rowLength = 0;
  std::vector<pnt_3d> points;
};
StitchedGrid stitchedGrid(PatchBasis basis, const std::vector<pnt_3d>& net, int32_t rows,
                          int32_t columns, double stepU, double stepV);

}  // namespace kv
