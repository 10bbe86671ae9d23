// A radix sort of keyed numbers, a byte a pass.

#include "kernel/polygons/radix_order.h"

#include "kernel/polygons/working_memory.h"

#include <algorithm>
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

void sortRoundByRadix(std::pmr::vector<KeyedNumber>& entries) {
  std::size_t smallest = 0;  // where the one step down ends
  for (std::size_t k = 1; k < entries.size(); ++k)
    if (entries[k].key < entries[k - 1].key) {
      if (smallest != 0) return sortByRadix(entries);
      smallest = k;
    }
  if (smallest == 0) return;
  if (!(entries.back().key < entries.front().key)) return sortByRadix(entries);
  std::rotate(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(smallest),
              entries.end());
}

}  // namespace kv
