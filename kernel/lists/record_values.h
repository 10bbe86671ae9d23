#pragma once
// The setters and getters that several names share reach records of different
// types holding the same sequence of doubles, so they copy by position.

#include <array>
#include <cstddef>
#include <cstring>

namespace kv {

template <std::size_t N>
void storeDoubles(void* record, const std::array<double, N>& values) {
  std::memcpy(record, values.data(), sizeof values);
}

template <std::size_t N>
std::array<double, N> loadDoubles(const void* record) {
  std::array<double, N> values;
  std::memcpy(values.data(), record, sizeof values);
  return values;
}

// True when the record is exactly N doubles (or values of the same size) without gaps.
template <class Record, std::size_t N>
constexpr bool holdsDoubles = sizeof(Record) == N * sizeof(double);

}  // namespace kv
