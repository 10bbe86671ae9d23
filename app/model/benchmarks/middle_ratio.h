#pragma once
// The middle of the rounds' ratios of a project's work to its peer's, each round timing
// both in turn. Both parts of a round meet the machine as it is then, but a busy machine
// slows the project's work (its heap and cache misses) more than a peer's tight loop: the
// middle round stands for the state the run spent most of its rounds in, where a ratio of
// sums would mix the states.

#include <algorithm>
#include <cstddef>
#include <vector>

inline double middleRatio(std::vector<double> ratios) {
  if (ratios.empty()) return 0;
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  return *middle;
}
