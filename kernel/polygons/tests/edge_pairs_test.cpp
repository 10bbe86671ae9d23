// The sweep order: segments by low x, equal values in order of their numbers,
// whichever way the sort goes (runs merged, radix or comparison).

#include "kernel/polygons/edge_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Segments whose low x are the values, their other ends to the right and
// drawn either way round.
std::vector<line_2d> segmentsFrom(const std::vector<double>& lowX) {
  std::vector<line_2d> segments;
  for (std::size_t i = 0; i < lowX.size(); ++i) {
    const pnt_2d low{lowX[i], 0.0}, high{lowX[i] + 1.0 + static_cast<double>(i % 3), 1.0};
    segments.push_back(i % 2 ? line_2d{low, high} : line_2d{high, low});
  }
  return segments;
}

std::vector<double> rising(std::size_t n, double from, double step) {
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = from + step * static_cast<double>(i);
  return values;
}

std::vector<double> joined(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(SweepOrder, ByLowXThenNumberOnEveryKindOfInput) {
  std::mt19937 random(3);
  std::vector<double> fewValues(500), manyValues(3000), shortList(40);
  for (double& v : fewValues) v = static_cast<double>(random() % 7);  // many ties
  for (double& v : manyValues) v = std::uniform_real_distribution<double>(-50, 50)(random);
  for (double& v : shortList) v = static_cast<double>(random() % 5) - 2.0;
  // A sampled circle's edges: falling, then rising through the same values.
  std::vector<double> circle;
  for (int i = 0; i < 400; ++i) circle.push_back(std::cos(2 * M_PI * i / 400));

  const std::vector<std::vector<double>> cases = {
      {},
      {1.0},
      rising(300, 0.0, 1.0),
      rising(300, 0.0, -1.0),
      circle,
      joined({rising(100, 0.0, 1.0), rising(100, 50.0, -0.5), rising(101, -3.0, 0.25)}),
      joined({rising(120, 4.0, 0.0), rising(100, 4.0, -1.0),
              rising(90, 4.0, 1.0)}),                       // ties at the joins
      joined({{0.0, -0.0, 0.0}, rising(200, -0.0, -1.0)}),  // -0 is 0
      fewValues,
      manyValues,
      shortList,
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::vector<line_2d> segments = segmentsFrom(cases[c]);
    std::vector<std::size_t> expected(segments.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](std::size_t a, std::size_t b) { return cases[c][a] < cases[c][b]; });
    const kv::WorkingMemoryScope scope;
    const auto order = kv::byLowX(segments);
    ASSERT_EQ(order.size(), expected.size()) << "case " << c;
    for (std::size_t k = 0; k < order.size(); ++k) {
      ASSERT_EQ(order[k].number, expected[k]) << "case " << c << ", place " << k;
      ASSERT_EQ(kv::valueOfKey(order[k].key), cases[c][expected[k]])
          << "case " << c << ", place " << k;
    }
  }
}

}  // namespace
