#pragma once
// Numbers put in the order of their keys, a byte of the keys at a time, each
// pass keeping the order of the one before: equal keys stay in the order they
// came. Doubles take keys whose bits compare as unsigned numbers in the order
// of the values.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace kv {

struct KeyedNumber {
  uint64_t key;
  std::size_t number;
};

// -0 is taken as 0, and a value that is no number sorts to one end.
uint64_t orderedKey(double value);
// The value whose key it is.
double valueOfKey(uint64_t key);

void sortByRadix(std::pmr::vector<KeyedNumber>& entries);

}  // namespace kv
