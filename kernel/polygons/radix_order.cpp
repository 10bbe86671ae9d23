// A radix sort of keyed numbers, a byte a pass.

#include "kernel/polygons/radix_order.h"

#include "kernel/polygons/working_memory.h"

#include <array>
#include <utility>

namespace kv {

void sortByRadix(std::pmr::vector<KeyedNumber>& entries) {
  if (entries.empty()) return;
  std::array<std::array<std::size_t, 256>, 8> counts{};
  for (const KeyedNumber& e : entries)
    for (std::size_t byte = 0; byte < 8; ++byte) ++counts[byte][(e.key >> (8 * byte)) & 0xff];
  std::pmr::vector<KeyedNumber> sorted = workingList<KeyedNumber>(entries.size());
  for (std::size_t byte = 0; byte < 8; ++byte) {
    std::array<std::size_t, 256>& starts = counts[byte];
    // A byte that all the keys share leaves the order as it is.
    if (starts[(entries.front().key >> (8 * byte)) & 0xff] == entries.size()) continue;
    std::size_t start = 0;
    for (std::size_t& count : starts) start += std::exchange(count, start);
    for (const KeyedNumber& e : entries) sorted[starts[(e.key >> (8 * byte)) & 0xff]++] = e;
    entries.swap(sorted);
  }
}

}  // namespace kv
