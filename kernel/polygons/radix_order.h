#pragma once
// Numbers put in the order of their keys, a byte of the keys at a time, each
// pass keeping the order of the one before: equal keys stay in the order they
// came. Doubles take keys whose bits compare as unsigned numbers in the order
// of the values.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace kv {

struct KeyedNumber {
  uint64_t key;
  std::size_t number;
};

// -0 is taken as 0, and a value that is no number sorts to one end. Inline,
// as are the values back: the sweep's order takes both for every edge.
inline uint64_t orderedKey(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value + 0.0);
  return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}
// The value whose key it is.
inline double valueOfKey(uint64_t key) {
  return std::bit_cast<double>(key >> 63 ? key & ~(uint64_t{1} << 63) : ~key);
}

void sortByRadix(std::pmr::vector<KeyedNumber>& entries);
// The order sortByRadix gives. Keys that come in order but for one step down
// to the smallest, as the directions of an outline's vertices from a point
// inside it do, are turned round to it instead of sorted, where every key
// after the step lies below every key before it.
void sortRoundByRadix(std::pmr::vector<KeyedNumber>& entries);

}  // namespace kv
