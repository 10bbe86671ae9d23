#pragma once
// The vertices of one polygon as a ring: index 0 is the head, each vertex's
// next is the one after it and the last vertex's next is the head. A vertex's
// bulge belongs to the side from it to its next vertex.

#include "kernel/kvrecord.h"

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace areasplit {

struct RingVertex {
  pnt_2d point{0.0, 0.0};
  double bulge = 0.0;
};

// The ring copies its vertices as bytes and never destroys them.
static_assert(std::is_trivially_copyable_v<RingVertex> &&
              std::is_trivially_destructible_v<RingVertex>);

// A room's few vertices are kept in the ring itself, so that measuring a room
// asks the heap for nothing; longer rings keep theirs on the heap. The room
// for them is left as it is until a vertex is put there.
class Ring {
 public:
  Ring() : vertices_(kept()) {}
  explicit Ring(std::span<const RingVertex> vertices);
  Ring(const Ring& other) : Ring(other.vertices()) {}
  Ring(Ring&& other) noexcept;
  Ring& operator=(const Ring& other);
  Ring& operator=(Ring&& other) noexcept;
  ~Ring() = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::span<const RingVertex> vertices() const { return {vertices_, size_}; }

  RingVertex& operator[](std::size_t i) { return vertices_[i]; }
  const RingVertex& operator[](std::size_t i) const { return vertices_[i]; }
  const pnt_2d& point(std::size_t i) const { return vertices_[i].point; }

  std::size_t next(std::size_t i) const { return i + 1 == size_ ? 0 : i + 1; }
  std::size_t prev(std::size_t i) const { return i == 0 ? size_ - 1 : i - 1; }

  // At the end of the ring, before the head. The vertices are taken by value:
  // they may be the ring's own, which growing the ring moves.
  void append(RingVertex vertex) {
    makeRoom();
    std::construct_at(vertices_ + size_++, vertex);
  }
  void append(const pnt_2d& point) { append({point, 0.0}); }
  // Between vertex i and its next.
  void insertAfter(std::size_t i, RingVertex vertex);
  // Removing the head makes its next vertex the head.
  void remove(std::size_t i);
  // Rotates the ring so that vertex i becomes the head.
  void makeHead(std::size_t i);
  // Removes the vertices from the head's next through vertex i.
  void removeAfterHeadThrough(std::size_t i);

 private:
  static constexpr std::size_t kKeptInRing = 12;

  RingVertex* kept() { return std::launder(reinterpret_cast<RingVertex*>(kept_)); }
  // Room for one more vertex.
  void makeRoom() {
    if (size_ == capacity_) grow();
  }
  void grow();

  alignas(RingVertex) std::byte kept_[kKeptInRing * sizeof(RingVertex)];
  std::unique_ptr<RingVertex[]> heap_;
  RingVertex* vertices_;  // kept_ or heap_
  std::size_t size_ = 0;
  std::size_t capacity_ = kKeptInRing;
};

}  // namespace areasplit
