#pragma once
// The vertices of one polygon as a ring: index 0 is the head, each vertex's
// next is the one after it and the last vertex's next is the head. A vertex's
// bulge belongs to the side from it to its next vertex.

#include "kernel/kvrecord.h"

#include "support/small_vector.h"

#include <cstddef>
#include <span>

namespace areasplit {

struct RingVertex {
  pnt_2d point{0.0, 0.0};
  double bulge = 0.0;
};

// A room's few vertices are kept in the ring itself, so that measuring a room
// asks the heap for nothing; longer rings keep theirs on the heap.
class Ring {
 public:
  Ring() = default;
  explicit Ring(std::span<const RingVertex> vertices) : vertices_(vertices) {}

  std::size_t size() const { return vertices_.size(); }
  bool empty() const { return vertices_.empty(); }
  std::span<const RingVertex> vertices() const { return vertices_.span(); }

  RingVertex& operator[](std::size_t i) { return vertices_[i]; }
  const RingVertex& operator[](std::size_t i) const { return vertices_[i]; }
  const pnt_2d& point(std::size_t i) const { return vertices_[i].point; }

  std::size_t next(std::size_t i) const { return i + 1 == size() ? 0 : i + 1; }
  std::size_t prev(std::size_t i) const { return i == 0 ? size() - 1 : i - 1; }

  // At the end of the ring, before the head. The vertices are taken by value:
  // they may be the ring's own, which growing the ring moves.
  void append(RingVertex vertex) { vertices_.push_back(vertex); }
  void append(const pnt_2d& point) { append({point, 0.0}); }
  // Between vertex i and its next.
  void insertAfter(std::size_t i, RingVertex vertex) { vertices_.insert(i + 1, vertex); }
  // Removing the head makes its next vertex the head.
  void remove(std::size_t i) { vertices_.erase(i); }
  // Rotates the ring so that vertex i becomes the head.
  void makeHead(std::size_t i);
  // Removes the vertices from the head's next through vertex i.
  void removeAfterHeadThrough(std::size_t i) { vertices_.erase(1, i + 1); }

 private:
  vorn::SmallVector<RingVertex, 12> vertices_;
};

}  // namespace areasplit
