#pragma once
// The outline of an area as the breakdown library reads it: its vertices one after
// another, each linking the next. A room's few vertices are kept in the chain itself,
// so that measuring the areas of a sketch as it loads asks the heap for nothing; longer
// outlines keep theirs on the heap. A chain that moves is linked anew where its vertices
// then lie.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "breakdown/areasplit.h"

namespace vorn {

// Links each vertex to the next; the first vertex, or null when there are none.
BreakdownVertex* LinkChain(std::span<BreakdownVertex> chain);

class BreakdownChain {
 public:
  BreakdownChain() = default;
  BreakdownChain(BreakdownChain&& other) noexcept { take(other); }
  BreakdownChain& operator=(BreakdownChain&& other) noexcept {
    if (this != &other) take(other);
    return *this;
  }
  BreakdownChain(const BreakdownChain&) = delete;
  BreakdownChain& operator=(const BreakdownChain&) = delete;
  ~BreakdownChain() = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  BreakdownVertex* data() { return heap_ ? heap_.get() : kept_; }
  const BreakdownVertex* data() const { return heap_ ? heap_.get() : kept_; }
  BreakdownVertex* begin() { return data(); }
  BreakdownVertex* end() { return data() + size_; }
  const BreakdownVertex* begin() const { return data(); }
  const BreakdownVertex* end() const { return data() + size_; }
  BreakdownVertex& operator[](std::size_t i) { return data()[i]; }
  const BreakdownVertex& operator[](std::size_t i) const { return data()[i]; }
  const BreakdownVertex& front() const { return data()[0]; }
  const BreakdownVertex& back() const { return data()[size_ - 1]; }

  // Room for the count without growing again; the links are left to LinkChain.
  void reserve(std::size_t count);
  void push_back(const BreakdownVertex& vertex) {
    if (size_ == capacity_) reserve(2 * capacity_);
    data()[size_++] = vertex;
  }
  // Keeps the room, as a vector does.
  void clear() { size_ = 0; }

 private:
  static constexpr std::uint32_t kKept = 4;

  // The other's vertices, linked where they now lie; the other is left empty.
  void take(BreakdownChain& other);

  BreakdownVertex kept_[kKept];  // left as they are until a vertex is put there
  std::unique_ptr<BreakdownVertex[]> heap_;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kKept;
};

}  // namespace vorn
