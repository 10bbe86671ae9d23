#pragma once
// The vertices of one polygon as a ring: index 0 is the head, each vertex's
// next is the one after it and the last vertex's next is the head. A vertex's
// bulge belongs to the side from it to its next vertex.

#include "kernel/kvrecord.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace areasplit {

struct RingVertex {
  pnt_2d point{0.0, 0.0};
  double bulge = 0.0;
};

class Ring {
 public:
  Ring() = default;
  explicit Ring(std::vector<RingVertex> vertices) : vertices_(std::move(vertices)) {}

  std::size_t size() const { return vertices_.size(); }
  bool empty() const { return vertices_.empty(); }
  const std::vector<RingVertex>& vertices() const { return vertices_; }

  RingVertex& operator[](std::size_t i) { return vertices_[i]; }
  const RingVertex& operator[](std::size_t i) const { return vertices_[i]; }
  const pnt_2d& point(std::size_t i) const { return vertices_[i].point; }

  std::size_t next(std::size_t i) const { return i + 1 == vertices_.size() ? 0 : i + 1; }
  std::size_t prev(std::size_t i) const { return i == 0 ? vertices_.size() - 1 : i - 1; }

  // At the end of the ring, before the head.
  void append(const RingVertex& vertex) { vertices_.push_back(vertex); }
  void append(const pnt_2d& point) { vertices_.push_back({point, 0.0}); }
  // Between vertex i and its next.
  void insertAfter(std::size_t i, const RingVertex& vertex);
  // Removing the head makes its next vertex the head.
  void remove(std::size_t i);
  // Rotates the ring so that vertex i becomes the head.
  void makeHead(std::size_t i);
  // Removes the vertices from the head's next through vertex i.
  void removeAfterHeadThrough(std::size_t i);

 private:
  std::vector<RingVertex> vertices_;
};

}  // namespace areasplit
