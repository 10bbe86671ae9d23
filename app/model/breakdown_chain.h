#pragma once
// The outline of an area as the breakdown library reads it: its vertices one after
// another, each linking the next. A room's few vertices are kept in the chain itself,
// so that measuring the areas of a sketch as it loads asks the heap for nothing; longer
// outlines keep theirs on the heap. A chain that moves is linked anew where its vertices
// then lie.

#include <cstddef>
#include <span>
#include <utility>

#include "breakdown/areasplit.h"
#include "support/small_vector.h"

namespace vorn {

// Links each vertex to the next; the first vertex, or null when there are none.
BreakdownVertex* LinkChain(std::span<BreakdownVertex> chain);

class BreakdownChain {
 public:
  BreakdownChain() = default;
  BreakdownChain(BreakdownChain&& other) noexcept : vertices_(std::move(other.vertices_)) {
    LinkChain(vertices_.span());
  }
  BreakdownChain& operator=(BreakdownChain&& other) noexcept {
    if (this != &other) {
      vertices_ = std::move(other.vertices_);
      LinkChain(vertices_.span());
    }
    return *this;
  }
  BreakdownChain(const BreakdownChain&) = delete;
  BreakdownChain& operator=(const BreakdownChain&) = delete;
  ~BreakdownChain() = default;

  std::size_t size() const { return vertices_.size(); }
  bool empty() const { return vertices_.empty(); }
  BreakdownVertex* data() { return vertices_.data(); }
  const BreakdownVertex* data() const { return vertices_.data(); }
  BreakdownVertex* begin() { return vertices_.begin(); }
  BreakdownVertex* end() { return vertices_.end(); }
  const BreakdownVertex* begin() const { return vertices_.begin(); }
  const BreakdownVertex* end() const { return vertices_.end(); }
  BreakdownVertex& operator[](std::size_t i) { return vertices_[i]; }
  const BreakdownVertex& operator[](std::size_t i) const { return vertices_[i]; }
  const BreakdownVertex& front() const { return vertices_.front(); }
  const BreakdownVertex& back() const { return vertices_.back(); }

  // Room for the count without growing again; the links are left to LinkChain.
  void reserve(std::size_t count) { vertices_.reserve(count); }
  void push_back(const BreakdownVertex& vertex) { vertices_.push_back(vertex); }
  // Keeps the room, as a vector does.
  void clear() { vertices_.clear(); }

 private:
  SmallVector<BreakdownVertex, 4> vertices_;
};

}  // namespace vorn
