// The de Casteljau scheme, plain and rational.

#include "kernel/curves/de_casteljau.h"

#include "kernel/curves/curve_support.h"

#include <cstddef>

namespace kv {

void deCasteljau(std::span<pnt_3d> points, std::span<double> weights, double a, double b) {
  const bool rational = !weights.empty();
  for (std::size_t r = 1; r < points.size(); ++r) {
    // Going upward in place, points[j + 1] still holds the previous round's value when points[j]
    // is formed. With a = b = 0.5, the points 0, 4, 8 become 2, 6, 8 and then 4, 6, 8.
    for (std::size_t j = 0; j + r < points.size(); ++j) {
      if (rational) {
        const double wa = a * weights[j], wb = b * weights[j + 1];
        weights[j] = wa + wb;
        points[j] = (points[j] * wa + points[j + 1] * wb) / weights[j];
      } else {
        points[j] = points[j] * a + points[j + 1] * b;
      }
    }
  }
}

}  // namespace kv
