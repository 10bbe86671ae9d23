#pragma once
// Numbers filed under groups (the vertices on each edge, the edges leaving
// each vertex), read back group by group.

#include "kernel/polygons/working_memory.h"

#include <cstddef>
#include <memory_resource>
#include <span>

namespace kv {

// Numbers filed under groups, read back group by group, each group's in the
// order they were filed: one block of memory instead of a vector a group.
class Groups {
 public:
  // Files number(k) under group(k) for k = 0 .. count - 1.
  template <class Group, class Number>
  Groups(std::size_t groups, std::size_t count, Group group, Number number)
      : first_(groups + 2, 0, workingMemory()) {
    for (std::size_t k = 0; k < count; ++k) ++first_[group(k) + 2];
    for (std::size_t g = 2; g < first_.size(); ++g) first_[g] += first_[g - 1];
    numbers_.resize(count);
    for (std::size_t k = 0; k < count; ++k) numbers_[first_[group(k) + 1]++] = number(k);
    first_.pop_back();
  }
  Groups() = default;

  std::span<std::size_t> operator[](std::size_t g) {
    return {numbers_.data() + first_[g], numbers_.data() + first_[g + 1]};
  }
  std::span<const std::size_t> operator[](std::size_t g) const {
    return {numbers_.data() + first_[g], numbers_.data() + first_[g + 1]};
  }
  std::size_t size() const { return first_.empty() ? 0 : first_.size() - 1; }
  std::size_t filed() const { return numbers_.size(); }

 private:
  std::pmr::vector<std::size_t> first_{workingMemory()};  // of each group, and the end of the last
  std::pmr::vector<std::size_t> numbers_{workingMemory()};
};

}  // namespace kv
