#pragma once
// The 100,000 random segments of a 1000 x 1000 surface that the line benchmarks
// draw, the same in every benchmark so their times compare.

#include <QLine>

#include <random>
#include <vector>

namespace line_benchmark {

constexpr int kSize = 1000;
constexpr int kSegments = 100'000;

inline const std::vector<QLine>& segments() {
  static const std::vector<QLine> lines = [] {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> coordinate(0, kSize - 1);
    std::vector<QLine> made;
    for (int i = 0; i < kSegments; ++i)
      made.emplace_back(coordinate(random), coordinate(random), coordinate(random),
                        coordinate(random));
    return made;
  }();
  return lines;
}

}  // namespace line_benchmark
