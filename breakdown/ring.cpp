#include "breakdown/ring.h"

#include <algorithm>
#include <utility>

namespace areasplit {

Ring::Ring(std::span<const RingVertex> vertices) : Ring() {
  if (vertices.size() > kKeptInRing) {
    heap_ = std::make_unique<RingVertex[]>(vertices.size());
    vertices_ = heap_.get();
    capacity_ = vertices.size();
  }
  std::ranges::copy(vertices, vertices_);
  size_ = vertices.size();
}

Ring::Ring(Ring&& other) noexcept : Ring() { *this = std::move(other); }

Ring& Ring::operator=(const Ring& other) {
  if (this != &other) *this = Ring(other);
  return *this;
}

Ring& Ring::operator=(Ring&& other) noexcept {
  if (this == &other) return *this;
  if (other.heap_) {
    heap_ = std::move(other.heap_);
    vertices_ = heap_.get();
    capacity_ = other.capacity_;
  } else {
    heap_.reset();
    vertices_ = kept();
    capacity_ = kKeptInRing;
    std::copy(other.vertices_, other.vertices_ + other.size_, vertices_);
  }
  size_ = other.size_;
  other.vertices_ = other.kept();
  other.size_ = 0;
  other.capacity_ = kKeptInRing;
  return *this;
}

void Ring::grow() {
  const std::size_t capacity = 2 * capacity_;
  auto grown = std::make_unique<RingVertex[]>(capacity);
  std::copy(vertices_, vertices_ + size_, grown.get());
  heap_ = std::move(grown);
  vertices_ = heap_.get();
  capacity_ = capacity;
}

void Ring::insertAfter(std::size_t i, RingVertex vertex) {
  makeRoom();
  std::copy_backward(vertices_ + i + 1, vertices_ + size_, vertices_ + size_ + 1);
  vertices_[i + 1] = vertex;
  ++size_;
}

void Ring::remove(std::size_t i) {
  std::copy(vertices_ + i + 1, vertices_ + size_, vertices_ + i);
  --size_;
}

void Ring::makeHead(std::size_t i) { std::rotate(vertices_, vertices_ + i, vertices_ + size_); }

void Ring::removeAfterHeadThrough(std::size_t i) {
  std::copy(vertices_ + i + 1, vertices_ + size_, vertices_ + 1);
  size_ -= i;
}

}  // namespace areasplit
