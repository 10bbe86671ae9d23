// The outline check leaves neighbouring sides out of its search for arcs to
// halve under tolerances from 2e-7 up: their chords never want halving there.

#include "breakdown/arc_subdivision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using areasplit::Ring;
using areasplit::RingVertex;
using areasplit::wantsHalving;

// Rings of random points, near and far from the origin, down to points within
// the kernel's snap to 0, with random bulges; tolerances from the least the
// check relies on.
TEST(BreakdownArcSubdivision, NeighboursNeverWantHalving) {
  std::mt19937_64 random(2029);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double scales[] = {1e-7, 1.0, 1e3, 1e8};
  const vorn::Tolerance tolerances[] = {{2e-7}, {1e-5}, {1e-3}};
  for (const double scale : scales) {
    for (int i = 0; i < 500; ++i) {
      std::vector<RingVertex> vertices;
      const int count = 3 + i % 6;
      for (int k = 0; k < count; ++k)
        vertices.push_back({{unit(random) * scale, unit(random) * scale}, 2.0 * unit(random)});
      const Ring ring(vertices);
      for (const vorn::Tolerance& tol : tolerances) {
        for (std::size_t x = 0; x < ring.size(); ++x) {
          ASSERT_FALSE(wantsHalving(ring, x, ring.next(x), tol)) << x << " " << tol.t;
          ASSERT_FALSE(wantsHalving(ring, x, ring.prev(x), tol)) << x << " " << tol.t;
        }
      }
    }
  }
}

}  // namespace
