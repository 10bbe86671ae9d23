#pragma once
// Doubles compared as a draw uses them: bit for bit, zeros of either sign told apart, except
// that a value that is no number is any other such value. Which NaN an optimised build keeps
// through an operation on two (its sign, its payload) follows the order the compiler gives the
// operands, and nothing a draw makes depends on it.

#include <cmath>
#include <cstddef>
#include <cstring>

namespace vtest {

inline bool sameValue(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Whether two runs of records made only of doubles hold the same values.
template <class T>
bool sameValues(const T* a, const T* b, std::size_t count) {
  static_assert(sizeof(T) % sizeof(double) == 0);
  const std::size_t doubles = count * sizeof(T) / sizeof(double);
  for (std::size_t i = 0; i < doubles; ++i) {
    double x, y;
    std::memcpy(&x, reinterpret_cast<const unsigned char*>(a) + i * sizeof(double), sizeof x);
    std::memcpy(&y, reinterpret_cast<const unsigned char*>(b) + i * sizeof(double), sizeof y);
    if (!sameValue(x, y)) return false;
  }
  return true;
}

}  // namespace vtest
