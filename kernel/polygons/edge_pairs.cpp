// The order of the edge-pair sweep. Long lists are sorted by radix, a byte of
// the low x at a time; each pass keeps the order of the one before, so equal
// values stay in order of their numbers, as the comparison sort of short
// lists leaves them.

#include "kernel/polygons/edge_pairs.h"

#include <array>
#include <bit>
#include <cstdint>

namespace kv {
namespace {

constexpr std::size_t kShortList = 64;

struct Entry {
  uint64_t key;
  std::size_t number;
};

// The bits of the value, turned so that they compare as unsigned numbers in
// the order of the values; -0 is taken as 0, and a value that is no number
// sorts to one end.
uint64_t keyOf(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value + 0.0);
  return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}

void sortByRadix(std::pmr::vector<Entry>& entries) {
  std::array<std::array<std::size_t, 256>, 8> counts{};
  for (const Entry& e : entries)
    for (std::size_t byte = 0; byte < 8; ++byte) ++counts[byte][(e.key >> (8 * byte)) & 0xff];
  std::pmr::vector<Entry> sorted = workingList<Entry>(entries.size());
  for (std::size_t byte = 0; byte < 8; ++byte) {
    std::array<std::size_t, 256>& starts = counts[byte];
    // A byte that all the keys share leaves the order as it is.
    if (starts[(entries.front().key >> (8 * byte)) & 0xff] == entries.size()) continue;
    std::size_t start = 0;
    for (std::size_t& count : starts) start += std::exchange(count, start);
    for (const Entry& e : entries) sorted[starts[(e.key >> (8 * byte)) & 0xff]++] = e;
    entries.swap(sorted);
  }
}

}  // namespace

std::pmr::vector<std::pair<double, std::size_t>> byLowX(std::span<const line_2d> segments) {
  const auto lowX = [&](std::size_t i) { return std::min(segments[i].start.x, segments[i].end.x); };
  std::pmr::vector<Entry> entries = workingList<Entry>(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) entries[i] = {keyOf(lowX(i)), i};
  if (entries.size() > kShortList)
    sortByRadix(entries);
  else
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return a.key < b.key || (a.key == b.key && a.number < b.number);
    });
  std::pmr::vector<std::pair<double, std::size_t>> order =
      workingList<std::pair<double, std::size_t>>(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) order[k] = {lowX(entries[k].number), entries[k].number};
  return order;
}

}  // namespace kv
